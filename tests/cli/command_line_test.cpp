// The command line: usage and exit statuses, the help, and the binary taking its commands
// without a terminal.
#include "cli/command_line.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "storage/files.h"
#include "tests/support/cli.h"
#include "tests/support/harness.h"

namespace vedo::test {

namespace {

namespace fs = std::filesystem;

// A descriptor that reads `bytes`, for "-": a file of its own, already unlinked.
struct Input {
    explicit Input(const Cli& cli, std::string_view bytes) {
        const fs::path file = cli.dir / ".input";
        WriteBytes(file, bytes);
        fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        fs::remove(file);
    }
    ~Input() { ::close(fd); }
    int fd = -1;
};

// The names in the working folder, so a test sees that no file named "-" was made.
std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The real binary in `dir` with `command` run by the shell: its exit status.
int Shell(const fs::path& dir, const std::string& command) {
    const std::string line = "cd '" + dir.string() + "' && VEDO='" VEDO_BINARY "' && " + command;
    const int raw = std::system(line.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

}  // namespace

TEST(CommandLine, UsageAndExitStatuses) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* says;  // in standard output or standard error
    };
    const std::string version = std::string("vedo ") + VedoVersion();
    for (const Case& c : {
             Case{{"--version"}, 0, version.c_str()},
             Case{{"--help"}, 0, "--force"},
             Case{{"-h"}, 0, "Exit status"},
             Case{{"print", "--help"}, 0, "--side"},
             Case{{"bogus"}, 2, "bogus"},
             Case{{"--bogus"}, 2, "--bogus"},
             Case{{"print"}, 2, "REPORT is required"},
             Case{{"print", "A.RPT", "--side", "3"}, 2, "--side"},
             Case{{"print", "A.RPT", "--to"}, 2, "--to"},
             Case{{"check"}, 2, "REPORT is required"},
             Case{{"export"}, 2, "REPORT is required"},
             Case{{"export", "A.RPT", "B.RPT"}, 2, "B.RPT"},
             Case{{"import", "A.json"}, 2, "--output"},
             Case{{"import", "-o", "A.RPT"}, 2, "JSON is required"},
         }) {
        Cli cli;
        EXPECT_EQ(cli.Run(c.args), c.status) << c.args[0] << " " << cli.Err();
        EXPECT_NE((cli.Out() + cli.Err()).find(c.says), std::string::npos)
            << c.args[0] << ": " << cli.Out() << cli.Err();
    }
    EXPECT_STRNE(VedoVersion(), "unknown") << "the version comes from the build";
}

TEST(CommandLine, HelpListsEveryCommandAndOption) {
    Cli cli;
    ASSERT_EQ(cli.Run({"--help"}), 0);
    for (const char* word : {"print", "check", "export", "import", "--side", "--to", "-o,--output",
                             "--force", "--version", "pdf:FOLDER/", "VEDO_PRINTER"})
        EXPECT_NE(cli.Out().find(word), std::string::npos) << word;
}

// The real binary: the command line runs without a terminal and its status is the exit status.
TEST(CommandLine, TheBinaryTakesItsCommandsWithoutATerminal) {
    Cli cli;
    cli.Put("GOOD.RPT", FullReportText());
    cli.Put("SHORT.RPT", FullReportText().substr(0, 500));
    auto status = [&](const std::string& args) {
        const std::string command = "cd '" + cli.dir.string() + "' && '" VEDO_BINARY "' " + args +
                                    " </dev/null >out.txt 2>err.txt";
        const int raw = std::system(command.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    };
    EXPECT_EQ(status("--version"), 0);
    EXPECT_EQ(cli.Get("out.txt"), std::string("vedo ") + VedoVersion() + "\n");
    EXPECT_EQ(status("check GOOD.RPT"), 0);
    EXPECT_EQ(status("check GOOD.RPT SHORT.RPT"), 1);
    EXPECT_NE(cli.Get("out.txt").find("SHORT.RPT: is not whole"), std::string::npos);
    EXPECT_EQ(status("check"), 2);
    EXPECT_EQ(status("frobnicate"), 2);
}

TEST(CommandLine, EachCommandHasItsOwnHelp) {
    struct Case {
        const char* command;
        std::vector<const char*> says;  // its own words
    };
    for (const Case& c : {
             Case{"print",
                  {"--side", "--to", "pdf:FOLDER/", "pdf:-", "printer.dat", "Exit status"}},
             Case{"check", {"218 lines", "byte for byte", "standard input", "Exit status"}},
             Case{"export", {"-o,--output", "JSON", "standard output", "Exit status"}},
             Case{"import", {"-o,--output", "--force", "standard input", "Exit status"}},
         }) {
        Cli cli;
        for (const char* help : {"--help", "-h"}) {
            ASSERT_EQ(cli.Run({c.command, help}), 0) << c.command;
            EXPECT_EQ(cli.Err(), "");
            EXPECT_NE(cli.Out().find(std::string("Usage: vedo ") + c.command), std::string::npos)
                << cli.Out();
            for (const char* word : c.says)
                EXPECT_NE(cli.Out().find(word), std::string::npos) << c.command << ": " << word;
            // Not the whole program's help over again.
            EXPECT_EQ(cli.Out().find("Without a command VEDO starts"), std::string::npos)
                << c.command;
        }
    }
}

TEST(CommandLine, UsageFailuresAreNamedOnStandardErrorInOneForm) {
    struct Case {
        std::vector<std::string> args;
        const char* err;
    };
    for (const Case& c : {
             Case{{"check"}, "vedo: check: REPORT is required (vedo check --help tells more)\n"},
             Case{{"bogus"},
                  "vedo: command line: The following argument was not expected: bogus "
                  "(vedo --help tells more)\n"},
             Case{{"import", "A.json"},
                  "vedo: import: --output is required (vedo import --help "
                  "tells more)\n"},
             Case{{"check", "-", "A.RPT", "-"},
                  "vedo: check: - (standard input) is named more than once; it can be read only "
                  "once\n"},
         }) {
        Cli cli;
        EXPECT_EQ(cli.Run(c.args), 2) << c.args[0];
        EXPECT_EQ(cli.Err(), c.err);
        EXPECT_EQ(cli.Out(), "");
    }
}

TEST(StandardStreams, DashIsStandardInputAndStandardOutput) {
    Cli cli;
    cli.Put("setup.dat", "PAT\r\n\r\n");
    cli.Put("GOOD.RPT", FullReportText());
    ASSERT_EQ(cli.Run({"export", "GOOD.RPT"}), 0);
    const std::string json = cli.Out();
    const std::vector<std::string> before = Names(cli.dir);
    {
        Input in(cli, FullReportText());
        cli.in = in.fd;
        EXPECT_EQ(cli.Run({"check", "-"}), 0) << cli.Err();
        EXPECT_EQ(cli.Out(),
                  "standard input: reads whole\n"
                  "standard input: a load and a save write it back byte for byte\n");
    }
    {
        Input in(cli, FullReportText());
        cli.in = in.fd;
        EXPECT_EQ(cli.Run({"export", "-", "-o", "-"}), 0) << cli.Err();
        EXPECT_EQ(cli.Out(), json);
    }
    {
        Input in(cli, json);
        cli.in = in.fd;
        EXPECT_EQ(cli.Run({"import", "-", "-o", "-"}), 0) << cli.Err();
        EXPECT_TRUE(cli.Out() == FullReportText()) << "the report file on standard output";
    }
    ASSERT_EQ(cli.Run({"print", "GOOD.RPT", "--to", "-"}), 0) << cli.Err();
    const std::string printed = cli.Out();
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 85 + 83);
    ASSERT_EQ(cli.Run({"print", "GOOD.RPT", "GOOD.RPT", "--to", "pdf:-"}), 0) << cli.Err();
    EXPECT_EQ(cli.Out().rfind("%PDF-", 0), 0u);
    EXPECT_EQ(Names(cli.dir), before) << "no file named - anywhere";
    // Plain export writes a file with -o, whole.
    ASSERT_EQ(cli.Run({"export", "GOOD.RPT", "-o", "good.json"}), 0) << cli.Err();
    EXPECT_EQ(cli.Out(), "");
    EXPECT_EQ(cli.Get("good.json"), json);
    // An input that is not a report, on standard input, is named as such.
    Input broken(cli, "broken\r\n");
    cli.in = broken.fd;
    EXPECT_EQ(cli.Run({"export", "-"}), 1);
    EXPECT_EQ(cli.Err().rfind("vedo: standard input: is not a whole report: ", 0), 0u) << cli.Err();
}

// The real binary in pipelines: standard input by "-" and by /dev/stdin, failures on standard
// error with the system's reason.
TEST(StandardStreams, TheBinaryInAPipeline) {
    Cli cli;
    cli.Put("GOOD.RPT", FullReportText());
    EXPECT_EQ(Shell(cli.dir, "$VEDO export GOOD.RPT | $VEDO import /dev/stdin -o A.RPT"), 0);
    EXPECT_TRUE(cli.Get("A.RPT") == FullReportText());
    EXPECT_EQ(Shell(cli.dir, "$VEDO export - <GOOD.RPT | $VEDO import - -o - >B.RPT"), 0);
    EXPECT_TRUE(cli.Get("B.RPT") == FullReportText());
    EXPECT_EQ(Shell(cli.dir, "cat GOOD.RPT | $VEDO check /dev/stdin >out.txt"), 0);
    EXPECT_EQ(Shell(cli.dir, "$VEDO check nosuch.RPT >out.txt 2>err.txt"), 1);
    EXPECT_EQ(cli.Get("out.txt"), "");
    EXPECT_EQ(cli.Get("err.txt"),
              "vedo: nosuch.RPT: cannot be read: No such file or directory (error 53)\n");
    EXPECT_FALSE(cli.Has("-"));
}

}  // namespace vedo::test

