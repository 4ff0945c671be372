// Unsaved work kept in a recovery file: written when the program is ended from outside (also
// by the last resort while the program is held up elsewhere), every minute of work while the
// changes are not saved, removed by a save, Quit and Restart; and the start-up notice that finds
// the file in the data path or the working folder and loads it with L.
#include "app/recovery.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <thread>

#include "console/key.h"
#include "report/report_format.h"
#include "storage/file_lock.h"
#include "terminal/terminal_signals.h"
#include "tests/support/harness.h"
#include "tests/support/in_child.h"
#include "tests/support/small_disk.h"

namespace vedo::test {

namespace {

namespace fs = std::filesystem;
using Clock = RecoveryKeeping::Clock;

// A clock that moves on by `step` at every key the program reads.
struct KeyClock {
    explicit KeyClock(Scenario& s, std::chrono::seconds step) : step(step) {
        s.p.keeping.now = [this] { return now; };
        s.io.beforeKey = [this](const Console&) { now += this->step; };
    }
    Clock::time_point now{std::chrono::hours(1000)};
    std::chrono::seconds step;
};

// Start-up, then screen A with the owner typed and F10 back to the main menu.
Scenario& TypeOwner(Scenario& s, const std::string& owner) {
    s.Type("CA").Type(owner).Enter().F(10);
    return s;
}

std::vector<std::string> RecoveryNames(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("RECOV", 0) == 0) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string OwnerIn(const fs::path& file) {
    Report back;
    ReadReportText(ReadBytes(file), back);
    return back.SubjectText[1];
}

}  // namespace

TEST(Recovery, KeepsUnsavedWorkWithoutReplacingAnyFile) {
    Scenario s;
    s.p.SavedFlag = 1;
    EXPECT_EQ(WriteRecoveryFile(s.p), "");  // nothing unsaved
    s.p.SavedFlag = 0;
    s.p.report.SubjectText[1] = "J. Appraiser";
    WriteBytes(s.dir / "RECOV001.RPT", "someone else's");
    EXPECT_EQ(WriteRecoveryFile(s.p), "RECOV002.RPT");
    EXPECT_EQ(ReadBytes(s.dir / "RECOV001.RPT"), "someone else's");
    EXPECT_EQ(OwnerIn(s.dir / "RECOV002.RPT"), "J. Appraiser");
    // Written again, it is this run's own file that takes the change.
    s.p.report.SubjectText[1] = "K. Appraiser";
    EXPECT_EQ(WriteRecoveryFile(s.p), "RECOV002.RPT");
    EXPECT_EQ(OwnerIn(s.dir / "RECOV002.RPT"), "K. Appraiser");
    EXPECT_EQ(RecoveryNames(s.dir), (std::vector<std::string>{"RECOV001.RPT", "RECOV002.RPT"}));
}

TEST(Recovery, NothingIsKeptWhenTheReportIsAsItWasLoaded) {
    Scenario s;
    s.Type("CA").F(10);  // a section entered and left: unsaved, but nothing changed
    ASSERT_TRUE(s.Run());
    EXPECT_EQ(s.p.SavedFlag, 0);
    EXPECT_EQ(WriteRecoveryFile(s.p), "");
}

TEST(Recovery, StartUpNoticeLoadsWithLAndOtherKeysCloseIt) {
    Scenario s;
    s.p.SavedFlag = 0;
    s.p.report.SubjectText[1] = "Kept owner";
    s.p.report.PropertyRightsCode = 1;
    ASSERT_EQ(WriteRecoveryFile(s.p), "RECOV001.RPT");

    // L at the notice loads the file at once.
    Scenario next;
    fs::copy_file(s.dir / "RECOV001.RPT", next.dir / "RECOV001.RPT");
    next.Type("L");
    ASSERT_TRUE(next.Run());
    EXPECT_TRUE(next.ScreenHas("M A I N   M E N U"));
    EXPECT_EQ(next.p.CurrentFileName, "RECOV001.RPT");
    EXPECT_EQ(next.p.report.SubjectText[1], "Kept owner");
    EXPECT_EQ(next.p.SavedFlag, 1);

    // Any other key only closes it: the next keys are the main menu's, and L there is the load.
    Scenario other;
    fs::copy_file(s.dir / "RECOV001.RPT", other.dir / "RECOV001.RPT");
    other.Type("x").Type("L").Type("recov001").Enter();
    ASSERT_TRUE(other.Run());
    EXPECT_EQ(other.p.CurrentFileName, "RECOV001.RPT");
    EXPECT_EQ(other.p.report.SubjectText[1], "Kept owner");
    Scenario closed;
    fs::copy_file(s.dir / "RECOV001.RPT", closed.dir / "RECOV001.RPT");
    closed.Type("x");
    ASSERT_TRUE(closed.Run());
    EXPECT_TRUE(closed.ScreenHas("M A I N   M E N U"));
    EXPECT_EQ(closed.p.CurrentFileName, "DEFAULT.RPT");

    Scenario look;
    fs::copy_file(s.dir / "RECOV001.RPT", look.dir / "RECOV001.RPT");
    ASSERT_TRUE(look.Run());
    // The folder is named; a long one is cut at its front.
    EXPECT_TRUE(look.ScreenHas("Unsaved work was kept in RECOV001.RPT in "));
    EXPECT_TRUE(look.ScreenHas(look.dir.filename().string()));
    EXPECT_TRUE(look.ScreenHas("Press <L> to load RECOV001.RPT now, any other key to go on."));
}

TEST(Recovery, AFileInTheWorkingFolderIsFoundNamedAndLoaded) {
    // The data path could not take it: the file went to the working folder.
    Scenario s;
    WriteBytes(s.dir / "setup.dat", "Pat\r\nREPORTS\\\r\n");
    fs::create_directory(s.dir / "REPORTS");
    fs::copy_file(s.dir / "DEFAULT.RPT", s.dir / "REPORTS" / "DEFAULT.RPT");
    Report kept;
    kept.SubjectText[1] = "From the working folder";
    WriteBytes(s.dir / "RECOV001.RPT", WriteReportText(kept));
    Snapshots snaps(s);
    s.Type("L");
    ASSERT_TRUE(s.Run());
    ASSERT_FALSE(snaps.shots.empty());
    const std::string notice = [&] {
        std::string all;
        for (int r = 1; r <= 25; ++r) all += snaps.shots.front().RowText(r) + "\n";
        return all;
    }();
    EXPECT_NE(notice.find("Unsaved work was kept in RECOV001.RPT in "), std::string::npos)
        << notice;
    EXPECT_NE(notice.find(s.dir.filename().string()), std::string::npos) << notice;
    EXPECT_EQ(notice.find("REPORTS"), std::string::npos) << notice;
    EXPECT_EQ(s.p.report.SubjectText[1], "From the working folder");
    EXPECT_EQ(s.p.CurrentFileName, "RECOV001.RPT");

    // Where such a file comes from: a data path that has gone away.
    Scenario gone;
    gone.p.DataPath = "GONE\\";
    gone.p.SavedFlag = 0;
    gone.p.report.SubjectText[1] = "Kept anyway";
    EXPECT_EQ(WriteRecoveryFile(gone.p), "RECOV001.RPT");
    EXPECT_EQ(OwnerIn(gone.dir / "RECOV001.RPT"), "Kept anyway");
    ASSERT_EQ(RecoveryFiles(gone.p).size(), 0u);  // this run's own file is not offered to itself
    gone.p.keeping.Forget(false);                 // the run ends
    Program next(gone.io, gone.dir);
    next.DataPath = "GONE\\";
    ASSERT_EQ(RecoveryFiles(next).size(), 1u);
    EXPECT_TRUE(RecoveryFiles(next).front().inWorkingFolder);
}

TEST(Recovery, WrittenAtMostOnceAMinuteOfWorkAndRemovedBySave) {
    Scenario s;
    KeyClock clock(s, std::chrono::seconds(1));
    TypeOwner(s, "ROBIN WREN");  // some 15 seconds of work
    ASSERT_TRUE(s.Run());
    EXPECT_TRUE(RecoveryNames(s.dir).empty()) << "written before a minute of work";

    // A minute later (a key after it) the work is in a recovery file.
    clock.step = std::chrono::seconds(61);
    s.Type(" ");
    ASSERT_TRUE(s.Run(Destination::To(Place::MainMenu)));
    clock.step = std::chrono::seconds(1);
    s.Type(" ");
    ASSERT_TRUE(s.Run(Destination::To(Place::MainMenu)));
    ASSERT_EQ(RecoveryNames(s.dir), std::vector<std::string>{"RECOV001.RPT"});
    EXPECT_EQ(OwnerIn(s.dir / "RECOV001.RPT"), "ROBIN WREN");

    // More work: the same file takes it, again not before a minute has gone.
    TypeOwner(s, "ROBIN WREN JR").Type(" ");
    ASSERT_TRUE(s.Run(Destination::To(Place::MainMenu)));
    EXPECT_EQ(OwnerIn(s.dir / "RECOV001.RPT"), "ROBIN WREN");
    clock.step = std::chrono::seconds(61);
    s.Type("  ");
    ASSERT_TRUE(s.Run(Destination::To(Place::MainMenu)));
    EXPECT_EQ(RecoveryNames(s.dir), std::vector<std::string>{"RECOV001.RPT"});
    EXPECT_EQ(OwnerIn(s.dir / "RECOV001.RPT"), "ROBIN WREN JR");
    // Its lock keeps other VEDOs from offering it while this one runs.
    EXPECT_TRUE(fs::exists(LockFileFor(s.dir / "RECOV001.RPT")));

    // A save keeps the work: the recovery file goes.
    s.Type("S").Type("wren").Enter().Type(" ");
    ASSERT_TRUE(s.Run(Destination::To(Place::MainMenu)));
    EXPECT_TRUE(fs::exists(s.dir / "WREN.RPT"));
    EXPECT_TRUE(RecoveryNames(s.dir).empty());
    EXPECT_FALSE(fs::exists(LockFileFor(s.dir / "RECOV001.RPT")));
}

TEST(Recovery, QuitAndRestartRemoveTheFileALoadKeepsIt) {
    struct Case {
        const char* keys;
        bool kept;
    };
    const Case cases[] = {
        {"Qy", false},          // the user gave the changes up at the warning
        {"RR", false},          // likewise at Restart
        {"Ldefault\r ", true},  // a load puts another report in memory: the work stays
        {"Qn ", true},          // not left after all
    };
    for (const Case& c : cases) {
        Scenario s;
        KeyClock clock(s, std::chrono::seconds(61));
        TypeOwner(s, "ROBIN WREN").Type(" ");
        ASSERT_TRUE(s.Run());
        ASSERT_EQ(RecoveryNames(s.dir).size(), 1u) << c.keys;
        clock.step = std::chrono::seconds(0);
        s.Type(c.keys);
        s.Run(Destination::To(Place::MainMenu));
        EXPECT_EQ(RecoveryNames(s.dir).size(), c.kept ? 1u : 0u) << c.keys;
    }
}

TEST(Recovery, ARunningVedosFileIsNotOfferedToAnother) {
    Scenario s;
    KeyClock clock(s, std::chrono::seconds(61));
    TypeOwner(s, "ROBIN WREN").Type(" ");
    ASSERT_TRUE(s.Run());
    ASSERT_EQ(RecoveryNames(s.dir), std::vector<std::string>{"RECOV001.RPT"});

    // A second VEDO on the same folder.
    Program second(s.io, s.dir);
    second.DataPath = s.p.DataPath;
    EXPECT_TRUE(RecoveryFiles(second).empty());
    // Once the first has gone without Quit (its process ended, say), the file is offered.
    s.p.keeping.Forget(false);
    ASSERT_EQ(RecoveryFiles(second).size(), 1u);
    EXPECT_EQ(RecoveryFiles(second).front().name, "RECOV001.RPT");
}

// Another VEDO's recovery file is never written over nor removed: not when this run's own file
// was deleted and the other took the free name (its lock went with it, as the K command takes
// it), not at Quit.
TEST(Recovery, NeverWritesOverOrRemovesAnotherVedosRecoveryFile) {
    Scenario s;
    s.p.SavedFlag = 0;
    s.p.report.SubjectText[1] = "First";
    ASSERT_EQ(WriteRecoveryFile(s.p), "RECOV001.RPT");
    fs::remove(s.dir / "RECOV001.RPT");
    fs::remove(LockFileFor(s.dir / "RECOV001.RPT"));
    WriteBytes(s.dir / "RECOV001.RPT", "someone else's");
    s.p.report.SubjectText[1] = "Second";
    EXPECT_EQ(WriteRecoveryFile(s.p), "RECOV002.RPT");
    EXPECT_EQ(ReadBytes(s.dir / "RECOV001.RPT"), "someone else's");
    EXPECT_EQ(OwnerIn(s.dir / "RECOV002.RPT"), "Second");

    // The same with the file replaced under the same inode number's chance: only what this run
    // wrote last counts as its own, and Quit removes only that.
    fs::remove(s.dir / "RECOV002.RPT");
    WriteBytes(s.dir / "RECOV002.RPT", "another one");
    LeaveReport(s.p);
    EXPECT_EQ(ReadBytes(s.dir / "RECOV002.RPT"), "another one");
    EXPECT_EQ(ReadBytes(s.dir / "RECOV001.RPT"), "someone else's");
}

// When every name is taken in the report folders, or none of them can be written, the work goes
// to the user's state folder (made for the user alone), and the next start-up finds it there,
// names the folder and loads it with L.
TEST(Recovery, WhenNoReportFolderTakesItTheStateFolderDoes) {
    {
        Scenario s;
        const fs::path state = s.dir / "home" / ".local" / "state" / "vedo";
        s.p.ui.files.SetStateFolder(state);
        for (int n = 1; n <= 999; ++n) {
            char name[16];
            std::snprintf(name, sizeof name, "RECOV%03d.RPT", n);
            WriteBytes(s.dir / name, "taken");
        }
        s.p.SavedFlag = 0;
        s.p.report.SubjectText[1] = "Kept in the state folder";
        EXPECT_EQ(WriteRecoveryFile(s.p), "RECOV001.RPT");
        EXPECT_EQ(OwnerIn(state / "RECOV001.RPT"), "Kept in the state folder");
        EXPECT_EQ(fs::status(state).permissions() & fs::perms::all, fs::perms::owner_all);
        EXPECT_EQ(ReadBytes(s.dir / "RECOV001.RPT"), "taken");
    }
    SkipOr(InChild([] {
        Scenario s;
        const fs::path reports = s.dir / "reports";
        const fs::path state = s.dir / "state";
        fs::create_directory(reports);
        if (std::string why = MountSmallDisk(reports, "ro"); !why.empty()) return why;
        std::string out;
        {
            Program p(s.io, reports);  // the working folder and the data path read-only
            p.ui.files.SetStateFolder(state);
            p.SavedFlag = 0;
            p.report.SubjectText[1] = "Nowhere else to go";
            p.report.PropertyRightsCode = 1;
            if (WriteRecoveryFile(p) != "RECOV001.RPT") out += "not written\n";
            if (!fs::exists(state / "RECOV001.RPT")) out += "not in the state folder\n";
        }
        // The next start-up on the same folders.
        Program next(s.io, reports);
        next.ui.files.SetStateFolder(state);
        InstallGeneralErrorHandler(next);
        s.io.Type("L");
        try {
            AnnounceRecoveryFiles(next);
        } catch (const ScriptExhausted&) {
        }
        if (next.report.SubjectText[1] != "Nowhere else to go") out += "not loaded with L\n";
        return out;
    }));
}

// An autosave that cannot be written anywhere (the disk full, or the file-size limit reached,
// which the program takes as the same) is told in the key line, in the program's words, until
// one is written; the older copy stays meanwhile.
TEST(Recovery, AFailedAutosaveIsToldInTheKeyLineUntilOneSucceeds) {
    EXPECT_EQ(InChild([] {
                  Scenario s;
                  s.p.ui.files.SetStateFolder(s.dir / "state");
                  KeyClock clock(s, std::chrono::seconds(61));
                  std::string out;
                  const auto notice = [&] { return s.p.ui.console.Keys().Row().substr(8, 36); };
                  TypeOwner(s, "FIRST COPY").Type(" ");
                  if (!s.Run()) return std::string("the program ended");
                  if (OwnerIn(s.dir / "RECOV001.RPT") != "FIRST COPY") out += "no first copy\n";
                  // No room for a report file any more: 1024 bytes at most.
                  ::signal(SIGXFSZ, SIG_IGN);  // as the program has it
                  rlimit limit{};
                  ::getrlimit(RLIMIT_FSIZE, &limit);
                  const rlimit before = limit;
                  limit.rlim_cur = 1024;
                  ::setrlimit(RLIMIT_FSIZE, &limit);
                  TypeOwner(s, "SECOND COPY").Type(" ");
                  s.Run(Destination::To(Place::MainMenu));
                  if (notice() != "Recovery File Not Written: Disk Full")
                      out += "the key line says \"" + s.p.ui.console.Keys().Row() + "\"\n";
                  if (OwnerIn(s.dir / "RECOV001.RPT") != "FIRST COPY")
                      out += "the older copy was lost\n";
                  // Room again: the next autosave is written and the notice goes.
                  ::setrlimit(RLIMIT_FSIZE, &before);
                  TypeOwner(s, "THIRD COPY").Type(" ");
                  s.Run(Destination::To(Place::MainMenu));
                  if (OwnerIn(s.dir / "RECOV001.RPT") != "THIRD COPY") out += "no third copy\n";
                  if (s.p.ui.console.Keys().Row().find("Recovery") != std::string::npos)
                      out += "the notice stayed\n";
                  for (const auto& e : fs::directory_iterator(s.dir))
                      if (e.path().filename().string().find(".tmp") != std::string::npos)
                          out += "a scratch file was left: " + e.path().string() + "\n";
                  return out;
              }),
              "");
}

namespace {

// In a child: the handlers installed (on /dev/null for a terminal) and "the work" made ready for
// the last resort.
void ReadyTheWork(const std::string& ownFile, const std::array<std::string, 3>& folders,
                  bool makeLastFolder = false) {
    terminal_signals::Install(open("/dev/null", O_RDWR));
    terminal_signals::LastResortCopy copy;
    copy.bytes = "the work\r\n";
    copy.ownFile = ownFile;
    struct stat st {};
    if (!ownFile.empty() && ::stat(ownFile.c_str(), &st) == 0) {
        copy.ownDevice = st.st_dev;
        copy.ownInode = st.st_ino;
        copy.ownChanged = st.st_ctim.tv_sec * 1000000000LL + st.st_ctim.tv_nsec;
    }
    copy.folders = folders;
    copy.makeLastFolder = makeLastFolder;
    terminal_signals::PublishLastResortCopy(copy);
}

}  // namespace

// Ended from outside while held up in a wait that never returns: the last resort writes the
// copy made ready at the last key wait, then ends with the signal's status.
TEST(Recovery, TheLastResortWritesTheWorkWhateverTheProgramWaitsOn) {
    for (const auto& [sig, own] :
         {std::pair{SIGHUP, false}, std::pair{SIGTERM, true}, std::pair{SIGQUIT, false},
          std::pair{SIGUSR1, true}, std::pair{SIGALRM, false}}) {
        {
            const fs::path dir = MakeScratchDirectory();
            if (own) WriteBytes(dir / "RECOV004.RPT", "an older copy");
            WriteBytes(dir / "RECOV001.RPT", "someone else's");
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                ReadyTheWork(own ? (dir / "RECOV004.RPT").string() : "",
                             {(dir / "missing" / "").string(), (dir / "").string()});
                // A device that never takes or gives anything, waited on as the print sink
                // waits (again after every interruption).
                int fds[2];
                if (pipe(fds) != 0) _exit(99);
                char c;
                for (;;) (void)!read(fds[0], &c, 1);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            kill(child, sig);
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status)) << sig;
            EXPECT_EQ(WEXITSTATUS(status), 128 + sig);
            EXPECT_EQ(ReadBytes(dir / "RECOV001.RPT"), "someone else's");
            EXPECT_EQ(ReadBytes(dir / (own ? "RECOV004.RPT" : "RECOV002.RPT")), "the work\r\n")
                << sig << " " << own;
            EXPECT_EQ(RecoveryNames(dir).size(), 2u);  // someone else's and the one written
            for (const auto& e : fs::directory_iterator(dir))
                EXPECT_EQ(e.path().filename().string().find(".last"), std::string::npos)
                    << "a scratch file was left";
            fs::remove_all(dir);
        }
    }
}

