// The batch commands told to end by SIGINT or SIGTERM, on the real binary: they end at once with
// 130 or 143, their children with them, no half file left, and a line that says what was done
// and what was not.
#include "cli/batch_stop.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/env_guard.h"
#include "tests/support/harness.h"

// The constructor of Running walks this null-terminated array to build the child's environment.
extern char** environ;

namespace vedo::test {
namespace {

namespace fs = std::filesystem;

// The real program running a command in `dir`, its standard error kept.
class Running {
  public:
    // An entry in `env` replaces the inherited variable of the same name. `out`, when given,
    // becomes the child's standard output and stays the caller's to close. All strings and pointer
    // arrays are built before the fork, so the child only makes system calls until it becomes the
    // program.
    Running(const fs::path& dir, const std::vector<std::string>& args,
            const std::map<std::string, std::string>& env, int out = -1) {
        int err[2];
        // Close-on-exec keeps both pipe ends out of the program; the copy that dup2 puts on
        // descriptor 2 does not carry the flag and stays open.
        EXPECT_EQ(::pipe2(err, O_CLOEXEC), 0);
        std::vector<std::string> envText;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            const std::string name = entry.substr(0, entry.find('='));
            // Overridden names are left out here, because with two PATH entries it would be
            // unclear which one the program sees.
            if (!env.count(name)) envText.push_back(entry);
        }
        for (const auto& [name, value] : env) envText.push_back(name + "=" + value);
        std::vector<std::string> argv{"vedo"};
        argv.insert(argv.end(), args.begin(), args.end());
        // These arrays point into the strings of `argv` and `envText`, so neither vector may
        // change once they are filled. The null at the end of each is what execve stops at.
        std::vector<char*> a, e;
        for (std::string& s : argv) a.push_back(s.data());
        a.push_back(nullptr);
        for (std::string& s : envText) e.push_back(s.data());
        e.push_back(nullptr);
        pid_ = ::fork();
        if (pid_ == 0) {
            // 126 for a folder that cannot be entered and 127 for a program that cannot be started
            // differ from the 130 and 143 the tests expect, so a failed start is not taken for a
            // stop.
            if (::chdir(dir.c_str()) != 0) ::_exit(126);
            ::dup2(err[1], 2);
            if (out >= 0) ::dup2(out, 1);
            ::execve(VEDO_BINARY, a.data(), e.data());
            ::_exit(127);
        }
        ::close(err[1]);
        // With the parent's write end closed, end of file comes here once the program and all that
        // inherited its standard error have let it go.
        errFd_ = err[0];
    }
    // An ASSERT that fails leaves the test early, and the program must not outlive it. Once
    // `status_` is set the process has been reaped and its id may belong to another, so no signal
    // is sent then.
    ~Running() {
        if (pid_ > 0 && !status_) {
            ::kill(pid_, SIGKILL);
            Wait();
        }
        if (errFd_ >= 0) ::close(errFd_);
    }
    pid_t Pid() const { return pid_; }
    // The signal goes to this one process and not to its children, so when they end too it is the
    // program's doing.
    void Signal(int sig) { ::kill(pid_, sig); }
    // Its wait status; ended with SIGKILL after `seconds`.
    int Wait(int seconds = 20) {
        // Polls every 10 ms, so 20 seconds make 2000 tries. A status already kept skips the loop,
        // and a second call returns the same answer.
        for (int i = 0; i < seconds * 100 && !status_; ++i) {
            int st = 0;
            if (::waitpid(pid_, &st, WNOHANG) == pid_)
                status_ = st;
            else
                ::usleep(10000);
        }
        // After SIGKILL the blocking wait fills `status_`, so the dereference below is valid. That
        // status is a death by signal, which fails a caller's WIFEXITED check as well.
        if (!status_) {
            ::kill(pid_, SIGKILL);
            int st = 0;
            ::waitpid(pid_, &st, 0);
            status_ = st;
            ADD_FAILURE() << "the command did not end within " << seconds << " s";
        }
        return *status_;
    }
    // Reads until every copy of the write end is closed. What is read is gone from the pipe, so a
    // second call returns an empty string.
    std::string Err() {
        std::string out;
        char buffer[4096];
        for (ssize_t n; (n = ::read(errFd_, buffer, sizeof buffer)) > 0;)
            out.append(buffer, static_cast<std::size_t>(n));
        return out;
    }

