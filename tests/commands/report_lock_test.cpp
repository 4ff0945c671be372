// Two VEDOs on one report folder: the lock that a second one sees at load, save and kill, going
// on read-only or taking the report over, stale locks taken over, the lock going with Quit,
// Restart, another load and a save under another name, and the save that sees a file changed
// by someone else since it was loaded.
#include "commands/report_lock.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>

#include "report/report_format.h"
#include "storage/file_lock.h"
#include "tests/support/harness.h"
#include "tests/support/in_child.h"

namespace vedo::test {

namespace {

namespace fs = std::filesystem;

// A second program on the first one's folder, with keys of its own.
struct OtherVedo {
    explicit OtherVedo(const fs::path& dir) : p(io, dir) {}
    OtherVedo& Type(std::string_view text) {
        io.Type(text);
        return *this;
    }
    OtherVedo& Enter() { return Type("\r"); }
    bool Run(Destination from = Destination::To(Place::Startup)) {
        try {
            RunProgram(p, from);
            return false;
        } catch (const ScriptExhausted&) {
            return true;
        }
    }
    std::string Screen() const {
        std::string s;
        for (int r = 1; r <= 25; ++r) s += p.ui.console.RowText(r) + "\n";
        return s;
    }
    HeadlessBackend io;
    Program p;
};

std::string ReportWithOwner(const std::string& owner) {
    Report r;
    r.SubjectText[1] = owner;
    r.PropertyRightsCode = 1;
    return WriteReportText(r);
}

std::string OwnerIn(const fs::path& file) {
    Report back;
    ReadReportText(ReadBytes(file), back);
    return back.SubjectText[1];
}

fs::path LockOf(const fs::path& dir, const std::string& name) {
    return LockFileFor(fs::weakly_canonical(dir) / name);
}

std::string Holder(const fs::path& lock) {
    const std::optional<LockHolder> h = ParseLock(ReadBytes(lock));
    return h ? h->token : "";
}

// "X.RPT is open in another VEDO: user, machine, since" as the second VEDO shows it.
std::string OpenElsewhere(const std::string& name, const LockHolder& h) {
    return name + " is open in another VEDO: " + h.user + ", " +
           h.machine.substr(0, h.machine.find('.')) + ", since ";
}

// Whether any screen the user saw before a key held `text`.
bool Saw(const std::vector<Console>& shots, const std::string& text) {
    for (const Console& c : shots)
        for (int r = 1; r <= 25; ++r)
            if (c.RowText(r).find(text) != std::string::npos) return true;
    return false;
}

constexpr Destination kMainMenu = Destination::To(Place::MainMenu);

}  // namespace

TEST(SharedFolder, ASecondVedoSeesTheLockAndGoesOnReadOnly) {
    Scenario a;
    WriteBytes(a.dir / "X.RPT", ReportWithOwner("FIRST"));
    a.Type("L").Type("x").Enter();
    ASSERT_TRUE(a.Run());
    const fs::path lock = LockOf(a.dir, "X.RPT");
    ASSERT_TRUE(fs::exists(lock));
    EXPECT_EQ(Holder(lock), a.p.guard.Me().token);

    // N: the report is read all the same, without the lock.
    OtherVedo b(a.dir);
    std::vector<Console> shots;
    b.io.beforeKey = [&](const Console& c) { shots.push_back(c); };
    b.Type("L").Type("x").Enter().Type("n");
    ASSERT_TRUE(b.Run());
    EXPECT_TRUE(Saw(shots, OpenElsewhere("X.RPT", a.p.guard.Me())));
    EXPECT_TRUE(Saw(shots, "Y takes it over, any other key opens it read-only."));
    EXPECT_EQ(b.p.report.SubjectText[1], "FIRST");
    EXPECT_EQ(Holder(lock), a.p.guard.Me().token);

    // A save of that name is refused with the same words.
    shots.clear();
    b.p.report.SubjectText[1] = "SECOND";
    b.Type("S").Enter().Type("n");
    ASSERT_TRUE(b.Run(kMainMenu));
    EXPECT_TRUE(Saw(shots, OpenElsewhere("X.RPT", a.p.guard.Me())));
    EXPECT_EQ(OwnerIn(a.dir / "X.RPT"), "FIRST");
    // Under another name it is saved, and that name is the second's.
    b.Type("S").Type("y2").Enter();
    ASSERT_TRUE(b.Run(kMainMenu));
    EXPECT_EQ(OwnerIn(a.dir / "Y2.RPT"), "SECOND");
    EXPECT_EQ(Holder(LockOf(a.dir, "Y2.RPT")), b.p.guard.Me().token);
    EXPECT_EQ(Holder(lock), a.p.guard.Me().token);
}

TEST(SharedFolder, AYesTakesTheReportOverAndTheFirstIsToldAtItsSave) {
    Scenario a;
    WriteBytes(a.dir / "X.RPT", ReportWithOwner("FIRST"));
    a.Type("L").Type("x").Enter();
    ASSERT_TRUE(a.Run());
    const fs::path lock = LockOf(a.dir, "X.RPT");

    OtherVedo b(a.dir);
    b.Type("L").Type("x").Enter().Type("y");
    ASSERT_TRUE(b.Run());
    EXPECT_EQ(b.p.report.SubjectText[1], "FIRST");
    EXPECT_EQ(Holder(lock), b.p.guard.Me().token);

    // The first now meets the second's lock when it saves.
    Snapshots snaps(a);
    a.p.report.SubjectText[1] = "FIRST AGAIN";
    a.Type("S").Enter().Type("n");
    ASSERT_TRUE(a.Run(kMainMenu));
    EXPECT_TRUE(Saw(snaps.shots, OpenElsewhere("X.RPT", b.p.guard.Me())));
    EXPECT_TRUE(Saw(snaps.shots, "Y saves over it all the same, any other key leaves it."));
    EXPECT_EQ(OwnerIn(a.dir / "X.RPT"), "FIRST");
    // The first's Quit leaves the second's lock alone.
    a.Type("Qy");
    EXPECT_FALSE(a.Run(kMainMenu));
    EXPECT_EQ(Holder(lock), b.p.guard.Me().token);
    // Kill from a third: asked, and only a yes deletes.
    OtherVedo c(a.dir);
    std::vector<Console> shots;
    c.io.beforeKey = [&](const Console& con) { shots.push_back(con); };
    c.Type("K").Type("X.RPT").Enter().Type("K").Type("n");
    ASSERT_TRUE(c.Run(kMainMenu));
    EXPECT_TRUE(Saw(shots, OpenElsewhere("X.RPT", b.p.guard.Me())));
    EXPECT_TRUE(Saw(shots, "Y deletes it all the same, any other key leaves it."));
    EXPECT_TRUE(fs::exists(a.dir / "X.RPT"));
    c.Type("K").Type("X.RPT").Enter().Type("K").Type("y").Type(" ");
    ASSERT_TRUE(c.Run(kMainMenu));
    EXPECT_FALSE(fs::exists(a.dir / "X.RPT"));
}

// A holder that took the report over and then ended leaves a stale lock: the VEDO that still has
// the report open takes it again at its next load or save and writes its own name into it, so a
// third VEDO is told who has the report open instead of taking the stale lock over unasked.
TEST(SharedFolder, AStaleLockOfTheOneWhoTookItOverIsWrittenAgainByTheNextLoadOrSave) {
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    waitpid(gone, nullptr, 0);
    for (const char* again : {"L", "S"}) {
        Scenario a;
        WriteBytes(a.dir / "X.RPT", ReportWithOwner("FIRST"));
        const fs::path lock = LockOf(a.dir, "X.RPT");
        a.Type("L").Type("x").Enter();
        ASSERT_TRUE(a.Run());
        OtherVedo b(a.dir);  // B takes it over
        b.Type("L").Type("x").Enter().Type("y");
        ASSERT_TRUE(b.Run());
        ASSERT_EQ(Holder(lock), b.p.guard.Me().token);
        a.Type("S").Enter().Type("y").Type("y");  // A saves over it all the same: it is A's again
        ASSERT_TRUE(a.Run(kMainMenu));
        ASSERT_EQ(Holder(lock), a.p.guard.Me().token);
        // A is killed: its lock stays, naming a process that is gone.
        LockHolder killed = a.p.guard.Me();
        killed.pid = gone;
        killed.token = "killed";
        WriteBytes(lock, LockText(killed));

        // B's next load (no question: the holder is gone) or save writes the lock again.
        std::vector<Console> shots;
        b.io.beforeKey = [&](const Console& c) { shots.push_back(c); };
        if (std::string(again) == "L")
            b.Type("L").Type("x").Enter();
        else
            b.Type("S").Enter().Type("y").Type("y");
        ASSERT_TRUE(b.Run(kMainMenu)) << again;
        EXPECT_FALSE(Saw(shots, "is open in another VEDO")) << again;
        EXPECT_EQ(Holder(lock), b.p.guard.Me().token) << again;
        const std::optional<LockHolder> written = ParseLock(ReadBytes(lock));
        ASSERT_TRUE(written.has_value());
        EXPECT_EQ(written->pid, static_cast<long>(getpid())) << again;

        // A third VEDO is told that B has it open.
        OtherVedo c(a.dir);
        shots.clear();
        c.io.beforeKey = [&](const Console& con) { shots.push_back(con); };
        c.Type("L").Type("x").Enter().Type("n");
        ASSERT_TRUE(c.Run());
        EXPECT_TRUE(Saw(shots, OpenElsewhere("X.RPT", b.p.guard.Me()))) << again;
        EXPECT_EQ(Holder(lock), b.p.guard.Me().token) << again;
    }
}

TEST(SharedFolder, StaleLocksAreTakenOverLiveOnesAreNot) {
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    waitpid(gone, nullptr, 0);
    const long long now = std::time(nullptr);
    LockHolder here = NewLockHolder();
    struct Case {
        const char* what;
        LockHolder holder;
        long long touchedHoursAgo;
        bool stale;
    };
    LockHolder deadHere = here, oldElsewhere = here, freshElsewhere = here, otherBoot = here,
               longRun = here;
    deadHere.pid = gone;
    oldElsewhere.machine = "far-away";
    oldElsewhere.since = now - 25 * 3600;
    freshElsewhere.machine = "far-away";
    freshElsewhere.since = now - 23 * 3600;
    otherBoot.bootId = "an-earlier-boot";
    longRun.machine = "far-away";
    longRun.since = now - 50 * 3600;  // open for two days, and still touched by its VEDO
    const Case cases[] = {
        {"its process is gone", deadHere, 0, true},
        {"older than a day", oldElsewhere, 25, true},
        {"younger than a day elsewhere", freshElsewhere, 23, false},
        {"from before the machine started", otherBoot, 0, !here.bootId.empty()},
        {"this very process", here, 0, false},
        {"a long run that keeps its lock fresh", longRun, 1, false},
    };
    for (const Case& c : cases) {
        Scenario a;
        WriteBytes(a.dir / "X.RPT", ReportWithOwner("FIRST"));
        LockHolder h = c.holder;
        h.token = "someone-else";
        const fs::path lock = LockOf(a.dir, "X.RPT");
        WriteBytes(lock, LockText(h));
        fs::last_write_time(
            lock, fs::file_time_type::clock::now() - std::chrono::hours(c.touchedHoursAgo));
        a.Type("L").Type("x").Enter();
        ASSERT_TRUE(a.Run()) << c.what;
        if (c.stale) {
            EXPECT_EQ(a.p.report.SubjectText[1], "FIRST") << c.what;
            EXPECT_EQ(Holder(lock), a.p.guard.Me().token) << c.what;
        } else {
            EXPECT_TRUE(a.ScreenHas("X.RPT is open in another VEDO: ")) << c.what;
            EXPECT_EQ(Holder(lock), "someone-else") << c.what;
        }
    }
    // A lock file that is no lock at all holds nothing.
    Scenario a;
    WriteBytes(a.dir / "X.RPT", ReportWithOwner("FIRST"));
    WriteBytes(LockOf(a.dir, "X.RPT"), "garbage");
    a.Type("L").Type("x").Enter();
    ASSERT_TRUE(a.Run());
    EXPECT_EQ(Holder(LockOf(a.dir, "X.RPT")), a.p.guard.Me().token);
}

// Several VEDOs that find one stale lock at the same moment: one of them takes it over, the
// others are told it is held (none goes on as if the folder took no locks). Each round starts them
// together on a fresh stale lock.
TEST(SharedFolder, OneOfSeveralTakingOverAStaleLockAtOnceGetsIt) {
    const fs::path dir = MakeScratchDirectory();
    const fs::path lock = LockFileFor(dir / "X.RPT");
    LockHolder dead = NewLockHolder();
    dead.token = "a-vedo-long-gone";
    dead.machine = "far-away";
    dead.since = std::time(nullptr) - 25 * 3600;
    // A lock whose holder is gone, and a lock file that is no lock at all.
    const std::string stale[] = {LockText(dead), "garbage"};
    constexpr int kRounds = 40, kVedos = 6;
    for (int round = 0; round < 2 * kRounds; ++round) {
        WriteBytes(lock, stale[round % 2]);
        fs::last_write_time(lock, fs::file_time_type::clock::now() - std::chrono::hours(25));
        int start[2], answers[2];
        ASSERT_EQ(pipe(start), 0);
        ASSERT_EQ(pipe(answers), 0);
        std::vector<pid_t> children;
        for (int i = 0; i < kVedos; ++i) {
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                close(start[1]);
                close(answers[0]);
                const LockHolder me = NewLockHolder();
                char go;
                (void)!read(start[0], &go, 1);
                const LockResult result = TakeLock(lock, me, false).result;
                const char answer = result == LockResult::Taken  ? 'T'
                                    : result == LockResult::Held ? 'H'
                                                                 : 'U';
                (void)!write(answers[1], &answer, 1);
                _exit(0);
            }
            children.push_back(child);
        }
        close(start[0]);
        close(answers[1]);
        close(start[1]);  // all of them go
        std::string got;
        char c;
        while (read(answers[0], &c, 1) == 1) got += c;
        close(answers[0]);
        for (pid_t child : children) waitpid(child, nullptr, 0);
        ASSERT_EQ(got.size(), static_cast<std::size_t>(kVedos));
        std::sort(got.begin(), got.end());
        ASSERT_EQ(got, "HHHHHT") << "round " << round;
        fs::remove(lock);
    }
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find(".lock."), std::string::npos)
            << e.path() << " was left";
    // The breaker left by a VEDO that ended while it took a lock over holds nobody up for long.
    WriteBytes(lock, stale[0]);
    fs::last_write_time(lock, fs::file_time_type::clock::now() - std::chrono::hours(25));
    const fs::path breaker = lock.string() + ".break";
    WriteBytes(breaker, stale[0]);
    fs::last_write_time(breaker, fs::file_time_type::clock::now() - std::chrono::minutes(1));
    EXPECT_EQ(TakeLock(lock, NewLockHolder(), false).result, LockResult::Taken);
    EXPECT_FALSE(fs::exists(breaker));
    fs::remove_all(dir);
}