// A crash (a real one, and the crash signals sent) writes the copy made ready at the last key
// wait with system calls only, and then ends as the signal would.
TEST(Recovery, ACrashWritesTheReadyCopyAndEndsAsTheSignalWould) {
    for (const int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, 0}) {
        const fs::path dir = MakeScratchDirectory();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ReadyTheWork("", {(dir / "").string(), ""});
            if (sig == 0) *static_cast<volatile int*>(nullptr) = 1;  // the real thing
            for (;;) pause();
        }
        if (sig != 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            kill(child, sig);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << sig;
        EXPECT_EQ(WTERMSIG(status), sig == 0 ? SIGSEGV : sig);
        EXPECT_EQ(ReadBytes(dir / "RECOV001.RPT"), "the work\r\n") << sig;
        fs::remove_all(dir);
    }
}

// The last resort writes the own file only while it is the file this run wrote (not one another
// VEDO put under the free name), and when no report folder takes a new one, the state folder
// does, made first when it is missing.
TEST(Recovery, TheLastResortNeverReplacesAnotherFileAndFallsBackToTheStateFolder) {
    const fs::path dir = MakeScratchDirectory();
    const fs::path state = dir / "home" / ".local" / "state" / "vedo";
    WriteBytes(dir / "RECOV001.RPT", "the own file once");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ReadyTheWork((dir / "RECOV001.RPT").string(),
                     {(dir / "gone" / "").string(), "", (state / "").string()}, true);
        // Deleted, and another VEDO's file put under the name.
        ::unlink((dir / "RECOV001.RPT").c_str());
        WriteBytes(dir / "RECOV001.RPT", "someone else's");
        raise(SIGTERM);
        for (;;) pause();
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
    EXPECT_EQ(ReadBytes(dir / "RECOV001.RPT"), "someone else's");
    EXPECT_EQ(ReadBytes(state / "RECOV001.RPT"), "the work\r\n");
    EXPECT_EQ(fs::status(state).permissions() & fs::perms::all, fs::perms::owner_all);
    fs::remove_all(dir);
}

