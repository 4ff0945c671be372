// Report files that are not what they seem: names with accented letters in any spelling, names
// that lead out of the data path, FIFOs, devices and runaway files under a report's name, links
// where the program writes, a load that fails half-way, and a save that a power cut could undo.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <sstream>
#include <vector>

#include "commands/report_file.h"
#include "console/cp437.h"
#include "report/name.h"
#include "report/report_format.h"
#include "tests/support/harness.h"
#include "tests/support/in_child.h"
#include "tests/support/report_samples.h"

// Every fsync and rename of the test program, so that a test can see in what order a save puts
// its file and its directory on the disk. Both go straight to the kernel.
namespace vedo::test::disk_calls {
struct Call {
    bool rename;     // else an fsync
    bool directory;  // an fsync of a directory
    dev_t dev;       // the directory renamed into, or the file or directory synced
    ino_t ino;
};
bool recording = false;
std::vector<Call> calls;
}  // namespace vedo::test::disk_calls

extern "C" int fsync(int fd) {
    using namespace vedo::test::disk_calls;
    if (recording) {
        struct stat st {};
        if (::fstat(fd, &st) == 0)
            calls.push_back({false, S_ISDIR(st.st_mode), st.st_dev, st.st_ino});
    }
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

extern "C" int rename(const char* from, const char* to) {
    using namespace vedo::test::disk_calls;
    const int result = static_cast<int>(::syscall(SYS_renameat, AT_FDCWD, from, AT_FDCWD, to));
    if (recording && result == 0) {
        const std::filesystem::path dir = std::filesystem::path(to).parent_path();
        struct stat st {};
        if (::stat(dir.empty() ? "." : dir.c_str(), &st) == 0)
            calls.push_back({true, true, st.st_dev, st.st_ino});
    }
    return result;
}

namespace vedo::test {

namespace {

namespace fs = std::filesystem;

// A program that waits for ever fails the test instead of hanging it.
std::string WithoutHanging(const std::function<std::string()>& body) {
    return InChild(body, 20);
}

std::vector<std::string> Entries(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The report as the start-up leaves it, for a failed load to be compared with.
Report StartedReport() {
    Scenario t;
    t.Run();
    return t.p.report;
}

}  // namespace

TEST(FileNames, HostNamesAndCodePage437) {
    // What a name on the disk shows as: UTF-8, or a byte of a name written raw.
    struct Case {
        const char* host;
        const char* shown;
    };
    for (const Case& c : {Case{"CAF\xC3\xA9.RPT", "CAF\x82.RPT"},  // UTF-8 é
                          Case{"CAF\x82.RPT", "CAF\x82.RPT"},      // written raw in code page 437
                          Case{"O\xD6.RPT", "O\x99.RPT"},          // Latin-1 Ö keeps its dot
                          Case{"\xC3\x96\xC3\x84.rpt", "\x99\x8E.rpt"},
                          Case{"x\xE2\x82\xAC.rpt", "x?.rpt"},   // the euro sign is not in the page
                          Case{"\xE2\x94\x80.RPT", "\xC4.RPT"},  // a line of the page
                          Case{"a\xC3.RPT", "a?.RPT"}})  // a UTF-8 lead cut off keeps the dot
        EXPECT_EQ(Cp437FromHostName(c.host), c.shown) << c.host;
    EXPECT_EQ(HostNameFromCp437("CAF\x82.RPT"), "CAF\xC3\xA9.RPT");
    EXPECT_EQ(HostNameFromCp437("SMITH-1.RPT"), "SMITH-1.RPT");
    for (int b = 127; b < 256; ++b) {
        const std::string name(1, static_cast<char>(b));
        EXPECT_EQ(Cp437FromHostName(HostNameFromCp437(name)), name) << b;
    }
    EXPECT_EQ(HostNameFromCp437("\x7F.RPT"), "\xE2\x8C\x82.RPT");  // ⌂, never a raw DEL
    // Capitals and small letters of the page fold together, and only they.
    const std::vector<std::pair<char32_t, char32_t>> pairs = {
        {U'A', U'a'},  {0xC9, 0xE9},   {0xD6, 0xF6},   {0xC7, 0xE7},  {0xD1, 0xF1},
        {0x178, 0xFF}, {0x3A3, 0x3C3}, {0x3C2, 0x3C3}, {0x393, 0x3B3}};
    for (const auto& [upper, lower] : pairs)
        EXPECT_EQ(FoldCase(upper), FoldCase(lower)) << static_cast<unsigned>(upper);
    for (char32_t c : {char32_t(0xD7), char32_t(0xF7), char32_t(0xDF), char32_t(U'1')})
        EXPECT_EQ(FoldCase(c), c);
}

TEST(FileNames, AccentedNamesAreUtf8OnTheDiskAndListedWhole) {
    Scenario s;
    WriteBytes(s.dir / "O\xD6.RPT", "x");  // a name written raw in Latin-1
    WriteBytes(s.dir /
                   "\xC3\x9C"
                   "BER.rpt",
               "x");  // made in a shell: ÜBER.rpt
    Snapshots snaps(s);
    s.Type("S").Type("caf\x82").Enter();  // café typed
    s.Type("S").Type("?").Esc();
    ASSERT_TRUE(s.Run());
    EXPECT_EQ(s.p.CurrentFileName, "CAF\x82.RPT");
    EXPECT_TRUE(fs::exists(s.dir / "CAF\xC3\xA9.RPT"));
    EXPECT_FALSE(fs::exists(s.dir / "CAF\x82.RPT"));
    const Console& listing = snaps.shots[snaps.shots.size() - 2];  // before the Esc
    EXPECT_EQ(listing.RowText(5, 1, 64),
              "CAF\x82.RPT        DEFAULT.RPT     O\x99.RPT          \x9A"
              "BER.rpt        ");
}

// "⌂" is typed into a name like any character, and stands on the disk in UTF-8; a character the
// code page lacks is refused with the tone, as the first key of the name or in the rest of it.
TEST(FileNames, TheHouseGlyphIsTypedLikeAnyCharacterWhatTheCodePageLacksIsRefused) {
    Scenario s;
    Snapshots snaps(s);
    s.Type("S").Ext(keys::NotInCodePage).Type("\x7F").Ext(keys::NotInCodePage).Type("HOME");
    s.Enter();
    s.Type("S").Type("?").Esc();
    ASSERT_TRUE(s.Run());
    EXPECT_EQ(s.TonesOf(tone::Refused), 2);
    EXPECT_EQ(s.p.CurrentFileName, "\x7FHOME.RPT");
    EXPECT_TRUE(fs::exists(s.dir / "\xE2\x8C\x82HOME.RPT"));
    const Console& listing = snaps.shots[snaps.shots.size() - 2];  // before the Esc
    EXPECT_EQ(listing.RowText(5, 1, 25), "DEFAULT.RPT     \x7FHOME.RPT");
    Scenario t;  // and found again by the same name
    WriteBytes(t.dir / "\xE2\x8C\x82HOME.RPT", ReadBytes(s.dir / "\xE2\x8C\x82HOME.RPT"));
    t.Type("L").Type("\x7Fhome").Enter();
    ASSERT_TRUE(t.Run());
    EXPECT_EQ(t.p.CurrentFileName, "\x7FHOME.RPT");
    EXPECT_EQ(t.p.SavedFlag, 1);
}

TEST(FileNames, AccentedNamesAreFoundWhateverTheirCaseAndSpelling) {
    struct Case {
        const char* onDisk;
        const char* typed;  // code page 437, as the keyboard gives it
        const char* what;
    };
    for (const Case& c : {
             Case{"Caf\xC3\xA9.rpt", "caf\x82", "made in a shell and typed"},
             Case{"CAF\x82.RPT", "caf\x82", "written raw by an earlier version"},
             Case{"caf\x82.rpt", "CAF\x90", "written raw and typed with a capital"},
             Case{"CAF\xC3\x89.RPT", "caf\x82", "a capital on the disk and a small letter typed"},
             Case{"caf\xC3\xA9.rpt", "CAF\x90", "a small letter on the disk and a capital typed"},
             Case{"O\xD6.RPT", "o\x94", "a Latin-1 capital and a small letter typed"},
         }) {
        Scenario s;
        Report file;
        file.SubjectText[1] = c.what;
        WriteBytes(s.dir / c.onDisk, WriteReportText(file));
        s.Type("L").Type(c.typed).Enter();
        ASSERT_TRUE(s.Run());
        EXPECT_EQ(s.p.report.SubjectText[1], c.what) << c.what;
        // A save goes back into the file that was found, under its own spelling.
        Scenario t;
        WriteBytes(t.dir / c.onDisk, "old");
        t.Type("S").Type(c.typed).Enter().Type("y");
        ASSERT_TRUE(t.Run());
        EXPECT_EQ(ReadBytes(t.dir / c.onDisk), WriteReportText(t.p.report)) << c.what;
        EXPECT_EQ(Entries(t.dir).size(), Entries(s.dir).size()) << c.what;
    }
    // The kill finds them the same way.
    Scenario k;
    WriteBytes(k.dir / "Caf\xC3\xA9.rpt", "x");
    k.Type("K").Type("caf\x82.rpt").Enter().Type("k").Type("x");
    ASSERT_TRUE(k.Run());
    EXPECT_FALSE(fs::exists(k.dir / "Caf\xC3\xA9.rpt"));
}

TEST(ReportNames, SaveAndLoadRefuseNamesWithDirectoriesAsTheKillDoes) {
    const fs::path outside = MakeScratchDirectory();
    fs::create_directories(outside / "one" / "two" / "three");
    const std::string deep = (outside / "one" / "two" / "three" / "evil").string();
    for (const bool save : {true, false}) {
        for (const std::string& typed : {std::string("../evil"), std::string("..\\evil"), deep,
                                         std::string("c:evil"), std::string("sub/evil")}) {
            Scenario s;
            fs::create_directory(s.dir / "sub");
            WriteBytes(s.dir / "sub" / "EVIL.RPT", WriteReportText(FullReport()));
            const std::vector<std::string> before = Entries(s.dir);
            s.Type("C").F(10).Type(save ? "S" : "L").Type(typed).Enter().Type("y");
            ASSERT_TRUE(s.Run());
            const std::string message =
                save ? "Error # 64 In Line  305" : "Error # 64 In Line  315";
            EXPECT_TRUE(s.ScreenHas(message)) << typed << "\n" << s.Screen();
            EXPECT_EQ(s.p.CurrentFileName, "DEFAULT.RPT") << typed;
            EXPECT_EQ(s.p.SavedFlag, 0) << typed;
            EXPECT_EQ(s.p.report.SubjectText[1], "") << typed;  // nothing loaded
            EXPECT_EQ(Entries(s.dir), before) << typed;
            EXPECT_FALSE(fs::exists(s.dir.parent_path() / "EVIL.RPT")) << typed;
            EXPECT_EQ(Entries(outside / "one" / "two" / "three").size(), 0u) << typed;
            EXPECT_EQ(Entries(outside / "one").size(), 1u) << typed;
        }
    }
    fs::remove_all(outside);
}

TEST(UnsafeFiles, FifosDevicesAndHugeFilesAreRefusedNotWaitedOn) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;  // puts the thing at the path
    };
    const std::vector<Case> things = {
        {"a FIFO", [](const fs::path& at) { ::mkfifo(at.c_str(), 0644); }},
        {"a link to /dev/zero", [](const fs::path& at) { fs::create_symlink("/dev/zero", at); }},
        {"a file of 5 MB",
         [](const fs::path& at) { WriteBytes(at, std::string(5 * 1024 * 1024, ' ')); }},
    };
    for (const Case& thing : things) {
        // L of that name: refused as a bad file name; the report, its name and state stay.
        EXPECT_EQ(WithoutHanging([&] {
                      std::ostringstream out;
                      Scenario s;
                      const Report before = StartedReport();
                      thing.make(s.dir / "ODD.RPT");
                      s.Type("L").Type("odd").Enter().Type("x");
                      if (!s.Run()) out << "the program ended\n";
                      if (!s.ScreenHas("Error # 64 In Line  317"))
                          out << "no refusal\n" << s.Screen();
                      if (s.p.CurrentFileName != "DEFAULT.RPT") out << "renamed\n";
                      if (!(s.p.report == before)) out << "the report changed\n";
                      return out.str();
                  }),
                  "")
            << thing.what;
        // The same under the names start-up reads.
        EXPECT_EQ(WithoutHanging([&] {
                      std::ostringstream out;
                      Scenario s;
                      fs::remove(s.dir / "DEFAULT.RPT");
                      thing.make(s.dir / "DEFAULT.RPT");
                      s.Type("x");
                      if (!s.Run()) out << "the program ended\n";
                      if (!s.ScreenHas("Error # 64 In Line  117"))
                          out << "DEFAULT.RPT not refused\n";
                      return out.str();
                  }),
                  "")
            << thing.what;
        EXPECT_EQ(WithoutHanging([&] {
                      std::ostringstream out;
                      Scenario s;
                      fs::remove(s.dir / "setup.dat");
                      thing.make(s.dir / "setup.dat");
                      s.Type("x");
                      if (!s.Run()) out << "the program ended\n";
                      if (!s.ScreenHas("Error # 64 In Line  112")) out << "setup.dat not refused\n";
                      return out.str();
                  }),
                  "")
            << thing.what;
        EXPECT_EQ(WithoutHanging([&] {
                      Scenario s;
                      fs::remove(s.dir / "vedo.def");
                      thing.make(s.dir / "vedo.def");
                      try {
                          s.Run();
                      } catch (const StartupFailure& e) {
                          return std::string(e.what()).find("(error 64)") == std::string::npos
                                     ? std::string("wrong message: ") + e.what()
                                     : std::string();
                      }
                      return std::string("the program started");
                  }),
                  "")
            << thing.what;
    }
    // The print settings are read the same careful way: a FIFO there holds up no print run.
    EXPECT_EQ(WithoutHanging([&] {
                  Scenario s;
                  ::mkfifo((s.dir / "printer.dat").c_str(), 0644);
                  s.p.printerSink = nullptr;
                  ::setenv("VEDO_PRINTER", (s.dir / "out.txt").c_str(), 1);
                  s.Type("P").Type("L").Type("M");
                  const bool ran = s.Run();
                  return ran ? std::string() : std::string("the program ended");
              }),
              "");
}

TEST(UnsafeFiles, ASaveReplacesOnlyAFile) {
    // A FIFO under the report's name, or at the end of its link, is no report: refused with the
    // message of a bad file name, and left as it was.
    for (const bool throughALink : {false, true}) {
        Scenario s;
        const fs::path fifo = throughALink ? s.dir / "elsewhere.fifo" : s.dir / "PIPED.RPT";
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
        if (throughALink) fs::create_symlink(fifo, s.dir / "PIPED.RPT");
        s.Type("C").F(10).Type("S").Type("piped").Enter().Type("y").Type("!");
        ASSERT_TRUE(s.Run());
        EXPECT_TRUE(s.ScreenHas("Error # 64 In Line  306")) << s.Screen();
        EXPECT_TRUE(fs::is_fifo(fifo)) << throughALink;
        EXPECT_EQ(s.p.SavedFlag, 0);
    }
}

TEST(UnsafeFiles, HelpPageNeverWritesThroughWhatStandsAtItsName) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& dir)> make;
    };
    const std::vector<Case> cases = {
        {"a link to a file",
         [](const fs::path& dir) { fs::create_symlink(dir / "victim", dir / "HELP0.TMP"); }},
        {"a link to no file yet",
         [](const fs::path& dir) {
             fs::remove(dir / "victim");
             fs::create_symlink(dir / "victim", dir / "HELP0.TMP");
         }},
        {"a second name of a file",
         [](const fs::path& dir) { fs::create_hard_link(dir / "victim", dir / "HELP0.TMP"); }},
        {"a FIFO", [](const fs::path& dir) { ::mkfifo((dir / "HELP0.TMP").c_str(), 0644); }},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WithoutHanging([&] {
                      std::ostringstream out;
                      Scenario s;
                      WriteBytes(s.dir / "victim", "keep me");
                      c.make(s.dir);
                      const bool victimThere = fs::exists(s.dir / "victim");
                      s.Type("C").F(1).Esc();
                      if (!s.Run()) out << "the program ended\n";
                      if (victimThere ? ReadBytes(s.dir / "victim") != "keep me"
                                      : fs::exists(s.dir / "victim"))
                          out << "the victim was written\n";
                      // Whatever stood there was replaced by the program's own file, which
                      // is gone again once read back.
                      std::error_code ec;
                      if (fs::exists(fs::symlink_status(s.dir / "HELP0.TMP", ec)))
                          out << "HELP0.TMP is left behind\n";
                      return out.str();
                  }),
                  "")
            << c.what;
    }
}

