// What a run keeps beside the report in memory: the lock on its file and what that file looked
// like when this run last loaded or saved it (so a save can tell that someone else wrote it
// since), and the recovery file that holds unsaved work. Part of the program's state.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "storage/file_lock.h"

namespace vedo {

// A report file as this run last saw it.
struct DiskIdentity {
    std::uintmax_t size = 0;
    std::int64_t modified = 0;  // nanoseconds since the epoch
    std::size_t hash = 0;
};

// The identity of `bytes` as they stand in `file` now (size, modification time, hash).
DiskIdentity IdentityOf(const std::filesystem::path& file, std::string_view bytes);

struct ReportGuard {
    ReportGuard() = default;
    ~ReportGuard() {
        if (me_) ReleaseLock(heldLock, *me_);
    }
    ReportGuard(const ReportGuard&) = delete;
    ReportGuard& operator=(const ReportGuard&) = delete;

    // This run as the holder of its locks (made when first needed: it asks the system who the
    // user is).
    const LockHolder& Me() const {
        if (!me_) me_ = NewLockHolder();
        return *me_;
    }
    std::filesystem::path heldLock;  // the lock on the report's file, when this run holds one
    // The file this run last loaded or saved, and how it was then.
    std::filesystem::path lastFile;
    std::optional<DiskIdentity> lastSeen;
    int saves = 0;  // counts the saves, so the keeping of unsaved work sees one happen
    int loads = 0;

  private:
    mutable std::optional<LockHolder> me_;
};

struct RecoveryKeeping {
    using Clock = std::chrono::steady_clock;
    ~RecoveryKeeping();

    std::function<Clock::time_point()> now = [] { return Clock::now(); };
    // This run's recovery file once written, and its lock (so no other VEDO offers it as
    // left-over work while this one runs).
    std::filesystem::path ownFile;
    std::filesystem::path ownLock;
    // The file this run wrote there last (its device, inode and change time, since an inode
    // number can come again): a file that stands there now and is another (ours was deleted, and
    // another VEDO took the free name) is never replaced or removed.
    std::uint64_t ownDevice = 0, ownInode = 0;
    std::int64_t ownChanged = 0;
    ReportGuard* guard = nullptr;
    // The report's text as last loaded, saved or started from, and as last written to ownFile.
    std::optional<std::string> baseline;
    // The start's report is the baseline, taken at the first look (once the first screen is
    // out): nothing can change the report before that look.
    bool baselineDue = false;
    std::string written;
    // When a change not yet in the recovery file was first seen.
    std::optional<Clock::time_point> firstUnkept;
    Clock::time_point lastLook{};
    Clock::time_point lastTouch{};
    int savesSeen = 0;
    int loadsSeen = 0;
    std::string published;  // what the last-resort copy holds now ("" for nothing)
    bool publishedAny = false;
    // Why the last time the work was due it could not be written anywhere (a failure code), or 0.
    int failure = 0;

    // Forgets the recovery file; `remove` also deletes it (the work is saved, or given up).
    void Forget(bool remove);
    // Notes that ownFile has just been written by this run; whether it is still that file.
    void NoteOwnFile();
    bool StillOwnFile() const;
};

}  // namespace vedo
