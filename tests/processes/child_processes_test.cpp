// The children of a print run: each in a process group of its own, with every signal at its
// default action and none blocked, whatever the program has set for itself; ended, group and
// all, however the program ends; the files they were writing removed.
#include "processes/child_processes.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "console/failure.h"
#include "printing/page_sinks.h"
#include "printing/pdf_document.h"
#include "printing/printer_sinks.h"
#include "tests/support/env_guard.h"
#include "tests/support/harness.h"
#include "tests/support/in_child.h"

namespace vedo::test {
namespace {

namespace fs = std::filesystem;

// The lines of /proc/PID/status that tell the signals and the group, as a child records them.
// Read by the shell's own builtins: a shell blocks every signal while it starts a command (as the
// program does), and a command reading the shell's status could see it at that moment.
const char* kRecord =
    "while read -r k v; do case $k in SigBlk:|SigIgn:) printf '%s\\t%s\\n' \"$k\" \"$v\";; esac; "
    "done < /proc/$$/status > \"$REC\"; "
    "echo \"pgrp $(cut -d' ' -f5 /proc/$$/stat) pid $$\" >> \"$REC\"";

std::string Expected() {
    return "SigBlk:\t0000000000000000\nSigIgn:\t0000000000000000\n";
}

void CheckRecord(const fs::path& file, const std::string& who) {
    const std::string text = ReadBytes(file);
    ASSERT_FALSE(text.empty()) << who << " did not run";
    EXPECT_EQ(text.substr(0, Expected().size()), Expected()) << who << ":\n" << text;
    const std::size_t pgrp = text.find("pgrp ");
    ASSERT_NE(pgrp, std::string::npos) << who;
    std::string rest = text.substr(pgrp + 5);
    const std::string group = rest.substr(0, rest.find(' '));
    const std::string pid = rest.substr(rest.find("pid ") + 4);
    EXPECT_EQ(group + "\n", pid) << who << " is not the leader of a group of its own";
}

}  // namespace

TEST(ChildProcesses, StartWithDefaultSignalsNoneBlockedInAGroupOfTheirOwn) {
    const fs::path dir = MakeScratchDirectory();
    const std::string failed = InChild(
        [&]() -> std::string {
            // What a terminal program sets for itself, and what a parent may hand down.
            ::signal(SIGINT, SIG_IGN);
            ::signal(SIGQUIT, SIG_IGN);
            ::signal(SIGUSR1, SIG_IGN);
            ::signal(SIGPIPE, SIG_IGN);
            ::signal(SIGXFSZ, SIG_IGN);
            sigset_t blocked;
            sigemptyset(&blocked);
            sigaddset(&blocked, SIGTERM);
            sigaddset(&blocked, SIGHUP);
            sigaddset(&blocked, SIGCHLD);
            ::sigprocmask(SIG_BLOCK, &blocked, nullptr);

            // A print command.
            ::setenv("REC", (dir / "command.txt").c_str(), 1);
            auto command = MakePrinterSink(std::string("|cat > /dev/null; ") + kRecord, dir);
            command->BeginRun();
            command->Write("X\r\n");
            command->EndRun();

            // The helper, through a stand-in that records and hands on to the real one.
            const fs::path real = fs::path(VEDO_BINARY).parent_path() / "vedo-pdf";
            WriteScript(dir / "helper", std::string("REC='") + (dir / "helper.txt").string() +
                                            "'; " + kRecord + "; exec '" + real.string() +
                                            "' \"$@\"");
            ::setenv(kHelperVariable, (dir / "helper").c_str(), 1);
            auto pdf = MakePdfSink((dir / "out.pdf").string(), dir);
            pdf->BeginRun();
            pdf->Write("X\r\n");
            pdf->EndRun();

            // lp, a stand-in that records too.
            fs::create_directories(dir / "bin");
            WriteScript(dir / "bin/lp",
                        std::string("REC='") + (dir / "lp.txt").string() + "'; " + kRecord +
                            "; cat > /dev/null; echo 'request id is q-7 (0 file(s))'");
            ::setenv("PATH", ((dir / "bin").string() + ":/usr/bin:/bin").c_str(), 1);
            auto lp = MakeLpSink("", dir);
            lp->BeginRun();
            lp->Write("X\r\n");
            lp->EndRun();
            return lp->LastJob() == "q-7" ? "" : "lp's job: " + lp->LastJob();
        },
        60);
    EXPECT_EQ(failed, "");
    CheckRecord(dir / "command.txt", "the print command");
    CheckRecord(dir / "helper.txt", "the helper");
    CheckRecord(dir / "lp.txt", "lp");
    fs::remove_all(dir);
}

// However the program ends, what it started ends with it: every group still known is ended, and
// every file still being written beside its place is removed.
TEST(ChildProcesses, EndedWithTheirGroupsAndTheirUnfinishedFilesRemoved) {
    const fs::path dir = MakeScratchDirectory();
    const fs::path pids = dir / "pids", half = dir / ".out.pdf.vedo-1-0.tmp";
    const std::string failed = InChild(
        [&]() -> std::string {
            const pid_t shell =
                StartChild({"/bin/sh",
                            {"sh", "-c", "sleep 100 & echo $$ $! > '" + pids.string() + "'; wait"},
                            -1,
                            -1,
                            -1});
            WriteBytes(half, "%PDF-1.7\nhalf");
            const UnfinishedFile unfinished(half.string());
            for (int i = 0; i < 500 && ReadBytes(pids).empty(); ++i) ::usleep(10000);
            // As a handler does when the program is told to end: with system calls only.
            EndChildrenAndUnfinishedFiles();
            return ChildEnded(shell) || ProcessGoneSoon(shell) ? "" : "the shell runs on";
        },
        30);
    EXPECT_EQ(failed, "");
    const std::string both = ReadBytes(pids);
    ASSERT_FALSE(both.empty());
    const int sleeper = std::stoi(both.substr(both.find(' ') + 1));
    EXPECT_TRUE(ProcessGoneSoon(sleeper)) << "what the shell started runs on";
    EXPECT_FALSE(fs::exists(half));
    fs::remove_all(dir);
}

// A file that was finished is not touched.
TEST(ChildProcesses, AFinishedFileStays) {
    const fs::path dir = MakeScratchDirectory();
    const std::string failed = InChild([&]() -> std::string {
        {
            UnfinishedFile unfinished((dir / "a.tmp").string());
            WriteBytes(dir / "a.tmp", "whole");
            fs::rename(dir / "a.tmp", dir / "a.pdf");
            unfinished.Done();
        }
        WriteBytes(dir / "a.tmp", "someone else's");
        EndChildrenAndUnfinishedFiles();
        return "";
    });
    EXPECT_EQ(failed, "");
    EXPECT_EQ(ReadBytes(dir / "a.pdf"), "whole");
    EXPECT_EQ(ReadBytes(dir / "a.tmp"), "someone else's");
    fs::remove_all(dir);
}

// lp is looked for in the absolute folders of PATH only: an empty element or ".", which would
// mean the working folder, is passed over.
TEST(ChildProcesses, ProgramsOnPathOnlyFromAbsoluteFolders) {
    const fs::path dir = MakeScratchDirectory();
    fs::create_directories(dir / "bin");
    WriteScript(dir / "lp", "exit 0");
    WriteScript(dir / "bin/lp", "exit 0");
    const std::string failed = InChild([&]() -> std::string {
        if (::chdir(dir.c_str()) != 0) return "chdir";
        ::setenv("PATH", "::.:bin", 1);
        if (!FindOnPath("lp").empty()) return "found " + FindOnPath("lp");
        ::setenv("PATH", (":.:" + (dir / "bin").string()).c_str(), 1);
        if (FindOnPath("lp") != (dir / "bin/lp").string()) return "not found: " + FindOnPath("lp");
        return "";
    });
    EXPECT_EQ(failed, "");
    fs::remove_all(dir);
}

}  // namespace vedo::test
