// A report file shared with other VEDOs (a report folder on a network drive): the lock that
// tells them that it is open here, and the check that nobody else wrote it since this run loaded
// or saved it. The save, load and kill commands call these at their steps.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "program/program.h"

namespace vedo {

// The host file that DataPath + `name` stands for, links followed, so that every way of naming
// one file gives one lock.
std::filesystem::path SharedFileFor(const Program& p, const std::string& name);

// "X.RPT is open in another VEDO: user, machine, since when", at most a box wide.
std::string OpenElsewhereText(const std::string& name, const LockHolder& holder, long long now);

// A lock claimed for a load or a save. It is let go again unless the command keeps it.
class LockClaim {
  public:
    // `takeOver`: another VEDO holds it, and the user said to take it over once the work is done.
    LockClaim(Program& p, std::filesystem::path lock, bool takeOver = false)
        : p_(&p), lock_(std::move(lock)), takeOver_(takeOver) {}
    LockClaim(LockClaim&& other) noexcept
        : p_(other.p_),
          lock_(std::move(other.lock_)),
          takeOver_(other.takeOver_),
          kept_(other.kept_),
          without_(other.without_) {
        other.kept_ = true;
    }
    LockClaim& operator=(LockClaim&&) = delete;
    ~LockClaim();
    // The report in memory is now the claimed file's: its lock replaces the one held (none for
    // the default report or a report opened read-only, so the old one simply goes).
    void Keep();

    // Why the file is claimed without a lock although it takes one: the folder cannot be written,
    // or it cannot hold a lock file. None for a lock taken, held elsewhere, or not wanted.
    enum class Without { Nothing, Unwritable, NoLockFiles };
    Without WithoutLock() const { return without_; }
    void SetWithoutLock(Without why) { without_ = why; }

  private:
    Program* p_;
    std::filesystem::path lock_;
    bool takeOver_ = false;
    bool kept_ = false;
    Without without_ = Without::Nothing;
};

// Load of `name`: claims its lock before it is read. When another VEDO has it open, says so and
// asks: y takes it over, any other key reads it without the lock (read only: a save of that
// name asks again).
LockClaim ClaimLockForLoad(Program& p, const std::string& name);
// The same for a report file named by its host path (a recovery file outside the data path).
LockClaim ClaimLockForFile(Program& p, const std::filesystem::path& file, const std::string& name);
// After a load of `name` under `claim`: when the report could not be locked, says so and why
// ("X.RPT opened without a lock: the folder cannot be written") and waits for a key, so that the
// user knows another VEDO will not be told it is open here.
void SayWhenOpenedWithoutLock(Program& p, const LockClaim& claim, const std::string& name);
// The words of that notice ("" when there is nothing to say).
std::string OpenedWithoutLockText(const std::string& name, LockClaim::Without why);

// A load read `bytes` from the file of `name`: remembered for the save's check.
void RememberReportOnDisk(Program& p, const std::string& name, std::string_view bytes);
void RememberFileOnDisk(Program& p, const std::filesystem::path& file, std::string_view bytes);

// Save of `name`: nothing when it must not go on: another VEDO has the file open and the user did
// not take it over, or someone else wrote it since this run loaded or saved it and the user did
// not say to overwrite it.
std::optional<LockClaim> ClearToSave(Program& p, const std::string& name);
// After the write: the report holds the claimed lock and remembers the file as written.
void SettleSave(Program& p, const std::string& name, LockClaim& claim, std::string_view text);

// Kill of `name`: false when another VEDO has it open and the user did not say to delete it.
bool ClearToKill(Program& p, const std::string& name);
// The lock of the file `name` stands for, found before the file goes (a link's target names it).
std::filesystem::path ReportLockOf(const Program& p, const std::string& name);
// After the kill: the deleted report's lock goes with it, whoever held it; this run's own stops
// being held.
void RemoveKilledReportLock(Program& p, const std::filesystem::path& lock);

// Quit, Restart and leaving: the report's lock goes.
void ReleaseReportLock(Program& p);

}  // namespace vedo
