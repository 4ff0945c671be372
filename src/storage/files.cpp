#include "storage/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>

#include "console/cp437.h"

namespace vedo {

namespace fs = std::filesystem;

namespace {

// The characters of a name inside the program (code page 437).
std::u32string Cp437Characters(std::string_view name) {
    std::u32string out;
    for (char b : name) {
        const auto byte = static_cast<std::uint8_t>(b);
        out += byte < 0x7F ? static_cast<char32_t>(byte) : Cp437ToUnicode(byte);
    }
    return out;
}

bool SameFolded(std::u32string_view a, std::u32string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldCase(a[i]) != FoldCase(b[i])) return false;
    return true;
}

// A name part the program asks for, matched against directory entries without regard to case:
// the entry as UTF-8 (or raw in a single-byte code page) against the part in code page 437, the
// entry byte for byte as code page 437 (as earlier versions of this program wrote names), and
// the entry against the part as a host name (a path from a settings file edited elsewhere).
class AskedName {
  public:
    explicit AskedName(std::string_view part)
        : inCp437_(Cp437Characters(part)), asHost_(HostNameCharacters(part)) {}

    bool Matches(std::string_view entry) const {
        const std::u32string onDisk = HostNameCharacters(entry);
        return SameFolded(onDisk, inCp437_) || SameFolded(onDisk, asHost_) ||
               SameFolded(Cp437Characters(entry), inCp437_);
    }

  private:
    std::u32string inCp437_, asHost_;
};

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

// The entry of `dir` that `part` names; `found` tells whether it exists (in some case). A new
// name is spelled in UTF-8.
fs::path Step(const fs::path& dir, const std::string& part, bool& found) {
    found = true;
    if (part == "." || part == "..") return dir / part;
    std::error_code ec;
    const std::string host = HostNameFromCp437(part);
    // DOS names are mostly all capitals or all small letters on the disk: trying those
    // spellings costs a lookup each, where reading the directory costs one per entry. The part's
    // own bytes are the spelling of earlier versions of this program.
    std::vector<std::string> spellings = {host};
    if (part != host) spellings.push_back(part);
    for (const bool upper : {true, false}) {
        std::string spelled = host;
        for (char& c : spelled)
            c = static_cast<char>(upper ? std::toupper(static_cast<unsigned char>(c))
                                        : std::tolower(static_cast<unsigned char>(c)));
        if (spelled != host) spellings.push_back(spelled);
    }
    for (const std::string& spelled : spellings) {
        fs::path candidate = dir / spelled;
        if (fs::exists(fs::symlink_status(candidate, ec))) return candidate;
    }
    found = false;
    // Read with readdir rather than a directory iterator, which builds a path for every entry.
    DIR* listing = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!listing) return dir / host;
    const AskedName asked(part);
    while (const dirent* e = ::readdir(listing)) {
        const std::string_view entry(e->d_name);
        if (entry == "." || entry == "..") continue;
        if (asked.Matches(entry)) {
            fs::path match = dir / std::string(entry);
            ::closedir(listing);
            found = true;
            return match;
        }
    }
    ::closedir(listing);
    return dir / host;
}

// A change made through Files: what was looked up before may be found otherwise now.
struct ForgetAfter {
    const Files& files;
    ~ForgetAfter() { files.ForgetLookups(); }
};

[[noreturn]] void Fail(int hostErrno, const fs::path& path) {
    throw PlatformError(Files::CodeFor(hostErrno), path.string(), hostErrno);
}

[[noreturn]] void NotAFileToRead(const fs::path& path) {
    throw PlatformError(failure::BadFileName, path.string() + " is not a file to read");
}

bool FitsToRead(const struct stat& st) {
    return S_ISREG(st.st_mode) && st.st_size >= 0 &&
           static_cast<std::uintmax_t>(st.st_size) <= kLargestFileRead;
}

