/*
 * Turns DOS-style names into host paths and reads, writes, creates, deletes and lists files there.
 * Resolve splits a name and walks it through Step one part at a time; the file operations work on
 * the path that comes out. Host errors pass through CodeFor on their way to becoming a
 * PlatformError. Nothing found on the disk is remembered, so each call looks again.
 */
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <random>

namespace vedo {

namespace fs = std::filesystem;

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Cuts a name at either separator and drops empty parts. "C:\REPORTS\\A.RPT" gives REPORTS and
// A.RPT with `absolute` set; "C:A.RPT" gives just A.RPT and stays relative, because the test for a
// leading separator comes after the drive is removed.
std::vector<std::string> SplitParts(std::string_view name, bool& absolute) {
    if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0])))
        name.remove_prefix(2);
    absolute = !name.empty() && (name[0] == '\\' || name[0] == '/');
    std::vector<std::string> parts;
    std::string part;
    for (char c : name) {
        if (c == '\\' || c == '/') {
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

// The entry of `dir` that `part` names; `found` tells whether it exists (in some case).
fs::path Step(const fs::path& dir, const std::string& part, bool& found) {
    found = true;
    if (part == "." || part == "..") return dir / part;
    std::error_code ec;
    fs::path exact = dir / part;
    // symlink_status looks at the entry itself, so a link that points nowhere still counts as
    // present.
    if (fs::exists(fs::symlink_status(exact, ec))) return exact;
    // DOS names are mostly all capitals or all small letters on the disk: trying those two
    // spellings costs a lookup each, where reading the directory costs one per entry.
    for (const bool upper : {true, false}) {
        std::string spelled = part;
        for (char& c : spelled)
            c = static_cast<char>(upper ? std::toupper(static_cast<unsigned char>(c))
                                        : std::tolower(static_cast<unsigned char>(c)));
        if (spelled == part) continue;
        fs::path candidate = dir / spelled;
        if (fs::exists(fs::symlink_status(candidate, ec))) return candidate;
    }
    // From here on only a match in the listing sets it true again. Otherwise the exact spelling is
    // returned, which is the name a new file will get.
    found = false;
    // Read with readdir rather than a directory iterator, which builds a path for every entry.
    DIR* listing = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!listing) return exact;
    while (const dirent* e = ::readdir(listing)) {
        const std::string_view entry(e->d_name);
        if (entry == "." || entry == "..") continue;
        if (SameIgnoringCase(entry, part)) {
            // `entry` points into memory owned by the listing, so the path is built before
            // closedir.
            fs::path match = dir / std::string(entry);
            ::closedir(listing);
            found = true;
            return match;
        }
    }
    ::closedir(listing);
    return exact;
}

[[noreturn]] void Fail(int hostErrno, const fs::path& path) {
    throw PlatformError(Files::CodeFor(hostErrno), path.string());
}

}  // namespace

Files::Files(fs::path workingDirectory) : cwd_(std::move(workingDirectory)) {
    if (cwd_.empty()) {
        std::error_code ec;
        cwd_ = fs::current_path(ec);
    }
}

// Folds host errors into the program's failure codes; an unlisted one counts as permission denied.
// EFBIG, a write past the file-size limit, is told as a full disk.
int Files::CodeFor(int e) {
    switch (e) {
        case ENOENT: return failure::FileNotFound;
        case ENOTDIR: return failure::PathNotFound;
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return failure::DiskFull;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case EBUSY: return failure::PermissionDenied;
        case ENAMETOOLONG:
        case EINVAL:
        case EILSEQ: return failure::BadFileName;
        case EIO:
        case ENXIO:
        case ENODEV: return failure::DiskNotReady;
        default: return failure::PermissionDenied;
    }
}