namespace vedo::test {

// Past the file-size limit (ulimit -f) a command does not die of SIGXFSZ half-way: the write fails
// as on a full disk, is told so, and the folder is as it was (no scratch file, no lock, the old
// file whole).
TEST(CommandLine, AWritePastTheFileSizeLimitIsADiskFullAndLeavesTheFolderAsItWas) {
    Cli cli;
    cli.Put("GOOD.RPT", FullReportText());
    cli.Put("OLD.RPT", FullReportText());
    ASSERT_EQ(cli.Run({"export", "GOOD.RPT"}), 0);
    cli.Put("GOOD.json", cli.Out());
    const auto listing = [&] {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(cli.dir))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> before = listing();
    struct Case {
        const char* args;
        const char* says;
    };
    const Case cases[] = {
        {"import GOOD.json -o NEW.RPT", "cannot be written: File too large (error 61)"},
        {"import GOOD.json -o OLD.RPT --force", "cannot be written: File too large (error 61)"},
        {"print GOOD.RPT --to pdf:out.pdf", "not printed"},
    };
    for (const Case& c : cases) {
        // 1024 bytes at most, less than any report; bash counts in kilobytes. Standard error
        // comes through a pipe, which the limit does not hold back.
        const std::string command = "cd '" + cli.dir.string() +
                                    "' && bash -c \"ulimit -f 1; exec '" VEDO_BINARY "' " + c.args +
                                    "\" </dev/null 2>&1 >/dev/null";
        std::FILE* pipe = ::popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string err;
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            err.append(buffer, n);
        const int raw = ::pclose(pipe);
        ASSERT_TRUE(WIFEXITED(raw)) << c.args << ": ended by signal " << WTERMSIG(raw);
        EXPECT_EQ(WEXITSTATUS(raw), 1) << c.args;
        EXPECT_NE(err.find(c.says), std::string::npos) << c.args << "\n" << err;
        EXPECT_EQ(listing(), before) << c.args;
        EXPECT_EQ(cli.Get("OLD.RPT"), FullReportText()) << c.args;
    }
}

}  // namespace vedo::test
