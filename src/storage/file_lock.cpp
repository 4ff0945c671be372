#include "storage/file_lock.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <random>
#include <sstream>

namespace vedo {

namespace fs = std::filesystem;

namespace {

constexpr long long kStaleSeconds = 24 * 60 * 60;
constexpr std::string_view kFirstLine = "VEDO lock";

std::string ThisUser() {
    if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_name && *pw->pw_name)
        return pw->pw_name;
    for (const char* name : {"USER", "LOGNAME"})
        if (const char* v = std::getenv(name); v && *v) return v;
    return "someone";
}

std::string ThisMachine() {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0 || !*name) return "unknown";
    return name;
}

std::string ThisBoot() {
    std::ifstream in("/proc/sys/kernel/random/boot_id");
    std::string id;
    std::getline(in, id);
    return id;
}

std::string ReadSmall(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return {};
    char buf[4096];
    std::string out;
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        out.append(buf, static_cast<std::size_t>(n));
        if (out.size() > 16384) break;  // no lock is that long
    }
    ::close(fd);
    return out;
}

bool WriteWhole(const fs::path& file, std::string_view text) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ::close(fd);
            ::unlink(file.c_str());
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0) {
        ::unlink(file.c_str());
        return false;
    }
    return true;
}

// Lines of a lock file hold no line ends of their own.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

bool Same(const LockHolder& a, const LockHolder& b) {
    return a.token == b.token;
}

// The holder a lock file names, with the time it was last touched.
std::optional<LockHolder> ReadLock(const fs::path& lockFile) {
    std::optional<LockHolder> h = ParseLock(ReadSmall(lockFile));
    struct stat st {};
    if (h && ::stat(lockFile.c_str(), &st) == 0) h->touched = static_cast<long long>(st.st_mtime);
    return h;
}

// The breaker of a lock: held, by a link that only one can make, while a stale lock is taken
// over. It is held for a moment only, so one older than that was left by a VEDO that ended.
fs::path BreakerFor(const fs::path& lockFile) {
    return lockFile.parent_path() / (lockFile.filename().string() + ".break");
}

constexpr long long kBreakerStaleSeconds = 10;

bool TakeBreaker(const fs::path& lockFile, const fs::path& scratch) {
    const fs::path breaker = BreakerFor(lockFile);
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (::link(scratch.c_str(), breaker.c_str()) == 0) return true;
        if (errno != EEXIST) return false;
        struct stat st {};
        const bool young =
            ::stat(breaker.c_str(), &st) != 0 ||
            static_cast<long long>(std::time(nullptr)) - static_cast<long long>(st.st_mtime) <
                kBreakerStaleSeconds;
        errno = EEXIST;  // busy: worth waiting for
        if (young) return false;
        ::unlink(breaker.c_str());
    }
    return false;
}

void ReleaseBreaker(const fs::path& lockFile) {
    ::unlink(BreakerFor(lockFile).c_str());
}

}  // namespace

LockHolder NewLockHolder() {
    LockHolder me;
    me.user = ThisUser();
    me.machine = ThisMachine();
    me.bootId = ThisBoot();
    me.pid = static_cast<long>(::getpid());
    me.since = static_cast<long long>(std::time(nullptr));
    std::random_device rd;
    std::ostringstream token;
    token << std::hex << rd() << rd();
    me.token = token.str();
    return me;
}

std::string LockText(const LockHolder& h) {
    std::ostringstream out;
    out << kFirstLine << '\n'
        << "user=" << OneLine(h.user) << '\n'
        << "machine=" << OneLine(h.machine) << '\n'
        << "boot=" << OneLine(h.bootId) << '\n'
        << "pid=" << h.pid << '\n'
        << "since=" << h.since << '\n'
        << "token=" << OneLine(h.token) << '\n';
    return out.str();
}

std::optional<LockHolder> ParseLock(std::string_view text) {
    std::istringstream in{std::string(text)};
    std::string line;
    if (!std::getline(in, line) || line != kFirstLine) return std::nullopt;
    LockHolder h;
    bool havePid = false, haveSince = false;
    while (std::getline(in, line)) {
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        char* end = nullptr;
        if (key == "user")
            h.user = value;
        else if (key == "machine")
            h.machine = value;
        else if (key == "boot")
            h.bootId = value;
        else if (key == "token")
            h.token = value;
        else if (key == "pid") {
            h.pid = std::strtol(value.c_str(), &end, 10);
            havePid = end && *end == '\0' && !value.empty();
        } else if (key == "since") {
            h.since = std::strtoll(value.c_str(), &end, 10);
            haveSince = end && *end == '\0' && !value.empty();
        }
    }
    if (!havePid || !haveSince || h.token.empty()) return std::nullopt;
    return h;
}