TEST(SharedFolder, ARunningVedoKeepsItsLockFresh) {
    Scenario a;
    RecoveryKeeping::Clock::time_point now{std::chrono::hours(1000)};
    a.p.keeping.now = [&] { return now; };
    a.io.beforeKey = [&](const Console&) { now += std::chrono::minutes(61); };
    WriteBytes(a.dir / "X.RPT", ReportWithOwner("FIRST"));
    a.Type("L").Type("x").Enter();
    ASSERT_TRUE(a.Run());
    const fs::path lock = LockOf(a.dir, "X.RPT");
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(30);
    fs::last_write_time(lock, old);
    a.Type("  ");
    ASSERT_TRUE(a.Run(kMainMenu));
    EXPECT_GT(fs::last_write_time(lock), old + std::chrono::hours(29));
    OtherVedo b(a.dir);
    EXPECT_TRUE(OtherHolder(lock, b.p.guard.Me()).has_value());
}

TEST(SharedFolder, TheLockGoesWithQuitRestartAnotherLoadAndAnotherName) {
    struct Case {
        const char* keys;
        bool xLocked;
        const char* otherLocked;
    };
    const Case cases[] = {
        {"Qy", false, nullptr},         {"RR", false, nullptr},
        {"Ldefault\r", false, nullptr},  // the default report is never locked
        {"Ly\r", false, "Y.RPT"},       {"Sz\r", false, "Z.RPT"},
        {"S\ry", true, nullptr},         // saved again under its own name
        {"Lmissing\r ", true, nullptr},  // a load that fails keeps the report and its lock
        {"Qn", true, nullptr},
    };
    for (const Case& c : cases) {
        Scenario a;
        WriteBytes(a.dir / "X.RPT", ReportWithOwner("FIRST"));
        WriteBytes(a.dir / "Y.RPT", ReportWithOwner("WHY"));
        a.Type("L").Type("x").Enter().Type(c.keys);
        a.Run();
        EXPECT_EQ(fs::exists(LockOf(a.dir, "X.RPT")), c.xLocked) << c.keys;
        EXPECT_FALSE(fs::exists(LockOf(a.dir, "DEFAULT.RPT"))) << c.keys;
        if (c.otherLocked) {
            EXPECT_EQ(Holder(LockOf(a.dir, c.otherLocked)), a.p.guard.Me().token) << c.keys;
        }
    }
}

