// The command line: usage and exit statuses, the help, and the binary taking its commands
// without a terminal.
#include "cli/command_line.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/cli.h"
#include "tests/support/harness.h"

namespace vedo::test {

namespace {

namespace fs = std::filesystem;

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
        {"import GOOD.json -o NEW.RPT", "Disk Full (error 61)"},
        {"import GOOD.json -o OLD.RPT --force", "Disk Full (error 61)"},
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