// With only /w/Reports on the disk and /w as working directory, "REPORTS\new\A.RPT" becomes
// /w/Reports/new/A.RPT: the first part is matched, the second is not found, and the third is
// appended without a lookup.
fs::path Files::Resolve(std::string_view name) const {
    bool absolute = false;
    const std::vector<std::string> parts = SplitParts(name, absolute);
    fs::path p = absolute ? fs::path("/") : cwd_;
    // Below a part that is not there nothing can be found: the rest is spelled as given without
    // looking (the lookups would all fail).
    bool found = true;
    for (const std::string& part : parts) {
        if (found) p = Step(p, part, found);
        else p /= part;
    }
    return p;
}

bool Files::Exists(std::string_view name) const {
    if (name.empty()) return false;
    const fs::path p = Resolve(name);
    std::error_code ec;
    if (!fs::is_regular_file(p, ec)) return false;
    return ::access(p.c_str(), R_OK) == 0;
}

std::string Files::Read(std::string_view name) const {
    const fs::path p = Resolve(name);
    std::error_code ec;
    // A directory can be opened read-only and would fail only at the first read, so it is turned
    // away here as a file not found.
    if (fs::is_directory(p, ec)) throw PlatformError(failure::FileNotFound, p.string());
    // open gives ENOENT for a missing file and a missing directory alike; this check tells them
    // apart.
    if (!fs::exists(p.parent_path(), ec)) throw PlatformError(failure::PathNotFound, p.string());
    const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) Fail(errno, p);
    std::string out;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            // close may change errno, so it is saved first.
            const int e = errno;
            ::close(fd);
            Fail(e, p);
        }
        if (n == 0) break;
        out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return out;
}

void Files::Write(std::string_view name, std::string_view bytes, bool durable) const {
    if (name.empty()) throw PlatformError(failure::BadFileName, "empty name");
    const fs::path p = Resolve(name);
    std::error_code ec;
    const fs::path dir = p.parent_path();
    if (!fs::is_directory(dir, ec)) throw PlatformError(failure::PathNotFound, dir.string());
    if (fs::is_directory(p, ec)) throw PlatformError(failure::PermissionDenied, p.string());
    // A symlink is written through, so a link to a file elsewhere keeps pointing there.
    fs::path target = p;
    if (fs::is_symlink(p, ec)) {
        target = fs::canonical(p, ec);
        // A link to a missing file may have no canonical path; the link's own path is used then.
        if (ec) target = p;
    }
    if (!durable) {
        // Scratch files are simply overwritten in place.
        const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) Fail(errno, p);
        std::size_t done = 0;
        // write may take fewer bytes than it was offered, so the loop goes on from `done`.
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0) {
                if (errno == EINTR) continue;
                const int e = errno;
                ::close(fd);
                Fail(e, p);
            }
            done += static_cast<std::size_t>(n);
        }
        if (::close(fd) != 0) Fail(errno, p);
        return;
    }
    std::random_device rd;
    // The scratch file sits beside the target because rename cannot cross file systems. The random
    // number keeps names apart, and O_EXCL makes a clash fail instead of overwriting.
    const fs::path temp = target.parent_path() /
                          ("." + target.filename().string() + "." + std::to_string(rd()) + ".tmp");
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) Fail(errno, p);
    // The error comes in as an argument, read before close and unlink can change errno.
    auto failAndRemove = [&](int e) {
        ::close(fd);
        ::unlink(temp.c_str());
        Fail(e, p);
    };
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            failAndRemove(errno);
        }
        done += static_cast<std::size_t>(n);
    }
    // EINVAL means this kind of file cannot be synced, which does not count as a failed write.
    if (durable && ::fsync(fd) != 0 && errno != EINVAL) failAndRemove(errno);
    // Keep the permissions of the file being replaced.
    struct stat st {};
    // When there is no old file, stat fails and the mode from open stays.
    if (::stat(target.c_str(), &st) == 0) (void)::fchmod(fd, st.st_mode & 07777);
    // A delayed write error can first show up at close, so the old file is not replaced until
    // close has succeeded.
    if (::close(fd) != 0) {
        const int e = errno;
        ::unlink(temp.c_str());
        Fail(e, p);
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int e = errno;
        ::unlink(temp.c_str());
        Fail(e, p);
    }
}

