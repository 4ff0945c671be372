// What a save asks of the disk before it writes: whether anything stands under the name, and
// whether the user has protected the file it would replace.
#include "storage/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/support/harness.h"
#include "tests/support/in_child.h"

namespace vedo {
namespace {

namespace fs = std::filesystem;
using test::InChild;
using test::MakeScratchDirectory;
using test::WriteBytes;

// Every kind of entry a name can find, in a fresh folder.
fs::path FolderOfEveryKind() {
    const fs::path dir = MakeScratchDirectory();
    WriteBytes(dir / "PLAIN.RPT", "x");
    WriteBytes(dir / "LOCKED.RPT", "x");
    fs::permissions(dir / "LOCKED.RPT", fs::perms::owner_read | fs::perms::group_read);
    WriteBytes(dir / "HIDDEN.RPT", "x");
    fs::permissions(dir / "HIDDEN.RPT", fs::perms::none);
    fs::create_directory(dir / "FOLDER.RPT");
    fs::create_symlink(dir / "PLAIN.RPT", dir / "LINK.RPT");
    fs::create_symlink(dir / "GONE.RPT", dir / "DANGLING.RPT");
    ::mkfifo((dir / "PIPE.RPT").c_str(), 0644);
    return dir;
}

// An unreadable file, a directory, a FIFO and a link whose target is gone all stand in the way
// of a save even though none of them can be read as a report; only a free name does not.
TEST(FilesSomethingExists, EveryKindOfEntryCountsAndOnlyAFreeNameDoesNot) {
    const fs::path dir = FolderOfEveryKind();
    const Files files(dir);
    const struct {
        const char* name;
        bool exists;
    } cases[] = {
        {"PLAIN.RPT", true},       {"plain.rpt", true},  {"LOCKED.RPT", true},
        {"HIDDEN.RPT", true},      {"FOLDER.RPT", true}, {"LINK.RPT", true},
        {"DANGLING.RPT", true},    {"PIPE.RPT", true},   {"GONE.RPT", false},
        {"NOWHERE\\X.RPT", false},
    };
    for (const auto& c : cases) EXPECT_EQ(files.SomethingExists(c.name), c.exists) << c.name;
}

// A read-only file is refused with the code of a denied permission; what is not a file of its
// own (nothing, a directory, a FIFO) is left to the write, which gives its own failure. Root
// may write anything, so the refusals run as another user.
TEST(FilesRefuseProtectedFile, OnlyAFileThisUserMayNotWriteIsRefused) {
    const std::string result = InChild([] {
        const fs::path dir = FolderOfEveryKind();
        fs::permissions(dir, fs::perms::all);
        if (::geteuid() == 0 && (::setegid(65534) != 0 || ::seteuid(65534) != 0))
            return std::string("skip: cannot take another user");
        const Files files(dir);
        const struct {
            const char* name;
            int code;  // 0: not refused
        } cases[] = {
            {"LOCKED.RPT", failure::PermissionDenied},
            {"locked.rpt", failure::PermissionDenied},
            {"HIDDEN.RPT", failure::PermissionDenied},
            {"PLAIN.RPT", failure::PermissionDenied},  // root's file, not this user's
            {"GONE.RPT", 0},
            {"FOLDER.RPT", 0},
            {"PIPE.RPT", 0},
            {"DANGLING.RPT", 0},
        };
        std::string out;
        for (const auto& c : cases) {
            int code = 0;
            try {
                files.RefuseProtectedFile(c.name);
            } catch (const PlatformError& e) {
                code = e.code;
            }
            if (code != c.code) out += std::string(c.name) + ": " + std::to_string(code) + "\n";
        }
        return out;
    });
    if (result.rfind("skip:", 0) == 0) GTEST_SKIP() << result;
    EXPECT_EQ(result, "");
}

// The owner's own writable file passes, and so does a link to it.
TEST(FilesRefuseProtectedFile, AWritableFileAndALinkToItPass) {
    const fs::path dir = FolderOfEveryKind();
    const Files files(dir);
    EXPECT_NO_THROW(files.RefuseProtectedFile("PLAIN.RPT"));
    EXPECT_NO_THROW(files.RefuseProtectedFile("LINK.RPT"));
}

}  // namespace
}  // namespace vedo

namespace vedo {
namespace {

// A name is looked up once for the work of a key; a change made through the same Files, or the
// next key, looks again. What another program did in between is seen from then on.
TEST(FilesLookups, ChangesThroughFilesAndTheNextKeyAreSeen) {
    const fs::path dir = test::MakeScratchDirectory();
    const Files files(dir);
    EXPECT_EQ(files.Resolve("new.rpt"), dir / "new.rpt");
    // Another program makes it under another case; the next key finds that one.
    test::WriteBytes(dir / "NEW.RPT", "x");
    files.ForgetLookups();
    EXPECT_EQ(files.Resolve("new.rpt"), dir / "NEW.RPT");
    // Deleted and written again through Files: the name is spelled as asked now.
    files.Delete("new.rpt");
    EXPECT_EQ(files.Resolve("new.rpt"), dir / "new.rpt");
    files.Write("new.rpt", "y");
    EXPECT_TRUE(fs::exists(dir / "new.rpt"));
    EXPECT_FALSE(fs::exists(dir / "NEW.RPT"));
    EXPECT_TRUE(files.Exists("NEW.RPT"));
}

}  // namespace
}  // namespace vedo