bool IsStaleLock(const LockHolder& h, long long now) {
    if (now - std::max(h.since, h.touched) > kStaleSeconds) return true;
    if (h.machine != ThisMachine()) return false;  // nothing to ask about a process elsewhere
    const std::string boot = ThisBoot();
    if (!h.bootId.empty() && !boot.empty() && h.bootId != boot) return true;
    if (h.pid <= 0) return true;
    return ::kill(static_cast<pid_t>(h.pid), 0) != 0 && errno == ESRCH;
}

fs::path LockFileFor(const fs::path& file) {
    std::string name = file.filename().string();
    for (char& c : name)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return file.parent_path() / ("." + name + ".lock");
}

std::optional<LockHolder> OtherHolder(const fs::path& lockFile, const LockHolder& me) {
    const std::optional<LockHolder> h = ReadLock(lockFile);
    if (!h || Same(*h, me) || IsStaleLock(*h, std::time(nullptr))) return std::nullopt;
    return h;
}

LockAttempt TakeLock(const fs::path& lockFile, const LockHolder& me, bool force) {
    const fs::path scratch =
        lockFile.parent_path() / (lockFile.filename().string() + "." + me.token + ".new");
    // Another taking a stale lock over holds its breaker for a moment: wait for it rather than
    // give up, so that the lock it takes is seen as held; one left by a VEDO that ended goes
    // within the wait.
    int waits = 0;
    for (int attempt = 0; attempt < 4; ++attempt) {
        ::unlink(scratch.c_str());
        if (!WriteWhole(scratch, LockText(me))) return {LockResult::Unavailable, {}, true};
        // link() never replaces a file. Over NFS its answer can be lost while the link was
        // made: the link count of the scratch file tells.
        const int linked = ::link(scratch.c_str(), lockFile.c_str());
        const int error = errno;
        struct stat st {};
        if (linked == 0 || (::stat(scratch.c_str(), &st) == 0 && st.st_nlink == 2)) {
            ::unlink(scratch.c_str());
            return {LockResult::Taken, me};
        }
        if (error != EEXIST) {
            ::unlink(scratch.c_str());
            // A file system that has no links at all (EPERM, as on FAT) takes the files but no
            // lock; anything else (no room for another name) is a folder that cannot be written.
            const bool noLinks = error == EPERM || error == ENOTSUP || error == EOPNOTSUPP ||
                                 error == ENOSYS || error == EXDEV;
            return {LockResult::Unavailable, {}, !noLinks};
        }
        const std::optional<LockHolder> other = ReadLock(lockFile);
        if (other && Same(*other, me)) {
            ::unlink(scratch.c_str());
            return {LockResult::Taken, me};
        }
        const bool stale = !other || IsStaleLock(*other, std::time(nullptr));
        if (!stale && !force) {
            ::unlink(scratch.c_str());
            return {LockResult::Held, *other};
        }
        // Taken over: the rename replaces the old lock in one step. A stale lock (or a file that
        // is no lock) is taken over only by the one holding its breaker, and only if it is still
        // the lock judged stale:
        // another that judged it stale at the same moment would otherwise rename over the lock
        // just taken, and both would hold it.
        const bool breaking = !force;
        if (breaking && !TakeBreaker(lockFile, scratch)) {
            const bool busy = errno == EEXIST;
            ::unlink(scratch.c_str());
            if (!busy || ++waits > 2400) return {LockResult::Unavailable, {}};
            ::usleep(5000);
            --attempt;
            continue;
        }
        if (breaking) {
            const std::optional<LockHolder> still = ReadLock(lockFile);
            if (still.has_value() != other.has_value() || (still && still->token != other->token)) {
                ReleaseBreaker(lockFile);
                continue;  // taken over meanwhile: look again
            }
        }
        const bool renamed = ::rename(scratch.c_str(), lockFile.c_str()) == 0;
        if (breaking) ReleaseBreaker(lockFile);
        if (!renamed) {
            ::unlink(scratch.c_str());
            return {LockResult::Unavailable, {}, true};
        }
        const std::optional<LockHolder> now = ParseLock(ReadSmall(lockFile));
        if (now && Same(*now, me)) return {LockResult::Taken, me};
        if (now && !force) return {LockResult::Held, *now};
    }
    return {LockResult::Unavailable, {}};
}

void TouchLock(const fs::path& lockFile, const LockHolder& me) {
    if (lockFile.empty()) return;
    const std::optional<LockHolder> h = ParseLock(ReadSmall(lockFile));
    if (h && Same(*h, me)) ::utimensat(AT_FDCWD, lockFile.c_str(), nullptr, 0);
}

void ReleaseLock(const fs::path& lockFile, const LockHolder& me) {
    if (lockFile.empty()) return;
    const std::optional<LockHolder> h = ParseLock(ReadSmall(lockFile));
    if (h && Same(*h, me)) ::unlink(lockFile.c_str());
}

void RemoveLock(const fs::path& lockFile, const LockHolder& me) {
    struct stat st {};
    if (lockFile.empty() || ::lstat(lockFile.c_str(), &st) != 0) return;
    if (TakeLock(lockFile, me, true).result == LockResult::Taken) ReleaseLock(lockFile, me);
}

}  // namespace vedo