TEST(SharedFolder, ASaveSaysWhenSomeoneElseChangedTheFile) {
    const std::string changed =
        "X.RPT was changed by someone else since you loaded it. Overwrite it?";
    const std::string exists = "X.RPT Exists.  Overwrite It? ";
    Scenario a;
    Snapshots snaps(a);
    WriteBytes(a.dir / "X.RPT", ReportWithOwner("FIRST"));
    a.Type("L").Type("x").Enter();
    ASSERT_TRUE(a.Run());
    // Unchanged: only the usual question.
    a.Type("S").Enter().Type("y");
    ASSERT_TRUE(a.Run(kMainMenu));
    EXPECT_TRUE(Saw(snaps.shots, exists));
    EXPECT_FALSE(Saw(snaps.shots, changed));

    // Written by someone else (as a VEDO elsewhere that did not see the lock would).
    WriteBytes(a.dir / "X.RPT", ReportWithOwner("SOMEONE ELSE"));
    a.p.report.SubjectText[1] = "MINE";
    snaps.shots.clear();
    a.Type("S").Enter().Type("n");
    ASSERT_TRUE(a.Run(kMainMenu));
    EXPECT_TRUE(Saw(snaps.shots, changed));  // whole, in its own box
    EXPECT_FALSE(Saw(snaps.shots, exists));
    EXPECT_EQ(OwnerIn(a.dir / "X.RPT"), "SOMEONE ELSE");
    // Asked again at the next save; y leads to the usual question.
    snaps.shots.clear();
    a.Type("S").Enter().Type("y").Type("y");
    ASSERT_TRUE(a.Run(kMainMenu));
    EXPECT_TRUE(Saw(snaps.shots, changed));
    EXPECT_TRUE(Saw(snaps.shots, exists));
    EXPECT_EQ(OwnerIn(a.dir / "X.RPT"), "MINE");
    // What it wrote is what it knows now: no question at the next save.
    snaps.shots.clear();
    a.Type("S").Enter().Type("y");
    ASSERT_TRUE(a.Run(kMainMenu));
    EXPECT_FALSE(Saw(snaps.shots, changed));
    // The same bytes written again (a new file, a new time) lost nothing.
    const std::string bytes = ReadBytes(a.dir / "X.RPT");
    fs::remove(a.dir / "X.RPT");
    WriteBytes(a.dir / "X.RPT", bytes);
    snaps.shots.clear();
    a.Type("S").Enter().Type("y");
    ASSERT_TRUE(a.Run(kMainMenu));
    EXPECT_FALSE(Saw(snaps.shots, changed));
    EXPECT_TRUE(Saw(snaps.shots, exists));
}

