// A lock file beside a file that several programs share (a report folder on a network drive):
// written whole under a name of its own and then linked into place, which only one of them can
// do, on network file systems as on local ones. The lock file says who holds it, so the others
// can name the holder, and a lock whose holder is gone can be taken over.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vedo {

struct LockHolder {
    std::string user;
    std::string machine;
    std::string bootId;  // tells a process of an earlier boot from one that runs now
    long pid = 0;
    long long since = 0;    // seconds since the epoch
    long long touched = 0;  // when a running holder last said it is still there (the file's time)
    std::string token;      // one per holder, so two holders in one process are told apart
};

// This process as a holder, with a token of its own and `since` now.
LockHolder NewLockHolder();

// The text of a lock file and its reading (nothing when the text is no lock).
std::string LockText(const LockHolder& holder);
std::optional<LockHolder> ParseLock(std::string_view text);

// A lock that no longer counts: its process is gone (same machine), or it has not been touched
// for a day.
bool IsStaleLock(const LockHolder& holder, long long now);

// The lock file for a shared file: beside it, hidden, and ending in ".lock" so that no report
// pattern ("*.RPT", "RECOV???.RPT") can match it.
std::filesystem::path LockFileFor(const std::filesystem::path& file);

enum class LockResult {
    Taken,       // the lock is ours (now or already)
    Held,        // another live holder has it
    Unavailable  // the folder cannot take a lock file (read only, missing, full)
};

struct LockAttempt {
    LockResult result;
    LockHolder holder;  // the other holder when Held
    // Unavailable because nothing can be written in the folder (read only, missing, full), as
    // against a folder that takes files but cannot link them into place.
    bool unwritable = false;
};

// Takes the lock for `me`. A stale lock is taken over; with `force` so is a live one.
LockAttempt TakeLock(const std::filesystem::path& lockFile, const LockHolder& me, bool force);
// The live holder of a lock other than `me`, if there is one.
std::optional<LockHolder> OtherHolder(const std::filesystem::path& lockFile, const LockHolder& me);
// A running holder keeps its lock fresh (once an hour or so), so a run of days is not stale.
void TouchLock(const std::filesystem::path& lockFile, const LockHolder& me);
// Removes the lock file if it is still `me`'s (another may have taken it over meanwhile).
void ReleaseLock(const std::filesystem::path& lockFile, const LockHolder& me);
// Removes the lock file whoever holds it, once the file it stands for is gone: taken over by `me`
// first, so that a holder taking a stale lock over at that moment is not left holding half.
void RemoveLock(const std::filesystem::path& lockFile, const LockHolder& me);

}  // namespace vedo