// The whole of a regular file. What stands at the path is looked at before it is opened, so a
// device is never opened, and the open does not wait (a FIFO put there meanwhile gives no
// writer to wait for); what was opened is looked at again.
std::string ReadRegularFile(const fs::path& p, bool followLink) {
    struct stat st {};
    if ((followLink ? ::stat(p.c_str(), &st) : ::lstat(p.c_str(), &st)) != 0) {
        const int e = errno;
        std::error_code ec;
        // Nothing there: the folder missing is another failure than the file missing.
        if (e == ENOENT && !fs::exists(p.parent_path(), ec))
            throw PlatformError(failure::PathNotFound, p.string(), ENOENT);
        Fail(e, p);
    }
    if (S_ISDIR(st.st_mode)) throw PlatformError(failure::FileNotFound, p.string(), EISDIR);
    if (!FitsToRead(st)) NotAFileToRead(p);
    const int fd = ::open(
        p.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (followLink ? 0 : O_NOFOLLOW));
    if (fd < 0) Fail(errno, p);
    if (::fstat(fd, &st) != 0 || !FitsToRead(st)) {
        ::close(fd);
        NotAFileToRead(p);
    }
    // Read into the string itself, sized from the file, with no buffer of its own on the stack:
    // the stack's pages stay with the process, and a start reads its files this way. One byte
    // more than the file's size is asked for, so that a file that grows shows it.
    std::string out;
    std::size_t want = static_cast<std::size_t>(st.st_size) + 1;
    for (;;) {
        const std::size_t have = out.size();
        out.resize(have + want);
        const ssize_t n = ::read(fd, out.data() + have, want);
        out.resize(have + static_cast<std::size_t>(n > 0 ? n : 0));
        if (n < 0) {
            if (errno == EINTR) continue;
            const int e = errno;
            ::close(fd);
            Fail(e, p);
        }
        if (n == 0) break;
        // A file that grows while it is read is cut off at the limit, not followed for ever.
        if (out.size() > kLargestFileRead) {
            ::close(fd);
            NotAFileToRead(p);
        }
        // What is left after a short read is most likely nothing: asked for in a small piece.
        want = static_cast<std::size_t>(n) == want ? 65536 : 4096;
    }
    ::close(fd);
    return out;
}

// Waits until the directory's entries are on the disk: a renamed or linked file is only safe
// from a power cut once its directory is. A file system that cannot sync a directory says
// EINVAL; that is no failure of the write.
void SyncDirectory(const fs::path& dir, const fs::path& shown) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) Fail(errno, shown);
    if (::fsync(fd) != 0 && errno != EINVAL) {
        const int e = errno;
        ::close(fd);
        Fail(e, shown);
    }
    ::close(fd);
}

// Puts a new file with `bytes` in place of `target` (which need not exist): written whole under
// a scratch name beside it, then renamed over it. The rename replaces whatever entry stands at
// `target`, a link included, and never writes into it. Failures name `shown`.
void ReplaceWith(const fs::path& target, const fs::path& shown, std::string_view bytes,
                 bool durable) {
    std::random_device rd;
    const fs::path temp = target.parent_path() /
                          ("." + target.filename().string() + "." + std::to_string(rd()) + ".tmp");
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) Fail(errno, shown);
    auto failAndRemove = [&](int e) {
        ::close(fd);
        ::unlink(temp.c_str());
        Fail(e, shown);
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
    if (durable && ::fsync(fd) != 0 && errno != EINVAL) failAndRemove(errno);
    // Keep the permissions of the file being replaced (never those of a link's target).
    struct stat st {};
    if (::lstat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        (void)::fchmod(fd, st.st_mode & 07777);
    if (::close(fd) != 0) {
        const int e = errno;
        ::unlink(temp.c_str());
        Fail(e, shown);
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int e = errno;
        ::unlink(temp.c_str());
        Fail(e, shown);
    }
    if (durable) SyncDirectory(target.parent_path(), shown);
}

}  // namespace

Files::Files(fs::path workingDirectory) : cwd_(std::move(workingDirectory)) {
    if (cwd_.empty()) {
        std::error_code ec;
        cwd_ = fs::current_path(ec);
    }
}

