// What a shell command prints, for tests and benchmarks that drive other programs.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace vedo::test {

// What `command` prints on its standard output, all of it, and its exit status (-1 when it did
// not exit).
inline std::string ShellOutput(const std::string& command, int* status = nullptr) {
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;)
            out.append(buffer, n);
        const int rc = ::pclose(p);
        if (status) *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    }
    return out;
}

}  // namespace vedo::test