TEST(SaveThroughALink, WritesTheTargetBesideItAndNamesItInTheQuestion) {
    for (const int depth : {1, 6}) {
        Scenario s;
        fs::path elsewhere = s.dir;
        for (int i = 0; i < depth; ++i) elsewhere /= "shared-reports";
        fs::create_directories(elsewhere);
        WriteBytes(elsewhere / "REAL.RPT", "old");
        fs::create_symlink(elsewhere / "REAL.RPT", s.dir / "LINKED.RPT");
        std::string asked;
        s.io.beforeKey = [&](const Console&) {
            if (s.p.ui.MessageText.find("Overwrite") != std::string::npos)
                asked = s.p.ui.MessageText;
        };
        s.Type("S").Type("linked").Enter().Type("y");
        ASSERT_TRUE(s.Run());
        // The real target is named; a long one keeps its end, and the box stays on the screen.
        const std::string whole = "LINKED.RPT -> " +
                                  fs::canonical(elsewhere / "REAL.RPT").string() +
                                  " Exists.  Overwrite It? ";
        if (whole.size() <= 74) {
            EXPECT_EQ(asked, whole);
        } else {
            EXPECT_EQ(asked.size(), 74u) << asked;
            EXPECT_EQ(asked.rfind("LINKED.RPT -> ...", 0), 0u) << asked;
            EXPECT_EQ(whole.substr(whole.size() - 57), asked.substr(asked.size() - 57)) << asked;
        }
        EXPECT_TRUE(fs::is_symlink(s.dir / "LINKED.RPT"));
        EXPECT_EQ(ReadBytes(elsewhere / "REAL.RPT"), WriteReportText(s.p.report));
        // Beside the real file only the lock of the report now in memory, nothing left over.
        EXPECT_EQ(Entries(elsewhere), (std::vector<std::string>{".REAL.RPT.lock", "REAL.RPT"}));
        EXPECT_EQ(s.p.SavedFlag, 1);
    }
}

