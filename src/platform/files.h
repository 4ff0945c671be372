// DOS-style file names on the host file system. "\" and "/" both separate directories, a drive
// letter in front is ignored, and every part of a name is matched without regard to case, so
// SMITH.RPT finds smith.rpt and the reverse. Failures are thrown as PlatformError with the
// program's failure codes.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/failure.h"

namespace vedo {

class Files {
public:
    // Relative names are taken from `workingDirectory` (the process's current directory when
    // empty).
    explicit Files(std::filesystem::path workingDirectory = {});

    const std::filesystem::path& WorkingDirectory() const { return cwd_; }

    // The host path a DOS name stands for: existing parts found without regard to case, the
    // rest spelled as given.
    std::filesystem::path Resolve(std::string_view name) const;

    bool Exists(std::string_view name) const;  // an existing file that can be opened for reading
    std::string Read(std::string_view name) const;  // the whole file; 53, 76, 70 ...
    // Writes the whole file through a new file in the same directory that replaces the old one
    // only once it is complete, so a failed write leaves the old file as it was. A durable write
    // also waits until the bytes are on the disk; scratch files need not.
    void Write(std::string_view name, std::string_view bytes, bool durable = true) const;
    // Writes a new file that must not exist yet; an existing file is never replaced (58).
    void CreateNew(std::string_view name, std::string_view bytes) const;
    void Delete(std::string_view name) const;
    // The names (without directory) of the files matching a pattern such as "C:\REPORTS\*.rpt",
    // compared without regard to case, sorted; 53 when there are none, 76 when the directory is
    // missing.
    std::vector<std::string> List(std::string_view pattern) const;

    // The failure code for a host error number.
    static int CodeFor(int hostErrno);

    // The folder of the data that comes with the installation (the screen images, vedo.def and
    // the shipped setup.dat and DEFAULT.RPT); empty when there is none.
    const std::filesystem::path& InstalledData() const { return installed_; }
    void SetInstalledData(std::filesystem::path folder) { installed_ = std::move(folder); }
    // A read-only data file: the working directory's copy when it has one, so a folder of its
    // own data keeps working as it always did, else the installed one.
    std::string ReadData(std::string_view name) const;

private:
    std::filesystem::path cwd_;
    std::filesystem::path installed_;
};

// Whether `name` matches a DOS wildcard pattern ("*" any run, "?" one character), ignoring case.
bool WildcardMatch(std::string_view pattern, std::string_view name);

}  // namespace vedo