  private:
    pid_t pid_ = -1;
    int errFd_ = -1;
    // Empty until the process has been reaped; Wait and the destructor both go by it.
    std::optional<int> status_;
};

std::string LastLine(std::string text) {
    while (!text.empty() && text.back() == '\n') text.pop_back();
    // For a single line rfind gives npos, and npos + 1 wraps to 0, so the whole text is returned.
    return text.substr(text.rfind('\n') + 1);
}

// Waits until `file` holds a process id; 0 when it does not come.
int PidIn(const fs::path& file) {
    for (int i = 0; i < 1000; ++i) {
        const std::string text = ReadBytes(file);
        // The line end shows that the number is whole: "12" could be the start of "1234", "1234\n"
        // could not.
        if (!text.empty() && text.back() == '\n') return std::stoi(text);
        ::usleep(10000);
    }
    return 0;
}

std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    // A directory iterator gives names in no set order; sorted, they can be compared with a sorted
    // list.
    std::sort(names.begin(), names.end());
    return names;
}

struct Folder {
    fs::path dir = MakeScratchDirectory();
    Folder() {
        for (const char* name : {"A.RPT", "B.RPT", "C.RPT"})
            WriteBytes(dir / name,
                       ReadBytes(fs::path(VEDO_SOURCE_DIR) / "tests/e2e/golden/acceptance.RPT"));
        WriteBytes(dir / "setup.dat", "PAT\r\n\r\n");
    }
    // The error_code form keeps a failed removal from throwing out of a destructor.
    ~Folder() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // A stand-in for the helper: the real one for the first `good` documents, then one that
    // writes its process id and never ends.
    fs::path Helper(int good) {
        const fs::path real = fs::path(VEDO_BINARY).parent_path() / "vedo-pdf";
        // The script keeps its count in "calls". With `good` 1, the first call reads 0 and becomes
        // the real helper; the second reads 1, writes its id and sleeps. As exec keeps the process
        // id, the id in helper.pid is that of the sleep itself.
        WriteScript(dir / "helper", "n=$(cat '" + (dir / "calls").string() +
                                        "' 2>/dev/null || echo 0)\n"
                                        "echo $((n + 1)) > '" +
                                        (dir / "calls").string() +
                                        "'\n"
                                        "if [ \"$n\" -lt " +
                                        std::to_string(good) + " ]; then exec '" + real.string() +
                                        "' \"$@\"; fi\n"
                                        "echo $$ > '" +
                                        (dir / "helper.pid").string() + "'\nexec sleep 100");
        return dir / "helper";
    }
};

}  // namespace

