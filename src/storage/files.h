// DOS-style file names on the host file system. "\" and "/" both separate directories, a drive
// letter in front is ignored, and every part of a name is matched without regard to case, so
// SMITH.RPT finds smith.rpt and the reverse (CAFé.RPT finds Café.rpt as well). Names are code
// page 437 inside the program and UTF-8 on the disk; names written raw in a single-byte code
// page are still found. Failures are thrown as PlatformError with the program's failure codes.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "console/failure.h"

namespace vedo {

// The largest file the program reads: far more than any report, settings or screen file holds,
// far less than a device or a runaway file would give.
inline constexpr std::size_t kLargestFileRead = 4 * 1024 * 1024;

class Files {
  public:
    // Relative names are taken from `workingDirectory` (the process's current directory when
    // empty).
    explicit Files(std::filesystem::path workingDirectory = {});

    const std::filesystem::path& WorkingDirectory() const { return cwd_; }

    // The host path a DOS name stands for: existing parts found without regard to case, the
    // rest spelled as given.
    std::filesystem::path Resolve(std::string_view name) const;
    // A name is looked up once for the work of one key (a save looks its name up some six
    // times, and a new name's look-up reads the whole folder): what was found is kept until the
    // next key, a change made through these Files, or half a second, whichever comes first.
    void ForgetLookups() const { lookups_.clear(); }

    // The host path with its links and dots resolved as far as it exists, so that two names of
    // one file (a link, "..", another case) come out the same; the path as given when the folders
    // cannot be read.
    static std::filesystem::path RealPath(const std::filesystem::path& host);

    bool Exists(std::string_view name) const;  // an existing file that can be opened for reading
    // Whether anything stands at the name, readable or not, a link whose target is gone too: a
    // save asks before replacing it.
    bool SomethingExists(std::string_view name) const;
    // A Write replaces the old file by a rename, which the directory allows even when the old
    // file is read-only; a file the user has protected must stay as it is, as it would on DOS:
    // one this process may not write fails with the code of its host error.
    void RefuseProtectedFile(std::string_view name) const;
    // The whole file; 53, 76, 70 ... Only a regular file of at most kLargestFileRead bytes is
    // read (a FIFO, a device or a directory standing under the name is never opened for long
    // and never waited on): anything else is 64.
    std::string Read(std::string_view name) const;
    // Writes the whole file through a new file in the same directory that replaces the old one
    // only once it is complete, so a failed write leaves the old file as it was. A name that is a
    // symbolic link is written through: the new file is made beside the link's target and
    // replaces it. Anything else than a file that stands there (a FIFO, a device) is not
    // replaced (64). A durable write also waits until the bytes and the directory's new entry are
    // on the disk; other files need not.
    void Write(std::string_view name, std::string_view bytes, bool durable = true) const;
    // The file a Write of `name` replaces: the target of a symbolic link, else the name's own
    // host path.
    std::filesystem::path WriteTarget(std::string_view name) const;
    // A scratch file of the program's own (the help page's screen): never written or read
    // through a link. Whatever stands at the name (a link, a FIFO, a second name of another
    // file) is replaced by a new file; nothing it points to is touched.
    void WriteScratch(std::string_view name, std::string_view bytes) const;
    std::string ReadScratch(std::string_view name) const;
    // Writes a new file that must not exist yet; an existing file is never replaced (58).
    void CreateNew(std::string_view name, std::string_view bytes) const;
    void Delete(std::string_view name) const;
    // The names (without directory, in code page 437 as the program shows them) of the files
    // matching a pattern such as "C:\REPORTS\*.rpt", compared without regard to case, sorted;
    // 53 when there are none, 76 when the directory is missing.
    std::vector<std::string> List(std::string_view pattern) const;
    // The same, but none is no failure, nor a folder that is not there (the user's state folder
    // before its first use): for the look-ups of every start, where an exception would bring the
    // unwinder and its tables into memory for nothing.
    std::vector<std::string> Matching(std::string_view pattern) const;
    // The same in a host folder, taken as it is spelled (a folder of the program's own, already
    // a real path): no part of it is looked up without regard to case.
    std::vector<std::string> MatchingIn(const std::filesystem::path& folder,
                                        std::string_view pattern) const;

    // The failure code for a host error number.
    static int CodeFor(int hostErrno);

    // The folder of the data that comes with the installation (the screen images, vedo.def and
    // the shipped setup.dat and DEFAULT.RPT); empty when there is none.
    const std::filesystem::path& InstalledData() const { return installed_; }
    void SetInstalledData(std::filesystem::path folder) { installed_ = std::move(folder); }
    // A read-only data file: the working directory's copy when it has one, so a folder of its
    // own data keeps working as it always did, else the installed one.
    std::string ReadData(std::string_view name) const;

    // The user's state folder, where work is kept when no folder of the reports can take it;
    // empty when there is none (a test's program).
    const std::filesystem::path& StateFolder() const { return state_; }
    void SetStateFolder(std::filesystem::path folder) { state_ = std::move(folder); }

  private:
    std::vector<std::string> Listing(std::string_view pattern, bool noneFails) const;
    std::filesystem::path LookUp(std::string_view name) const;
    std::vector<std::string> ListFolder(const std::filesystem::path& dir, std::string_view filePart,
                                        bool noneFails) const;

    struct Lookup {
        std::string name;
        std::filesystem::path host;
        std::chrono::steady_clock::time_point at;
    };
    mutable std::vector<Lookup> lookups_;
    std::filesystem::path cwd_;
    std::filesystem::path installed_;
    std::filesystem::path state_;
};

// Whether `name` matches a DOS wildcard pattern ("*" any run, "?" one character), ignoring case
// (accented letters included); both in code page 437.
bool WildcardMatch(std::string_view pattern, std::string_view name);

}  // namespace vedo
