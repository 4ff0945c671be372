#include "app/comps_upkeep.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <system_error>

#include "console/failure.h"
#include "processes/child_processes.h"
#include "storage/installed_data.h"
#include "storage/state_folder.h"

namespace vedo {

namespace fs = std::filesystem;

namespace {
constexpr const char* kHelperName = "vedo-comps";
constexpr const char* kHelperVariable = "VEDO_COMPS_HELPER";
}  // namespace

fs::path CompsNote(const fs::path& stateFolder) {
    if (stateFolder.empty()) return {};
    return stateFolder / "comps-to-index";
}

CompsUpkeep::CompsUpkeep(fs::path workingFolder, fs::path note)
    : workingFolder_(std::move(workingFolder)), note_(std::move(note)) {
    if (note_.empty()) return;
    std::ifstream in(note_);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty() && line[0] == '/' &&
            std::find(pending_.begin(), pending_.end(), line) == pending_.end())
            pending_.push_back(line);
}

CompsUpkeep::~CompsUpkeep() {
    // A run still going is ended with the program; its folder stays in the note.
    if (running_ > 0) EndChild(running_);
}

void CompsUpkeep::Saved(const fs::path& report) {
    try {
        std::error_code ec;
        const fs::path folder = fs::absolute(report, ec).parent_path();
        if (ec || folder.empty()) return;
        const std::string name = folder.lexically_normal().string();
        if (name.find('\n') != std::string::npos) return;  // a note holds one folder a line
        if (std::find(pending_.begin(), pending_.end(), name) == pending_.end())
            pending_.push_back(name);
        nextTry_ = {};  // a new save is worth a try at once
        WriteNote();
    } catch (const std::exception&) {
        // The store must never stand in the way of a save.
    }
}

void CompsUpkeep::WriteNote() const {
    if (note_.empty()) return;
    if (pending_.empty()) {
        std::error_code ec;
        fs::remove(note_, ec);
        return;
    }
    if (!MakeStateFolder(note_.parent_path())) return;
    const fs::path scratch = note_.string() + ".new";
    {
        std::ofstream out(scratch, std::ios::trunc);
        for (const std::string& folder : pending_) out << folder << '\n';
        out.flush();
        if (!out) return;
    }
    std::error_code ec;
    fs::rename(scratch, note_, ec);
}

void CompsUpkeep::Tick(Clock::time_point now, bool keyWaiting) {
    try {
        if (running_ > 0) {
            const std::optional<int> status = ChildEnded(running_);
            if (!status) return;
            running_ = 0;
            if (WIFEXITED(*status) && WEXITSTATUS(*status) == 0) {
                std::erase(pending_, runningFolder_);
                WriteNote();
            } else {
                nextTry_ = now + kRetryAfter;
            }
            runningFolder_.clear();
        }
        if (pending_.empty() || now < nextTry_ || keyWaiting) return;
        const HelperLookup helper = FindHelperProgram(kHelperName, kHelperVariable);
        if (helper.path.empty()) {
            nextTry_ = now + kRetryAfter;
            return;
        }
        std::error_code ec;
        const std::string folder = pending_.front();
        // The oldest goes to the back, so that one folder that always fails holds up no other.
        std::rotate(pending_.begin(), pending_.begin() + 1, pending_.end());
        running_ = StartChild({helper.path.string(),
                               {kHelperName, "--working-folder",
                                fs::absolute(workingFolder_, ec).string(), "index", folder},
                               -1,
                               -1,
                               -1});
        runningFolder_ = folder;
    } catch (const std::exception&) {
        running_ = 0;
        nextTry_ = now + kRetryAfter;
    }
}

void InstallCompsUpkeep(Program& p) {
    auto upkeep = std::make_shared<CompsUpkeep>(p.ui.files.WorkingDirectory(),
                                                CompsNote(p.ui.files.StateFolder()));
    p.reportSaved = [upkeep](const fs::path& report) { upkeep->Saved(report); };
    std::function<void()> before = std::move(p.ui.whileWaiting);
    p.ui.whileWaiting = [&p, upkeep, before = std::move(before)] {
        // Looking for a key first puts the screen out, so the helper starts behind a screen
        // already shown, and never while keys typed ahead wait.
        const bool keyWaiting = p.ui.io.PeekKey(p.ui.console).has_value();
        upkeep->Tick(CompsUpkeep::Clock::now(), keyWaiting);
        if (before) before();
    };
}

}  // namespace vedo