int Files::CodeFor(int e) {
    switch (e) {
        case ENOENT:
            return failure::FileNotFound;
        case ENOTDIR:
            return failure::PathNotFound;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return failure::DiskFull;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case EBUSY:
            return failure::PermissionDenied;
        case ENAMETOOLONG:
        case EINVAL:
        case ELOOP:
        case EILSEQ:
            return failure::BadFileName;
        case EIO:
        case ENXIO:
        case ENODEV:
            return failure::DiskNotReady;
        default:
            return failure::PermissionDenied;
    }
}

fs::path Files::Resolve(std::string_view name) const {
    constexpr std::size_t kKept = 8;
    constexpr auto kKeptFor = std::chrono::milliseconds(500);
    const auto now = std::chrono::steady_clock::now();
    std::erase_if(lookups_, [&](const Lookup& l) { return now - l.at >= kKeptFor; });
    for (const Lookup& l : lookups_)
        if (l.name == name) return l.host;
    fs::path host = LookUp(name);
    if (lookups_.size() == kKept) lookups_.erase(lookups_.begin());
    lookups_.push_back({std::string(name), host, now});
    return host;
}

fs::path Files::LookUp(std::string_view name) const {
    bool absolute = false;
    const std::vector<std::string> parts = SplitParts(name, absolute);
    fs::path p = absolute ? fs::path("/") : cwd_;
    // Below a part that is not there nothing can be found: the rest is spelled as given without
    // looking (the lookups would all fail).
    bool found = true;
    for (const std::string& part : parts) {
        if (found)
            p = Step(p, part, found);
        else
            p /= part;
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

fs::path Files::RealPath(const fs::path& host) {
    std::error_code ec;
    fs::path real = fs::weakly_canonical(host, ec);
    return ec ? host : real;
}

bool Files::SomethingExists(std::string_view name) const {
    if (Exists(name)) return true;
    std::error_code ec;
    return fs::exists(fs::symlink_status(Resolve(name), ec));
}

void Files::RefuseProtectedFile(std::string_view name) const {
    const fs::path host = Resolve(name);
    std::error_code ec;
    if (fs::is_regular_file(host, ec) && ::faccessat(AT_FDCWD, host.c_str(), W_OK, AT_EACCESS) != 0)
        throw PlatformError(CodeFor(errno), host.string());
}

std::string Files::Read(std::string_view name) const {
    return ReadRegularFile(Resolve(name), true);
}

std::string Files::ReadScratch(std::string_view name) const {
    return ReadRegularFile(Resolve(name), false);
}

fs::path Files::WriteTarget(std::string_view name) const {
    const fs::path p = Resolve(name);
    std::error_code ec;
    if (!fs::is_symlink(p, ec)) return p;
    // A link to a file elsewhere keeps pointing there; one whose target is gone is replaced.
    fs::path target = fs::canonical(p, ec);
    return ec ? p : target;
}

void Files::Write(std::string_view name, std::string_view bytes, bool durable) const {
    const ForgetAfter forget(*this);
    if (name.empty()) throw PlatformError(failure::BadFileName, "empty name");
    const fs::path p = Resolve(name);
    std::error_code ec;
    const fs::path dir = p.parent_path();
    if (!fs::is_directory(dir, ec))
        throw PlatformError(failure::PathNotFound, dir.string(),
                            fs::exists(dir, ec) ? ENOTDIR : ENOENT);
    if (fs::is_directory(p, ec)) throw PlatformError(failure::PermissionDenied, p.string(), EISDIR);
    // Only a file is replaced: a FIFO, a device or a socket at the name (or at the end of its
    // link) is no report, and the rename would put the report in a device's place.
    const fs::path target = WriteTarget(name);
    const fs::file_status status = fs::symlink_status(target, ec);
    if (fs::exists(status) && !fs::is_regular_file(status))
        throw PlatformError(failure::BadFileName, target.string() + " is not a file");
    ReplaceWith(target, p, bytes, durable);
}

void Files::WriteScratch(std::string_view name, std::string_view bytes) const {
    const ForgetAfter forget(*this);
    if (name.empty()) throw PlatformError(failure::BadFileName, "empty name");
    const fs::path p = Resolve(name);
    std::error_code ec;
    const fs::path dir = p.parent_path();
    if (!fs::is_directory(dir, ec)) throw PlatformError(failure::PathNotFound, dir.string());
    if (fs::is_directory(fs::symlink_status(p, ec)))
        throw PlatformError(failure::PermissionDenied, p.string());
    ReplaceWith(p, p, bytes, /*durable=*/false);
}

void Files::CreateNew(std::string_view name, std::string_view bytes) const {
    const ForgetAfter forget(*this);
    const fs::path p = Resolve(name);
    std::error_code ec;
    if (fs::exists(fs::symlink_status(p, ec))) throw PlatformError(failure::FileExists, p.string());
    if (!fs::is_directory(p.parent_path(), ec))
        throw PlatformError(failure::PathNotFound, p.parent_path().string(),
                            fs::exists(p.parent_path(), ec) ? ENOTDIR : ENOENT);
    // Written whole under a scratch name, then linked into place: link() never replaces a file.
    const fs::path temp = p.parent_path() / ("." + p.filename().string() + ".new");
    ::unlink(temp.c_str());
    ReplaceWith(temp, p, bytes, /*durable=*/true);
    if (::link(temp.c_str(), p.c_str()) != 0) {
        const int e = errno;
        ::unlink(temp.c_str());
        if (e == EEXIST) throw PlatformError(failure::FileExists, p.string());
        Fail(e, p);
    }
    ::unlink(temp.c_str());
    SyncDirectory(p.parent_path(), p);
}

void Files::Delete(std::string_view name) const {
    const ForgetAfter forget(*this);
    const fs::path p = Resolve(name);
    std::error_code ec;
    if (!fs::exists(p.parent_path(), ec)) throw PlatformError(failure::PathNotFound, p.string());
    if (fs::is_directory(p, ec)) throw PlatformError(failure::FileNotFound, p.string());
    if (::unlink(p.c_str()) != 0) Fail(errno, p);
}

bool WildcardMatch(std::string_view pattern, std::string_view name) {
    std::size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
    auto eq = [](char a, char b) {
        return a == b || FoldCase(Cp437Characters(std::string_view(&a, 1))[0]) ==
                             FoldCase(Cp437Characters(std::string_view(&b, 1))[0]);
    };
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || eq(pattern[p], name[n]))) {
            ++p, ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++, mark = n;
        } else if (star != std::string_view::npos) {
            p = star + 1, n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

std::vector<std::string> Files::List(std::string_view pattern) const {
    return Listing(pattern, true);
}

std::vector<std::string> Files::Matching(std::string_view pattern) const {
    return Listing(pattern, false);
}

std::vector<std::string> Files::Listing(std::string_view pattern, bool noneFails) const {
    std::string_view dirPart, filePart = pattern;
    const std::size_t cut = pattern.find_last_of("\\/");
    if (cut != std::string_view::npos) {
        dirPart = pattern.substr(0, cut + 1);
        filePart = pattern.substr(cut + 1);
    } else if (pattern.size() >= 2 && pattern[1] == ':') {
        dirPart = pattern.substr(0, 2);
        filePart = pattern.substr(2);
    }
    return ListFolder(dirPart.empty() ? cwd_ : Resolve(dirPart), filePart, noneFails);
}

std::vector<std::string> Files::MatchingIn(const fs::path& folder, std::string_view pattern) const {
    return ListFolder(folder, pattern, false);
}

std::vector<std::string> Files::ListFolder(const fs::path& dir, std::string_view filePart,
                                           bool noneFails) const {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        if (!noneFails) return {};
        throw PlatformError(failure::PathNotFound, dir.string());
    }
    std::vector<std::string> names;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code e2;
        if (!it->is_regular_file(e2)) continue;
        const std::string entry = Cp437FromHostName(it->path().filename().string());
        if (WildcardMatch(filePart, entry)) names.push_back(entry);
    }
    if (ec) Fail(ec.value(), dir);
    std::sort(names.begin(), names.end());
    if (names.empty() && noneFails) throw PlatformError(failure::FileNotFound, dir.string());
    return names;
}

}  // namespace vedo