// What each destination has at the moment the signal comes: nothing of a run that did not end,
// every document that did.
TEST(BatchStop, PrintEndsAtOnceWithItsChildrenAndSaysWhatItPrinted) {
    struct Case {
        const char* what;
        int sig;
        std::vector<std::string> args;
        // 0 holds up the first document, 1 lets one through and holds up the second.
        int goodDocuments;  // -1: no helper stand-in
        // The file whose process id shows that the run has reached the point where it hangs.
        const char* waitFor;
        std::string line;
        std::vector<std::string> left;  // what the folder holds afterwards (besides the reports)
        std::string names = {};         // --names-from's file "names", its lines
        bool fifo = false;              // "names" a FIFO, held open: its names cannot be read again
    };
    const std::vector<Case> cases = {
        {"a print command that never ends",
         SIGINT,
         {"print", "A.RPT", "B.RPT", "--to", "|echo $$ > command.pid; exec sleep 100"},
         -1,
         "command.pid",
         "vedo: print: ended by SIGINT: printed: none; not printed: A.RPT, B.RPT",
         {"command.pid"}},
        {"the helper writing the one PDF of two reports",
         SIGTERM,
         {"print", "A.RPT", "B.RPT", "--to", "pdf:out.pdf"},
         0,
         "helper.pid",
         "vedo: print: ended by SIGTERM: printed: none; not printed: A.RPT, B.RPT",
         {}},
        {"a PDF for each report, the second one held up",
         SIGINT,
         {"print", "A.RPT", "B.RPT", "C.RPT", "--to", "pdf:out/"},
         1,
         "helper.pid",
         "vedo: print: ended by SIGINT: printed: A.RPT; not printed: B.RPT, C.RPT",
         {"out"}},
        {"the queue, its second job held up",
         SIGTERM,
         {"print", "A.RPT", "B.RPT", "--to", "lp"},
         1,
         "helper.pid",
         "vedo: print: ended by SIGTERM: handed to the queue: A.RPT (job standin-1); not printed: "
         "B.RPT",
         {"bin", "record"}},
        {"a PDF for each report named in a file, the second one held up",
         SIGINT,
         {"print", "--names-from", "names", "--to", "pdf:out/"},
         1,
         "helper.pid",
         "vedo: print: ended by SIGINT: printed: A.RPT; not printed: B.RPT, C.RPT",
         {"names", "out"},
         "A.RPT\nB.RPT\r\n\nC.RPT\n"},
        {"a PDF for each report named in a pipe that stays open, the second one held up",
         SIGINT,
         {"print", "--names-from", "names", "--to", "pdf:out/"},
         1,
         "helper.pid",
         "vedo: print: ended by SIGINT: printed: 1 report; not printed: 1 report read and those "
         "after them not yet read",
         {"names", "out"},
         "A.RPT\nB.RPT\nC.RPT\n",
         true},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so that no count or process id of the case before is found.
        Folder f;
        fs::create_directories(f.dir / "out");
        fs::create_directories(f.dir / "bin");
        fs::create_directories(f.dir / "record");
        fs::copy_file(fs::path(VEDO_SOURCE_DIR) / "tests/fixtures/lp", f.dir / "bin/lp");
        fs::permissions(f.dir / "bin/lp", fs::perms::owner_all);
        std::map<std::string, std::string> env{
            {"PATH", (f.dir / "bin").string() + ":/usr/bin:/bin"},
            {"LP_RECORD", (f.dir / "record").string()}};
        if (c.goodDocuments >= 0) env["VEDO_PDF_HELPER"] = f.Helper(c.goodDocuments).string();
        int writer = -1;
        if (c.fifo) {
            ASSERT_EQ(::mkfifo((f.dir / "names").c_str(), 0600), 0);
            // Opened for reading and writing, a FIFO does not wait on Linux for another side to
            // open. Held open, it also gives the program no end of file after C.RPT.
            writer = ::open((f.dir / "names").c_str(), O_RDWR | O_CLOEXEC);
            ASSERT_EQ(::write(writer, c.names.data(), c.names.size()),
                      static_cast<ssize_t>(c.names.size()));
        } else if (!c.names.empty()) {
            WriteBytes(f.dir / "names", c.names);
        }
        // Declared before `vedo`, so it is destroyed after it: on an early return the program is
        // gone before the FIFO closes.
        struct Closer {
            int fd;
            ~Closer() {
                if (fd >= 0) ::close(fd);
            }
        } closer{writer};
        Running vedo(f.dir, c.args, env);
        // The signal waits for this id, or it could come before the program had started its child.
        const int child = PidIn(f.dir / c.waitFor);
        ASSERT_NE(child, 0) << c.what << ": " << vedo.Err();
        vedo.Signal(c.sig);
        const int status = vedo.Wait();
        // The program has to catch the signal and exit by itself; a plain death by the signal
        // fails here.
        ASSERT_TRUE(WIFEXITED(status)) << c.what;
        EXPECT_EQ(WEXITSTATUS(status), 128 + c.sig) << c.what;
        EXPECT_EQ(LastLine(vedo.Err()), c.line) << c.what;
        EXPECT_TRUE(ProcessGoneSoon(child)) << c.what << ": its child is still running";
        std::vector<std::string> names;
        // Leaves out what the test put there itself. Whatever else is found, such as an unfinished
        // out.pdf, stays in the list and fails the comparison.
        for (const std::string& n : Names(f.dir))
            if (!n.ends_with(".RPT") && n != "setup.dat" && n != "helper" && n != "calls" &&
                n != "helper.pid")
                names.push_back(n);
        std::vector<std::string> left = c.left;
        // The three folders are made for every case, so those a case does not list are added:
        // {"command.pid"} becomes bin, command.pid, out, record.
        if (std::find(left.begin(), left.end(), "out") == left.end()) left.push_back("out");
        if (std::find(left.begin(), left.end(), "bin") == left.end()) left.push_back("bin");
        if (std::find(left.begin(), left.end(), "record") == left.end()) left.push_back("record");
        std::sort(left.begin(), left.end());
        EXPECT_EQ(names, left) << c.what << ": a half file is left";
        // Taken from the wording of `what`: a case whose text lacks "for each report" is expected
        // to leave "out" empty.
        const bool eachItsOwn = std::string(c.what).find("for each report") != std::string::npos;
        EXPECT_EQ(Names(f.dir / "out"),
                  eachItsOwn ? std::vector<std::string>{"A.pdf"} : std::vector<std::string>{})
            << c.what;
    }
}

