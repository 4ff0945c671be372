// What a command reads: files, pipes and FIFOs named on the command line, standard input for "-",
// all held to the limit of a file; devices and folders refused with the system's reason.
#include "cli/command_input.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <thread>

#include "tests/support/harness.h"
#include "tests/support/in_child.h"

namespace vedo::test {

namespace {

namespace fs = std::filesystem;

// What ReadCommandInput gives for `name`, or "refused: REASON".
std::string Read(const Files& files, const std::string& name, int in = -1) {
    try {
        return ReadCommandInput(files, name, in);
    } catch (const PlatformError& e) {
        return "refused: " + InputFailureReason(e);
    }
}

}  // namespace

TEST(CommandInput, ReadsFilesPipesAndFifosAndRefusesWhatIsNeither) {
    struct Case {
        const char* what;
        // Makes what stands at `dir/IN` (or names something else) and gives the name to read;
        // a thread it starts (a FIFO's writer) is joined after the read.
        std::function<std::string(const fs::path& dir, std::thread& writer)> make;
        std::string want;
    };
    const std::string text = "the report's bytes\r\n";
    const std::vector<Case> cases = {
        {"a file, found without regard to case",
         [&](const fs::path& dir, std::thread&) {
             WriteBytes(dir / "IN.RPT", text);
             return std::string("in.rpt");
         },
         text},
        {"a FIFO whose writer comes after the read began",
         [&](const fs::path& dir, std::thread& writer) {
             ::mkfifo((dir / "IN").c_str(), 0644);
             writer = std::thread([dir, text] {
                 ::usleep(200 * 1000);
                 WriteBytes(dir / "IN", text);
             });
             return (dir / "IN").string();
         },
         text},
        {"a FIFO whose writer came first",
         [&](const fs::path& dir, std::thread& writer) {
             ::mkfifo((dir / "IN").c_str(), 0644);
             writer = std::thread([dir, text] { WriteBytes(dir / "IN", text); });
             ::usleep(200 * 1000);
             return (dir / "IN").string();
         },
         text},
        {"a link to a file",
         [&](const fs::path& dir, std::thread&) {
             WriteBytes(dir / "REAL", text);
             fs::create_symlink(dir / "REAL", dir / "IN");
             return std::string("IN");
         },
         text},
        {"an empty file",
         [&](const fs::path& dir, std::thread&) {
             WriteBytes(dir / "IN", "");
             return std::string("IN");
         },
         ""},
        {"a missing file", [](const fs::path&, std::thread&) { return std::string("NONE.RPT"); },
         "refused: No such file or directory (error 53)"},
        {"a missing folder",
         [](const fs::path&, std::thread&) { return std::string("nofolder/NONE.RPT"); },
         "refused: No such file or directory (error 53)"},
        {"a folder",
         [](const fs::path& dir, std::thread&) {
             fs::create_directory(dir / "IN");
             return std::string("IN");
         },
         "refused: Is a directory (error 53)"},
        {"a device", [](const fs::path&, std::thread&) { return std::string("/dev/zero"); },
         "refused: not a file or a pipe (error 64)"},
        {"a link to a device",
         [](const fs::path& dir, std::thread&) {
             fs::create_symlink("/dev/zero", dir / "IN");
             return std::string("IN");
         },
         "refused: not a file or a pipe (error 64)"},
        {"a file larger than any report",
         [](const fs::path& dir, std::thread&) {
             WriteBytes(dir / "IN", std::string(kLargestFileRead + 1, 'x'));
             return std::string("IN");
         },
         "refused: more than 4 MB, far more than any report (error 64)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InChild(
                      [&] {
                          const fs::path dir = MakeScratchDirectory();
                          std::thread writer;
                          const std::string name = c.make(dir, writer);
                          const std::string got = Read(Files(dir), name);
                          if (writer.joinable()) writer.join();
                          fs::remove_all(dir);
                          return got == c.want ? std::string() : "got \"" + got + "\"";
                      },
                      20),
                  "")
            << c.what;
    }
}

// Standard input through "-" and through its name /dev/stdin (here its sibling /dev/fd/N), from
// a pipe: read to its end, and held to the limit of a file, so a command that never stops writing
// is refused rather than followed until memory runs out.
TEST(CommandInput, APipeIsReadWholeAndHeldToTheLimitOfAFile) {
    const Files files(MakeScratchDirectory());
    for (const bool byName : {false, true}) {
        for (const std::size_t size :
             {std::size_t{0}, std::size_t{100000}, kLargestFileRead, kLargestFileRead + 1}) {
            const std::string command = "head -c " + std::to_string(size) + " /dev/zero";
            FILE* pipe = ::popen(command.c_str(), "r");
            ASSERT_NE(pipe, nullptr);
            const int fd = ::fileno(pipe);
            const std::string name = byName ? "/dev/fd/" + std::to_string(fd) : "-";
            const std::string got = Read(files, name, fd);
            ::pclose(pipe);
            if (size <= kLargestFileRead)
                EXPECT_EQ(got, std::string(size, '\0')) << name << " " << size;
            else
                EXPECT_EQ(got, "refused: more than 4 MB, far more than any report (error 64)")
                    << name;
        }
    }
    FILE* endless = ::popen("exec cat /dev/zero", "r");
    ASSERT_NE(endless, nullptr);
    EXPECT_EQ(Read(files, "-", ::fileno(endless)),
              "refused: more than 4 MB, far more than any report (error 64)");
    ::pclose(endless);
    fs::remove_all(files.WorkingDirectory());
}

}  // namespace vedo::test
