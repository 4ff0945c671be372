// Real faults under the save and load commands: a full file system, a read-only one, a read-only
// file, a missing directory, a file that ends in the middle of a block. After each the old file is
// as it was and the program is where the general error handler says.
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <sstream>

#include "core/number_text.h"
#include "report/report_format.h"
#include "tests/support/harness.h"
#include "tests/support/in_child.h"
#include "tests/support/report_samples.h"
#include "tests/support/small_disk.h"

namespace vedo::test {

namespace {

namespace fs = std::filesystem;

struct Checks {
    std::ostringstream out;
    void operator()(bool ok, const std::string& what) {
        if (!ok) out << what << "\n";
    }
    std::string str() const { return out.str(); }
};

// A report too big for the small disk: long site texts.
Report BigReport() {
    Report r = FullReport();
    for (std::size_t i = 1; i <= 26; ++i)
        r.SiteText[i] = std::string(900, static_cast<char>('a' + i % 26));
    r.PropertyRightsCode = 1;
    return r;
}

// The keys that save over SMITH.RPT with the selector entered first (so SavedFlag is 0).
void SaveOverSmith(Scenario& s) {
    s.Type("C").F(10).Type("S").Type("smith").Enter().Type("y").Type("x");
}

void ExpectEndsAtTheSelectorOfferingZ(Checks& check, Scenario& s, const std::string& message) {
    check(s.ScreenHas(message), "no \"" + message + "\" on the screen:\n" + s.Screen());
    check(s.At(12, 30, 1) == "Z", "the selector does not offer Z");
}

}  // namespace

TEST(ReportFaults, FullFileSystemLeavesTheOldFileAndSavedFlag) {
    SkipOr(InChild([] {
        Checks check;
        Scenario s;
        const fs::path disk = s.dir / "disk";
        fs::create_directory(disk);
        if (std::string why = MountSmallDisk(disk, "size=256k"); !why.empty()) return why;
        const std::string old = WriteReportText(FullReport());
        WriteBytes(disk / "SMITH.RPT", old);
        WriteBytes(disk / "DEFAULT.RPT", WriteReportText(BigReport()));
        WriteBytes(s.dir / "setup.dat", "\r\ndisk\\\r\n");
        // Fill the disk to its last byte.
        {
            const int fd = ::open((disk / "filler").c_str(), O_WRONLY | O_CREAT, 0644);
            const std::string block(4096, 'f');
            while (::write(fd, block.data(), block.size()) > 0) {
            }
            while (::write(fd, block.data(), 1) > 0) {
            }
            ::close(fd);
        }
        SaveOverSmith(s);
        check(s.Run(), "the program ended");
        check(ReadBytes(disk / "SMITH.RPT") == old, "the old file changed");
        for (const auto& e : fs::directory_iterator(disk))
            check(e.path().filename().string()[0] != '.', "left behind: " + e.path().string());
        check(s.p.SavedFlag == 0, "SavedFlag was set");
        ExpectEndsAtTheSelectorOfferingZ(check, s, "Error # 61 In Line  306");
        ::umount(disk.c_str());
        return check.str();
    }));
}

TEST(ReportFaults, ReadOnlyFileSystemAndReadOnlyFileAreNotReplaced) {
    SkipOr(InChild([] {
        Checks check;
        Scenario s;
        const fs::path disk = s.dir / "disk";
        fs::create_directory(disk);
        if (std::string why = MountSmallDisk(disk, "size=64k"); !why.empty()) return why;
        const std::string old = "the old report";
        WriteBytes(disk / "SMITH.RPT", old);
        WriteBytes(disk / "DEFAULT.RPT", WriteReportText(Report{}));
        WriteBytes(s.dir / "setup.dat", "\r\ndisk\\\r\n");
        if (::mount(nullptr, disk.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            return std::string("skip: no read-only remount");
        SaveOverSmith(s);
        check(s.Run(), "the program ended");
        check(ReadBytes(disk / "SMITH.RPT") == old, "the old file changed");
        check(s.p.SavedFlag == 0, "SavedFlag was set");
        ExpectEndsAtTheSelectorOfferingZ(check, s, "Error # 70 In Line  306");
        ::umount(disk.c_str());
        return check.str();
    }));
    // A read-only file in a writable directory: refused, though a rename could replace it. Root
    // may write anything, so the save runs as another user.
    SkipOr(InChild([] {
        Checks check;
        Scenario s;
        const fs::path data = s.dir / "data";
        fs::create_directory(data);
        WriteBytes(data / "SMITH.RPT", "protected");
        WriteBytes(data / "DEFAULT.RPT", WriteReportText(Report{}));
        fs::permissions(data / "SMITH.RPT",
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        WriteBytes(s.dir / "setup.dat", "\r\ndata\\\r\n");
        if (::geteuid() == 0) {
            if (::chown(data.c_str(), 65534, 65534) != 0 || ::setegid(65534) != 0 ||
                ::seteuid(65534) != 0)
                return std::string("skip: cannot take another user");
        }
        SaveOverSmith(s);
        check(s.Run(), "the program ended");
        if (::getuid() == 0 && (::seteuid(0) != 0 || ::setegid(0) != 0))
            return std::string("cannot become root again");
        check(ReadBytes(data / "SMITH.RPT") == "protected", "the read-only file was replaced");
        ExpectEndsAtTheSelectorOfferingZ(check, s, "Error # 70 In Line  306");
        return check.str();
    }));
}

TEST(ReportFaults, MissingDirectoryIsPathNotFoundAndATypedOneIsRefused) {
    struct Case {
        const char* dataPath;
        const char* typed;
        const char* message;
    };
    // A typed name is a file in the data path: one with a directory in it is a bad file name.
    for (const Case& c : {Case{"NOWHERE\\", "smith", "Error # 76 In Line  306"},
                          Case{"", "nowhere\\smith", "Error # 64 In Line  305"},
                          Case{"", "nowhere/smith", "Error # 64 In Line  305"}}) {
        Scenario s;
        if (*c.dataPath) {
            WriteBytes(s.dir / "setup.dat", std::string("\r\n") + c.dataPath + "\r\n");
            s.Type("x").Enter();  // the default report is not there either: Z, the main menu
        }
        s.Type("C").F(10).Type("S").Type(c.typed).Enter().Type("x");
        ASSERT_TRUE(s.Run());
        Checks check;
        check(!fs::exists(s.dir / "nowhere") && !fs::exists(s.dir / "NOWHERE"),
              "a directory appeared");
        check(s.p.SavedFlag == 0, "SavedFlag was set");
        ExpectEndsAtTheSelectorOfferingZ(check, s, c.message);
        EXPECT_EQ(check.str(), "") << c.typed;
    }
}

TEST(ReportFaults, FileEndingInTheMiddleOfABlockLeavesTheReportAndTheFile) {
    Scenario s;
    Report other = FullReport();
    other.SubjectText[1] = "the other report";
    WriteBytes(s.dir / "OTHER.RPT", WriteReportText(other));
    Report file = FullReport();
    std::string text = WriteReportText(file);
    // Cut in block 8, in the middle of its fifth line.
    std::size_t cut = 0;
    for (int line = 0; line < 117; ++line) cut = text.find("\r\n", cut) + 2;
    cut += 4;
    text.resize(cut);
    WriteBytes(s.dir / "CUT.RPT", text);
    s.Type("L").Type("other").Enter();
    s.Type("C").F(10).Type("L").Type("cut").Enter().Type("x");
    Report loaded;
    s.io.beforeKey = [&](const Console&) {
        if (s.p.CurrentFileName == "OTHER.RPT" && s.p.SavedFlag == 1) loaded = s.p.report;
    };
    ASSERT_TRUE(s.Run());
    EXPECT_EQ(ReadBytes(s.dir / "CUT.RPT"), text);
    // Nothing of the cut file came in: the report, its name and its saved state are OTHER's.
    EXPECT_TRUE(s.p.report == loaded);
    EXPECT_EQ(s.p.report.SubjectText[1], "the other report");
    EXPECT_EQ(s.p.SavedFlag, 0);  // as the selector left it
    EXPECT_EQ(s.p.CurrentFileName, "OTHER.RPT");
    Checks check;
    ExpectEndsAtTheSelectorOfferingZ(check, s, "Error # 62 In Line  317");
    EXPECT_EQ(check.str(), "");
}

TEST(ReportFaults, MissingReportIsFileNotFoundAndChangesNothing) {
    Scenario s;
    const Report before = [&] {
        Scenario t;
        t.Run();
        return t.p.report;
    }();
    s.Type("L").Type("nobody").Enter().Type("x");
    ASSERT_TRUE(s.Run());
    EXPECT_TRUE(s.p.report == before);
    EXPECT_EQ(s.p.CurrentFileName, "DEFAULT.RPT");  // a failed load names no new report
    EXPECT_EQ(s.p.ui.MessageText, "File Not Found");
    EXPECT_EQ(s.At(8, 31, 1), "Q");
}

}  // namespace vedo::test