TEST(SharedFolder, TheLongestChangedQuestionStaysOnTheScreen) {
    const std::string changed =
        "SMITHSON.RPT was changed by someone else since you loaded it. Overwrite it?";
    Scenario a;
    Snapshots snaps(a);
    WriteBytes(a.dir / "SMITHSON.RPT", ReportWithOwner("FIRST"));
    a.Type("L").Type("smithson").Enter();
    ASSERT_TRUE(a.Run());
    WriteBytes(a.dir / "SMITHSON.RPT", ReportWithOwner("SOMEONE ELSE"));
    a.Type("S").Enter();
    ASSERT_TRUE(a.Run(kMainMenu));
    // Too wide to stand centred: the box moves left so that it and its shadow fit 80 columns.
    const Console& box = snaps.shots.back();
    EXPECT_EQ(box.RowText(12, 3, static_cast<int>(changed.size())), changed);
    EXPECT_EQ(box.RowText(11, 1, 1), std::string(1, '\xDF'));
    // The shadow on the same rows, nothing run over into the next row or left beside the box.
    for (int row : {12, 13}) {
        EXPECT_EQ(box.CellBackground(row, 79), 7) << row;
        EXPECT_EQ(box.CellBackground(row, 80), 0) << row;
    }
    EXPECT_EQ(box.CellBackground(14, 1), snaps.shots.front().CellBackground(14, 1));
    EXPECT_EQ(box.CellBackground(14, 2), 0);
    EXPECT_EQ(box.CellBackground(14, 80), 0);
}

