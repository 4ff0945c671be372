// The comparables store kept up to date behind the user's back: a saved report's folder is
// indexed by the helper `vedo-comps` at the next key wait, in a child the keys never wait for.
// A folder not yet done is written in a note in the state folder, so that a helper missing or
// failing, or a run that ended first, is tried again, at the next start at the latest.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "program/program.h"

namespace vedo {

class CompsUpkeep {
  public:
    using Clock = std::chrono::steady_clock;
    // `note` empty: what is to do is kept in memory only.
    CompsUpkeep(std::filesystem::path workingFolder, std::filesystem::path note);
    ~CompsUpkeep();
    CompsUpkeep(const CompsUpkeep&) = delete;
    CompsUpkeep& operator=(const CompsUpkeep&) = delete;

    // A report was saved at this host path: its folder is to be indexed.
    void Saved(const std::filesystem::path& report);
    // At a key wait: reaps a helper that ended and starts the next one that is due, unless
    // `keyWaiting` (keys typed ahead come first: the next key wait with none does it). Never
    // waits and never fails.
    void Tick(Clock::time_point now = Clock::now(), bool keyWaiting = false);

    const std::vector<std::string>& Pending() const { return pending_; }
    bool Running() const { return running_ > 0; }

    // How long a folder that could not be indexed waits before it is tried again.
    static constexpr std::chrono::seconds kRetryAfter{30};

  private:
    void WriteNote() const;

    std::filesystem::path workingFolder_, note_;
    std::vector<std::string> pending_;  // folders, oldest first
    pid_t running_ = 0;
    std::string runningFolder_;
    Clock::time_point nextTry_{};
};

// The note of folders to index in the state folder.
std::filesystem::path CompsNote(const std::filesystem::path& stateFolder);

// Makes the program's upkeep: each save queues its folder and each key wait runs Tick, beside
// what the key wait already did.
void InstallCompsUpkeep(Program& p);

}  // namespace vedo
