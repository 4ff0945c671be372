// Runs a part of a test in a child process, so that what it changes (mounts, the user, signal
// dispositions) stays there and a program that waits for ever cannot hang the test run.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>
#include <functional>
#include <string>

namespace vedo::test {

// Runs `body` in a child and gives what it reports ("" when all held). With `stopAfterSeconds`
// the child is stopped by SIGALRM after that long, and that is reported as a hang.
inline std::string InChild(const std::function<std::string()>& body,
                           unsigned stopAfterSeconds = 0) {
    int fds[2];
    if (::pipe(fds) != 0) return "pipe failed";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        if (stopAfterSeconds > 0) ::alarm(stopAfterSeconds);
        std::string out;
        try {
            out = body();
        } catch (const std::exception& e) {
            out = std::string("exception: ") + e.what();
        }
        std::size_t done = 0;
        while (done < out.size()) {
            const ssize_t n = ::write(fds[1], out.data() + done, out.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string out;
    char buf[4096];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
        out.append(buf, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (stopAfterSeconds > 0 && WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM)
        return "the program hung: " + out;
    if (!WIFEXITED(status)) return "the child died: " + out;
    return out;
}

}  // namespace vedo::test