void Files::CreateNew(std::string_view name, std::string_view bytes) const {
    const fs::path p = Resolve(name);
    std::error_code ec;
    // Catches the usual case before anything is written; a name that appears later is caught by
    // link below.
    if (fs::exists(fs::symlink_status(p, ec))) throw PlatformError(failure::FileExists, p.string());
    // Written whole under a scratch name, then linked into place: link() never replaces a file.
    const std::string scratch = "." + p.filename().string() + ".new";
    // The scratch name is fixed, so a leftover from an interrupted run is removed before writing.
    const fs::path temp = p.parent_path() / scratch;
    ::unlink(temp.c_str());
    Write((p.parent_path() / scratch).string(), bytes);
    // After link the finished file has two names; removing the scratch one leaves the contents
    // under the wanted name.
    if (::link(temp.c_str(), p.c_str()) != 0) {
        const int e = errno;
        ::unlink(temp.c_str());
        if (e == EEXIST) throw PlatformError(failure::FileExists, p.string());
        Fail(e, p);
    }
    ::unlink(temp.c_str());
}

void Files::Delete(std::string_view name) const {
    const fs::path p = Resolve(name);
    std::error_code ec;
    if (!fs::exists(p.parent_path(), ec)) throw PlatformError(failure::PathNotFound, p.string());
    // A directory is reported as a file not found, and is never removed.
    if (fs::is_directory(p, ec)) throw PlatformError(failure::FileNotFound, p.string());
    if (::unlink(p.c_str()) != 0) Fail(errno, p);
}

// Walks both texts once, remembering the last "*" and where its run ends in the name. For "*.rpt"
// and "a.b.rpt" the star first takes nothing, then grows to "a"; "r" fails against "b", so it
// grows on to "a.b" and the rest matches.
bool WildcardMatch(std::string_view pattern, std::string_view name) {
    std::size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
    auto eq = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    };
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || eq(pattern[p], name[n]))) {
            ++p, ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++, mark = n;
        } else if (star != std::string_view::npos) {
            // Mismatch after a star: let it take one more character and retry the pattern behind
            // it.
            p = star + 1, n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // Stars left at the end match an empty run; anything else left means no match.
    return p == pattern.size();
}

std::vector<std::string> Files::List(std::string_view pattern) const {
    std::string_view dirPart, filePart = pattern;
    const std::size_t cut = pattern.find_last_of("\\/");
    if (cut != std::string_view::npos) {
        // The separator stays with the directory, so "\*.rpt" means the root and not the working
        // directory.
        dirPart = pattern.substr(0, cut + 1);
        filePart = pattern.substr(cut + 1);
    } else if (pattern.size() >= 2 && pattern[1] == ':') {
        // A bare drive such as "C:" resolves to no parts, hence to the working directory.
        dirPart = pattern.substr(0, 2);
        filePart = pattern.substr(2);
    }
    const fs::path dir = dirPart.empty() ? cwd_ : Resolve(dirPart);
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) throw PlatformError(failure::PathNotFound, dir.string());
    std::vector<std::string> names;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code e2;
        if (!it->is_regular_file(e2)) continue;
        const std::string entry = it->path().filename().string();
        if (WildcardMatch(filePart, entry)) names.push_back(entry);
    }
    // An error part-way through the listing is thrown, so a partial list is not returned.
    if (ec) Fail(ec.value(), dir);
    // Directory order is arbitrary. Sorting compares bytes, so capitals come before small letters.
    std::sort(names.begin(), names.end());
    if (names.empty()) throw PlatformError(failure::FileNotFound, dir.string());
    return names;
}

}  // namespace vedo