// The terminal went away (no signal came) and the hook that keeps the work is held up, say by
// a data path on a disk that no longer answers: the last resort still writes the copy and ends
// the program, as it does when the program is ended by a signal.
TEST(Recovery, AHookHeldUpAfterTheTerminalWentStillEndsInTheLastResort) {
    const fs::path dir = MakeScratchDirectory();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ReadyTheWork("", {(dir / "").string(), ""});
        terminal_signals::SetEmergencyHook([] {
            for (;;) pause();
        });
        terminal_signals::RunEmergencyHookOnce(SIGHUP);
        _exit(0);
    }
    // A child still there long after the last resort was due is stopped, and the test fails.
    int status = 0;
    pid_t ended = 0;
    for (int tries = 0; tries < 600 && ended == 0; ++tries) {
        ended = waitpid(child, &status, WNOHANG);
        if (ended == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (ended == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        ADD_FAILURE() << "the held-up hook was never cut short";
    } else {
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 128 + SIGHUP);
        EXPECT_EQ(ReadBytes(dir / "RECOV001.RPT"), "the work\r\n");
    }
    fs::remove_all(dir);
}

}  // namespace vedo::test

namespace vedo::test {

namespace {

// A screen entered from the selector with `keys` typed, and the recovery copy as it stands at
// the key wait where the keys ran out (what the program would keep if it were ended there).
struct AtTheLastWait {
    AtTheLastWait(char letter, std::string_view keys, const std::function<void(Report&)>& before) {
        s.p.BlankLine = std::string(79, ' ');
        s.p.BarString = std::string(10, '|');
        s.p.CurrentFileName = "TEST.RPT";
        s.p.report.PropertyRightsCode = 1;
        before(s.p.report);
        InstallGeneralErrorHandler(s.p);
        NoteStartingPoint(s.p);
        s.p.ui.console.Color(7, 1, 1);
        s.io.beforeKey = [this](const Console&) {
            kept.emplace();
            ReadReportText(RecoveryText(s.p), *kept);
            inMemory = WriteReportText(s.p.report);
        };
        for (char c : keys) {
            if (c == '\n')
                s.Enter();
            else if (c == '\x02')
                s.Ext(keys::Down);
            else
                s.Type(std::string(1, c));
        }
        s.p.CurrentSection = letter - 'A' + 1;
        ran = s.Run(Destination::ToSection(letter - 'A' + 1));
    }
    Scenario s{false};
    std::optional<Report> kept;
    std::string inMemory;
    bool ran = false;
};

}  // namespace

// The entry being edited when the program is ended counts as if Enter had been pressed, by its
// own rules: an empty line keeps the value, a line the entry would refuse keeps it too, a number
// is taken as the entry takes it; the grids of I and J count as if their cell were left; a code
// only pointed at in the picker is not chosen. The report in memory is not changed by the copy.
TEST(Recovery, WhatIsTypedButNotConfirmedIsKeptAsEnterWouldStoreIt) {
    const std::string enters14(14, '\n');
    struct Case {
        const char* name;
        char letter;
        std::string keys;
        std::function<void(Report&)> before;
        std::function<void(const Report&)> expect;
    };
    const auto none = [](Report&) {};
    const Case cases[] = {
        {"a text field", 'A', "HALF, TYPED", none,
         [](const Report& r) { EXPECT_EQ(r.SubjectText[1], "HALF; TYPED"); }},
        {"an empty text field keeps its text", 'A', "", [](Report& r) { r.SubjectText[1] = "Old"; },
         [](const Report& r) { EXPECT_EQ(r.SubjectText[1], "Old"); }},
        {"the rights code", 'A', std::string(16, '\n') + "3", none,
         [](const Report& r) { EXPECT_EQ(r.PropertyRightsCode, 3.0f); }},
        {"a rights code the entry refuses", 'A', std::string(16, '\n') + "7", none,
         [](const Report& r) { EXPECT_EQ(r.PropertyRightsCode, 1.0f); }},
        {"I's working grid and the cell being typed", 'I',
         "Ab\x02"
         "Cd",
         none,
         [](const Report& r) {
             EXPECT_EQ(r.ImprovementColumn(1)[1], "Ab");
             EXPECT_EQ(r.ImprovementColumn(1)[2], "Cd");
         }},
        {"J's cell being typed", 'J', "Liv,1", none,
         [](const Report& r) { EXPECT_EQ(r.RoomGrid[0][1], "Liv;1"); }},
        {"a number, and what Enter works out from it", 'V', "650\n150", none,
         [](const Report& r) {
             EXPECT_EQ(r.GrossRentMultiplier, 150.0f);
             EXPECT_EQ(r.IncomeValue, 97500.0f);
         }},
        {"a number the entry refuses", 'V', "650\n15x",
         [](Report& r) { r.GrossRentMultiplier = 7; },
         [](const Report& r) {
             EXPECT_EQ(r.EconomicRent, 650.0f);
             EXPECT_EQ(r.GrossRentMultiplier, 7.0f);
         }},
        {"a refused number asked again", 'V', "15x\n", [](Report& r) { r.EconomicRent = 7; },
         [](const Report& r) { EXPECT_EQ(r.EconomicRent, 7.0f); }},
        {"a requirement", 'W', "2", none,
         [](const Report& r) { EXPECT_EQ(r.RequirementCode, 2.0f); }},
        {"a requirement out of range", 'W', "9", [](Report& r) { r.RequirementCode = 1; },
         [](const Report& r) { EXPECT_EQ(r.RequirementCode, 1.0f); }},
        {"a quoted text of Y", 'Y', "5/12, 2026", none,
         [](const Report& r) { EXPECT_EQ(r.AppraisalDate, "5/12, 2026"); }},
        {"a text with a comma the entry refuses", 'R', enters14 + "N\nA,B",
         [](Report& r) { r.FhaVaExplanation1 = "Old"; },
         [](const Report& r) { EXPECT_EQ(r.FhaVaExplanation1, "Old"); }},
        {"the same text quoted", 'R', enters14 + "N\n\"A,B\"", none,
         [](const Report& r) { EXPECT_EQ(r.FhaVaExplanation1, "A;B"); }},
        {"Y at the FHA/VA question settles it", 'R', enters14 + "Y",
         [](Report& r) {
             r.FhaVaConforms = "2";
             r.FhaVaExplanation1 = "Old";
         },
         [](const Report& r) {
             EXPECT_EQ(r.FhaVaConforms, "1");
             EXPECT_EQ(r.FhaVaExplanation1, "");
         }},
        {"a code pointed at in the picker", 'B', "", [](Report& r) { r.NeighborhoodCode[1] = 2; },
         [](const Report& r) { EXPECT_EQ(r.NeighborhoodCode[1], 2.0f); }},
        {"a code chosen, the next pointed at", 'B', "1",
         [](Report& r) { r.NeighborhoodCode[2] = 3; },
         [](const Report& r) {
             EXPECT_EQ(r.NeighborhoodCode[1], 1.0f);
             EXPECT_EQ(r.NeighborhoodCode[2], 3.0f);
         }},
        {"a subject text of T", 'T', "SMain St", none,
         [](const Report& r) { EXPECT_EQ(r.SubjectMarketColumn[1], "Main St"); }},
    };
    for (const Case& c : cases) {
        AtTheLastWait w(c.letter, c.keys, c.before);
        ASSERT_TRUE(w.ran) << c.name;
        ASSERT_TRUE(w.kept) << c.name;
        SCOPED_TRACE(c.name);
        c.expect(*w.kept);
        EXPECT_EQ(WriteReportText(w.s.p.report), w.inMemory) << "the copy changed the report";
    }
}

}  // namespace vedo::test