// Check and export have nothing of their own to finish: the handler ends them where they are
// (here held up writing into a pipe that nobody reads).
TEST(BatchStop, CheckAndExportEndWhereTheyAre) {
    Folder f;
    std::vector<std::string> many{"check"};
    // The one report is named 300 times to give more output than the small pipe holds.
    for (int i = 0; i < 300; ++i) many.push_back("A.RPT");
    struct Case {
        const char* what;
        int sig;
        std::vector<std::string> args;
        std::regex line;
    } const cases[] = {
        {"export",
         SIGINT,
         {"export", "A.RPT"},
         std::regex("vedo: export: ended by SIGINT: A\\.RPT was not exported whole")},
        {"check", SIGTERM, many,
         std::regex("vedo: check: ended by SIGTERM: checked the ([0-9]+) before A\\.RPT; not "
                    "checked: A\\.RPT and the ([0-9]+) after it")},
    };
    for (const Case& c : cases) {
        int out[2];
        ASSERT_EQ(::pipe2(out, O_CLOEXEC), 0);
        ::fcntl(out[1], F_SETPIPE_SZ, 4096);
        Running vedo(f.dir, c.args, {}, out[1]);
        ::close(out[1]);
        // Until it fills the pipe and waits for a reader.
        for (int i = 0; i < 100; ++i) {
            int bytes = 0;
            ::ioctl(out[0], FIONREAD, &bytes);
            // A full pipe of 4096 bytes blocks the next write. The loop gives up after about a
            // second, and the pause after it lets the program reach that write.
            if (bytes >= 4096) break;
            ::usleep(10000);
        }
        ::usleep(100000);
        vedo.Signal(c.sig);
        // The read end is closed only after this, since without a reader the blocked write would
        // fail and the program could end for that reason.
        const int status = vedo.Wait();
        ::close(out[0]);
        ASSERT_TRUE(WIFEXITED(status)) << c.what;
        EXPECT_EQ(WEXITSTATUS(status), 128 + c.sig) << c.what;
        const std::string line = LastLine(vedo.Err());
        std::smatch m;
        EXPECT_TRUE(std::regex_match(line, m, c.line)) << c.what << ": " << line;
        // Only the pattern for check has two groups, which with the whole match make 3. The counts
        // must add up: 120 before, the one in hand and 179 after are 300.
        if (m.size() == 3) {
            EXPECT_EQ(std::stoi(m[1]) + 1 + std::stoi(m[2]), 300) << line;
        }
    }
}

// Import holds a signal back while it takes the lock, writes the report beside its place, puts it
// there and lets the lock go: the signal then ends it, saying what it did.
TEST(BatchStop, ASignalHeldBackActsOnceTheWorkIsWhole) {
    int err[2], said[2];
    ASSERT_EQ(::pipe(err), 0);
    ASSERT_EQ(::pipe(said), 0);
    // The signal ends the process it acts in, so the handler is installed and raised in a child,
    // and the test runner keeps its own signal handling.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(err[1], 2);
        batch_stop::Install();
        batch_stop::SayOnStop("vedo: import: ended by ", ": nothing was written to R.RPT");
        {
            // The hold lasts to the end of this block, so the SIGINT raised inside it waits until
            // the closing brace.
            const batch_stop::Held held;
            ::raise(SIGINT);
            // Reached only if the raise did not end the process, so these four bytes prove the
            // hold.
            [[maybe_unused]] const ssize_t n = ::write(said[1], "held", 4);
            // Replaces the text set before the hold; the signal acts after this, so this is the
            // one printed, with the signal's name between the two parts.
            batch_stop::SayOnStop("vedo: import: ended by ", ": R.RPT was written whole");
        }
        ::_exit(0);  // not reached: the signal acts as the hold ends
    }
    ::close(err[1]);
    ::close(said[1]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    char buffer[256];
    const ssize_t n = ::read(said[0], buffer, sizeof buffer);
    // A failed read gives -1, which as a size would be enormous, so it counts as no text.
    EXPECT_EQ(std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0), "held");
    const ssize_t m = ::read(err[0], buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer, m > 0 ? static_cast<std::size_t>(m) : 0),
              "vedo: import: ended by SIGINT: R.RPT was written whole\n");
    ASSERT_TRUE(WIFEXITED(status));
    // 128 + 2 for SIGINT; a signal that got lost would show as the 0 of the _exit above.
    EXPECT_EQ(WEXITSTATUS(status), 130);
    ::close(err[0]);
    ::close(said[0]);
}

}  // namespace vedo::test