// K deletes the report's lock with the report, whoever held it: this run (which then holds none),
// another VEDO the user was told of, or one that is gone. A link's lock is its target's.
TEST(SharedFolder, TheKillRemovesTheDeletedReportsLock) {
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    waitpid(gone, nullptr, 0);
    enum Holding { Here, Elsewhere, Stale, None };
    for (const Holding holding : {Here, Elsewhere, Stale, None}) {
        Scenario a;
        WriteBytes(a.dir / "X.RPT", ReportWithOwner("FIRST"));
        const fs::path lock = LockOf(a.dir, "X.RPT");
        OtherVedo b(a.dir);
        std::string keys = "KX.RPT\rK";
        if (holding == Here) {
            a.Type("L").Type("x").Enter();
            ASSERT_TRUE(a.Run());
        } else if (holding == Elsewhere) {
            b.Type("L").Type("x").Enter();
            ASSERT_TRUE(b.Run());
            keys += "y";  // "Y deletes it all the same"
        } else if (holding == Stale) {
            LockHolder h = NewLockHolder();
            h.pid = gone;
            WriteBytes(lock, LockText(h));
        }
        ASSERT_EQ(fs::exists(lock), holding != None) << holding;
        a.Type(keys).Type(" ");
        ASSERT_TRUE(a.Run(kMainMenu)) << holding;
        EXPECT_FALSE(fs::exists(a.dir / "X.RPT")) << holding;
        EXPECT_FALSE(fs::exists(lock)) << holding;
        EXPECT_TRUE(a.p.guard.heldLock.empty()) << holding;
        // Nothing else of the locks' is left in the folder.
        for (const auto& entry : fs::directory_iterator(a.dir))
            EXPECT_EQ(entry.path().filename().string().find(".lock"), std::string::npos)
                << holding << " " << entry.path();
    }
    // Through a link: the lock of the file it points to.
    Scenario a;
    const fs::path real = a.dir / "real";
    fs::create_directory(real);
    WriteBytes(real / "X.RPT", ReportWithOwner("FIRST"));
    fs::create_symlink(real / "X.RPT", a.dir / "L.RPT");
    OtherVedo b(a.dir);
    b.Type("L").Type("l").Enter();
    ASSERT_TRUE(b.Run());
    ASSERT_TRUE(fs::exists(LockOf(real, "X.RPT")));
    a.Type("KL.RPT\rKy ");
    ASSERT_TRUE(a.Run(kMainMenu));
    EXPECT_FALSE(fs::exists(a.dir / "L.RPT"));
    EXPECT_FALSE(fs::exists(LockOf(real, "X.RPT")));
}