TEST(FailedLoad, LeavesTheReportItsNameAndItsSavedStateAsTheyWere) {
    struct Case {
        const char* what;
        const char* typed;
        std::function<void(const fs::path& dir)> make;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"a file cut short", "trunc",
         [](const fs::path& dir) {
             std::string text = WriteReportText(FullReport());
             text.resize(text.size() / 2);
             WriteBytes(dir / "TRUNC.RPT", text);
         },
         "Error # 62 In Line  317"},
        {"no file", "nobody", [](const fs::path&) {}, "File Not Found"},
        {"a FIFO", "fifo", [](const fs::path& dir) { ::mkfifo((dir / "FIFO.RPT").c_str(), 0644); },
         "Error # 64 In Line  317"},
    };
    for (const bool changedSince : {false, true}) {
        for (const Case& c : cases) {
            Scenario s;
            Report other = FullReport();
            other.SubjectText[1] = "the other report";
            WriteBytes(s.dir / "OTHER.RPT", WriteReportText(other));
            c.make(s.dir);
            s.Type("L").Type("other").Enter();
            if (changedSince) s.Type("C").F(10);  // the selector clears SavedFlag
            ASSERT_TRUE(s.Run());
            const Report loaded = s.p.report;
            s.Type("L").Type(c.typed).Enter().Type("x");
            ASSERT_TRUE(s.Run(Destination::To(Place::MainMenu)));
            EXPECT_TRUE(s.ScreenHas(c.message) || s.p.ui.MessageText == c.message) << c.what;
            EXPECT_TRUE(s.p.report == loaded) << c.what;
            EXPECT_EQ(s.p.report.SubjectText[1], "the other report") << c.what;
            EXPECT_EQ(s.p.CurrentFileName, "OTHER.RPT") << c.what;
            // The load leaves SavedFlag as it was. After a failure reported by number the handler
            // goes on at the section selector, which clears it, as after any failure.
            const bool byNumber = c.message[0] == 'E';
            EXPECT_EQ(s.p.SavedFlag, changedSince || byNumber ? 0 : 1) << c.what;
            s.p.SavedFlag = changedSince ? 0 : 1;
            EXPECT_THROW(LoadReportFile(s.p, std::string(c.typed) == "nobody" ? "NOBODY.RPT"
                                             : std::string(c.typed) == "fifo" ? "FIFO.RPT"
                                                                              : "TRUNC.RPT"),
                         PlatformError);
            EXPECT_TRUE(s.p.report == loaded) << c.what;
            EXPECT_EQ(s.p.CurrentFileName, "OTHER.RPT") << c.what;
            EXPECT_EQ(s.p.SavedFlag, changedSince ? 0 : 1) << c.what;
        }
    }
    // The save that follows offers the report's own name, and the cut file stays as it is.
    Scenario s;
    WriteBytes(s.dir / "OTHER.RPT", WriteReportText(FullReport()));
    std::string cut = WriteReportText(Report{});
    cut.resize(cut.size() / 3);
    WriteBytes(s.dir / "TRUNC.RPT", cut);
    s.Type("L").Type("other").Enter().Type("L").Type("trunc").Enter().Type("x");
    s.Enter().Type("S").Enter().Type("y");  // the selector offers Z: Enter, the main menu
    ASSERT_TRUE(s.Run());
    EXPECT_EQ(ReadBytes(s.dir / "TRUNC.RPT"), cut);
    EXPECT_EQ(ReadBytes(s.dir / "OTHER.RPT"), WriteReportText(s.p.report));
}

TEST(Durability, ASaveSyncsItsDirectoryAfterTheRename) {
    Scenario s;
    s.Type("S").Type("smith").Enter();
    struct stat dir {};
    ASSERT_EQ(::stat(s.dir.c_str(), &dir), 0);
    disk_calls::calls.clear();
    disk_calls::recording = true;
    const bool ran = s.Run();
    disk_calls::recording = false;
    ASSERT_TRUE(ran);
    ASSERT_TRUE(fs::exists(s.dir / "SMITH.RPT"));
    bool renamed = false, syncedAfter = false;
    for (const disk_calls::Call& c : disk_calls::calls) {
        const bool here = c.dev == dir.st_dev && c.ino == dir.st_ino;
        if (c.rename && here)
            renamed = true, syncedAfter = false;
        else if (!c.rename && c.directory && here && renamed)
            syncedAfter = true;
    }
    EXPECT_TRUE(renamed);
    EXPECT_TRUE(syncedAfter) << "the directory was not synced after the report's rename";
}

}  // namespace vedo::test