// A report in a folder where no lock file can be written is loaded all the same, and the user is
// told that it is open without a lock, so another VEDO will not know. Root writes anywhere, so
// the load runs as another user.
TEST(SharedFolder, ALoadFromAFolderThatCannotBeWrittenSaysItIsOpenWithoutALock) {
    const std::string result = InChild([] {
        Scenario s;
        const fs::path data = s.dir / "ro";
        fs::create_directory(data);
        WriteBytes(data / "X.RPT", ReportWithOwner("FIRST"));
        WriteBytes(data / "DEFAULT.RPT", WriteReportText(Report{}));
        WriteBytes(s.dir / "setup.dat", "\r\nro\\\r\n");
        fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec |
                                  fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
        if (::geteuid() == 0 && (::setegid(65534) != 0 || ::seteuid(65534) != 0))
            return std::string("skip: cannot take another user");
        Snapshots snaps(s);
        s.Type("L").Type("x").Enter().Type(" ");
        const bool ran = s.Run();
        std::string out;
        if (!ran) out += "the program ended\n";
        if (s.p.report.SubjectText[1] != "FIRST") out += "not loaded\n";
        if (!Saw(snaps.shots, "X.RPT opened without a lock: the folder cannot be written"))
            out += "not told\n";
        if (!s.p.guard.heldLock.empty()) out += "holds a lock\n";
        if (!s.ScreenHas("M A I N   M E N U")) out += "not at the main menu\n";
        return out;
    });
    if (result.rfind("skip:", 0) == 0) GTEST_SKIP() << result;
    EXPECT_EQ(result, "");
    // The words, for either reason, fit their box.
    for (const auto why : {LockClaim::Without::Unwritable, LockClaim::Without::NoLockFiles}) {
        EXPECT_LE(OpenedWithoutLockText("SMITHSON.RPT", why).size(), 69u);
        EXPECT_EQ(OpenedWithoutLockText("X.RPT", why).rfind("X.RPT opened without a lock: ", 0),
                  0u);
    }
    EXPECT_EQ(OpenedWithoutLockText("X.RPT", LockClaim::Without::Nothing), "");
}

TEST(SharedFolder, LockFilesNeverShowInTheListings) {
    for (const char* name : {"X.RPT", "RECOV001.RPT", "x.rpt", "DEFAULT.RPT"}) {
        const std::string lock = LockFileFor(fs::path("/r") / name).filename().string();
        for (const char* pattern : {"*.rpt", "*.RPT", "RECOV???.RPT", "*.*RPT"})
            EXPECT_FALSE(WildcardMatch(pattern, lock)) << pattern << " " << lock;
    }
    Scenario a;
    WriteBytes(a.dir / "X.RPT", ReportWithOwner("FIRST"));
    a.Type("L").Type("x").Enter();
    ASSERT_TRUE(a.Run());
    ASSERT_TRUE(fs::exists(LockOf(a.dir, "X.RPT")));
    a.Type("L?");
    ASSERT_TRUE(a.Run(kMainMenu));
    EXPECT_TRUE(a.ScreenHas("X.RPT"));
    EXPECT_FALSE(a.ScreenHas("lock"));
    a.Esc().Type("K?");
    ASSERT_TRUE(a.Run(kMainMenu));
    EXPECT_TRUE(a.ScreenHas("X.RPT"));
    EXPECT_FALSE(a.ScreenHas("lock"));
}

}  // namespace vedo::test
