#include "app/recovery.h"

#include <cstdio>
#include <utility>

#include "commands/report_lock.h"
#include "console/cp437.h"
#include "core/number_text.h"
#include "report/report_format.h"
#include "storage/state_folder.h"
#include "terminal/terminal_signals.h"
#include "ui/boxes.h"
#include "ui/locations.h"
#include "ui/palette.h"

namespace vedo {

namespace fs = std::filesystem;

namespace {

using Clock = RecoveryKeeping::Clock;

// While keys are typed ahead the report is looked at no more than this often; at a wait with
// nothing typed it is looked at every time.
constexpr auto kLookEvery = std::chrono::seconds(1);

fs::path DataFolder(const Program& p) {
    return Files::RealPath(p.ui.files.Resolve(p.DataPath.empty() ? "." : p.DataPath));
}

// The folders a recovery file may go to, in the order they are tried: the data path, the
// working folder, and when neither can take it the user's state folder (given in `state` too),
// when the program has one and it is none of the others. Each real path is worked out once.
std::vector<fs::path> RecoveryFolders(const Program& p, fs::path* state = nullptr) {
    const fs::path data = DataFolder(p);
    std::vector<fs::path> folders{data};
    const fs::path here = Files::RealPath(p.ui.files.WorkingDirectory());
    if (here != data) folders.push_back(here);
    if (state) state->clear();
    if (const fs::path& own = p.ui.files.StateFolder(); !own.empty()) {
        fs::path real = Files::RealPath(own);
        if (real != data && real != here) {
            if (state) *state = real;
            folders.push_back(std::move(real));
        }
    }
    return folders;
}

// What the key line says while unsaved work cannot be kept anywhere, in the program's words.
std::string KeepingFailureNotice(int code) {
    if (code == 0) return "";
    if (code == failure::DiskFull) return "Recovery File Not Written: Disk Full";
    return "Recovery File Not Written: Error #" + NumberStoredText(static_cast<float>(code));
}

void ShowKeepingFailure(Program& p) {
    const std::string notice = KeepingFailureNotice(p.keeping.failure);
    // Only a change touches the key line: every touch draws the screen again.
    if (std::as_const(p.ui.console).Keys().notice != notice) p.ui.console.Keys().notice = notice;
}

std::string RecoveryName(int n) {
    char name[16];
    std::snprintf(name, sizeof name, "RECOV%03d.RPT", n);
    return name;
}

}  // namespace

std::string RecoveryText(Program& p) {
    if (!p.ui.unconfirmed) return WriteReportText(p.report);
    const Report kept = p.report;
    try {
        p.ui.unconfirmed();
    } catch (const std::exception&) {
        // What is typed is then not kept; the rest of the work is.
    }
    std::string text = WriteReportText(p.report);
    p.report = kept;  // assigned in place: what the screens hold of it stays valid
    return text;
}

namespace {

bool Unsaved(const Program& p, const std::string& text) {
    if (p.SavedFlag != 0 || p.keeping.baselineDue) return false;
    return !p.keeping.baseline || text != *p.keeping.baseline;
}

// A new recovery file in the first folder that takes one, locked as this run's own. Every name
// taken, or a folder that cannot be written, sends it on to the next folder.
std::string WriteNewRecoveryFile(Program& p, const std::string& text) {
    RecoveryKeeping& k = p.keeping;
    fs::path state;
    const std::vector<fs::path> folders = RecoveryFolders(p, &state);
    int failed = failure::FileExists;
    for (const fs::path& folder : folders) {
        if (folder == state && !MakeStateFolder(folder)) {
            failed = failure::PathNotFound;
            continue;
        }
        for (int n = 1; n <= 999; ++n) {
            const std::string name = RecoveryName(n);
            const fs::path file = folder / name;
            const fs::path lock = LockFileFor(file);
            if (TakeLock(lock, p.guard.Me(), false).result == LockResult::Held) continue;
            try {
                p.ui.files.CreateNew(file.string(), text);
            } catch (const PlatformError& e) {
                ReleaseLock(lock, p.guard.Me());
                if (e.code == failure::FileExists) continue;
                failed = e.code;
                break;  // this folder cannot take it
            }
            k.ownFile = file;
            k.ownLock = lock;
            k.NoteOwnFile();
            k.written = text;
            k.failure = 0;
            return name;
        }
    }
    k.failure = failed;
    return "";
}

std::string WriteRecoveryText(Program& p, const std::string& text) {
    RecoveryKeeping& k = p.keeping;
    // Another file under the own file's name (it was deleted, and another VEDO took the name)
    // is never written over: the work goes to a new file.
    if (!k.ownFile.empty() && !k.StillOwnFile()) k.Forget(false);
    if (!k.ownFile.empty()) {
        try {
            // Replaced whole: a power cut leaves the last copy or this one, never a part.
            p.ui.files.Write(k.ownFile.string(), text);
            k.NoteOwnFile();
            k.written = text;
            k.failure = 0;
            return k.ownFile.filename().string();
        } catch (const PlatformError& e) {
            // Its folder went away, became read-only or is full: the work goes to a new file
            // where one can go, and the older copy is removed once it is there; if none can,
            // the older copy stays this run's own.
            RecoveryKeeping older;
            std::swap(older.ownFile, k.ownFile);
            std::swap(older.ownLock, k.ownLock);
            std::swap(older.ownDevice, k.ownDevice);
            std::swap(older.ownInode, k.ownInode);
            std::swap(older.ownChanged, k.ownChanged);
            older.guard = k.guard;
            std::string name = WriteNewRecoveryFile(p, text);
            if (!name.empty()) {
                older.Forget(true);
                return name;
            }
            const int failed = e.code;
            std::swap(older.ownFile, k.ownFile);
            std::swap(older.ownLock, k.ownLock);
            std::swap(older.ownDevice, k.ownDevice);
            std::swap(older.ownInode, k.ownInode);
            std::swap(older.ownChanged, k.ownChanged);
            k.failure = failed;
            return "";
        }
    }
    return WriteNewRecoveryFile(p, text);
}

// The last resort's copy of the work as it stands now, or none.
void Publish(Program& p, const std::string& text, bool keep) {
    RecoveryKeeping& k = p.keeping;
    const std::string key = keep ? k.ownFile.string() + '\n' + std::to_string(k.ownChanged) + '\n' +
                                       p.DataPath + '\n' + p.guard.heldLock.string() + '\n' + text
                                 : "";
    if (k.publishedAny && key == k.published) return;
    k.published = key;
    k.publishedAny = true;
    if (!keep) {
        terminal_signals::ClearLastResortCopy();
        return;
    }
    terminal_signals::LastResortCopy copy;
    copy.bytes = text;
    copy.ownFile = k.ownFile.string();
    copy.ownDevice = k.ownDevice;
    copy.ownInode = k.ownInode;
    copy.ownChanged = k.ownChanged;
    // The report folders first, the state folder always in the last place (made if missing).
    fs::path state;
    const std::vector<fs::path> folders = RecoveryFolders(p, &state);
    std::size_t next = 0;
    for (const fs::path& folder : folders)
        if (folder != state && next + 1 < copy.folders.size())
            copy.folders[next++] = (folder / "").string();
    if (!state.empty()) copy.folders.back() = (state / "").string();
    copy.makeLastFolder = !state.empty();
    copy.locks = {p.guard.heldLock.string(), k.ownLock.string()};
    copy.lockText = LockText(p.guard.Me());
    terminal_signals::PublishLastResortCopy(copy);
}

// Looks at the report once; returns how long until unkept changes are due to be written.
std::optional<Clock::duration> Look(Program& p, bool force) {
    RecoveryKeeping& k = p.keeping;
    const Clock::time_point now = k.now();
    if (!force && now - k.lastLook < kLookEvery &&
        !(k.firstUnkept && now - *k.firstUnkept >= kKeepWorkEvery))
        return std::nullopt;
    k.lastLook = now;
    if (now - k.lastTouch >= std::chrono::hours(1)) {
        // A run of days keeps its locks: they count as stale after a day untouched.
        k.lastTouch = now;
        if (!p.guard.heldLock.empty()) TouchLock(p.guard.heldLock, p.guard.Me());
        if (!k.ownLock.empty()) TouchLock(k.ownLock, p.guard.Me());
    }
    if (p.guard.saves != k.savesSeen || p.guard.loads != k.loadsSeen) {
        // A save keeps the work in its report file; a load puts another report in memory (the
        // work it replaced, never saved, stays in its recovery file).
        k.Forget(p.guard.saves != k.savesSeen);
        k.savesSeen = p.guard.saves;
        k.loadsSeen = p.guard.loads;
        k.baselineDue = true;
    }
    const std::string text = RecoveryText(p);
    if (k.baselineDue) {
        // A value being typed is not yet in the report: the baseline is the report as stored.
        k.baseline = p.ui.unconfirmed ? WriteReportText(p.report) : text;
        k.baselineDue = false;
    }
    if (!Unsaved(p, text)) {
        if (!k.ownFile.empty()) k.Forget(true);  // changed back to what is saved
        k.failure = 0;
        ShowKeepingFailure(p);
        Publish(p, text, false);
        return std::nullopt;
    }
    if (text == k.written) {
        k.firstUnkept.reset();
    } else {
        if (!k.firstUnkept) k.firstUnkept = now;
        if (now - *k.firstUnkept >= kKeepWorkEvery) {
            WriteRecoveryText(p, text);
            ShowKeepingFailure(p);
            k.firstUnkept.reset();
        }
    }
    Publish(p, text, true);
    if (!k.firstUnkept) return std::nullopt;
    return *k.firstUnkept + kKeepWorkEvery - now;
}

// The widest text a message box takes.
constexpr std::size_t kBoxText = 74;

// `lead` and then a host path as the screen shows it, the path cut at its front so that the
// whole stays in a box.
std::string WithPath(const std::string& lead, const fs::path& path) {
    std::string where = Cp437FromHostName(path.string());
    if (lead.size() + where.size() > kBoxText) {
        const std::size_t room = kBoxText > lead.size() + 3 ? kBoxText - lead.size() - 3 : 0;
        where = "..." + where.substr(where.size() - std::min(room, where.size()));
    }
    return lead + where;
}

void LoadRecoveryFile(Program& p, const WaitingRecovery& w) {
    Ui& ui = p.ui;
    LockClaim claim = ClaimLockForFile(p, w.file, w.name);
    const bool loaded = ui.Guard(location::LoadRead, [&] {
        const std::string bytes = ui.files.Read(w.file.string());
        UpperBox(ui, WithPath("Loading ", w.file));
        // Taken only when the whole file read.
        Report read = p.report;
        ReadReportText(bytes, read);
        p.report = std::move(read);
        p.SavedFlag = 1;
        RecomputeAfterLoad(p.report, p.BarString);
        p.CurrentFileName = w.name;
        RememberFileOnDisk(p, w.file, bytes);
    });
    if (loaded) {
        claim.Keep();
        SayWhenOpenedWithoutLock(p, claim, w.name);
    }
}

}  // namespace

std::string WriteRecoveryFile(Program& p) {
    if (p.SavedFlag != 0) return "";
    const std::string text = RecoveryText(p);
    if (!Unsaved(p, text)) return "";
    return WriteRecoveryText(p, text);
}

void NoteStartingPoint(Program& p) {
    RecoveryKeeping& k = p.keeping;
    k.baselineDue = true;
    k.savesSeen = p.guard.saves;
    k.loadsSeen = p.guard.loads;
}

void KeepUnsavedWork(Program& p) {
    try {
        Ui& ui = p.ui;
        bool idle = !ui.io.PeekKey(ui.console);
        // Waiting with nothing typed: the work is written once it is due, key or no key.
        for (int round = 0; round < 3; ++round) {
            const std::optional<Clock::duration> due = Look(p, idle || round > 0);
            if (!due || !idle) return;
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(*due).count();
            ui.io.Idle(ui.console, static_cast<int>(std::min<long long>(ms + 5, 3600000) * 10));
            idle = !ui.io.PeekKey(ui.console);
            if (!idle) return;
        }
    } catch (const std::exception&) {
        // Keeping work must never stand in the way of the work itself.
    }
}

void InstallWorkKeeping(Program& p) {
    p.ui.whileWaiting = [&p] { KeepUnsavedWork(p); };
}

void LeaveReport(Program& p) {
    p.keeping.Forget(true);
    p.keeping.failure = 0;
    ShowKeepingFailure(p);
    Publish(p, "", false);
    ReleaseReportLock(p);
}

void KeepWorkOnExit(Program& p) {
    try {
        WriteRecoveryFile(p);
    } catch (const std::exception&) {
    }
    p.keeping.Forget(false);
    ReleaseReportLock(p);
}

std::vector<WaitingRecovery> RecoveryFiles(const Program& p) {
    std::vector<WaitingRecovery> waiting;
    const std::vector<fs::path> folders = RecoveryFolders(p);
    for (std::size_t i = 0; i < folders.size(); ++i) {
        std::vector<std::string> names;
        try {
            names = p.ui.files.MatchingIn(folders[i], "RECOV???.RPT");
        } catch (const PlatformError&) {
            continue;
        }
        for (const std::string& name : names) {
            const fs::path file = folders[i] / name;
            if (file == p.keeping.ownFile) continue;
            if (OtherHolder(LockFileFor(file), p.guard.Me())) continue;  // a running VEDO's
            waiting.push_back({name, file, i > 0});
        }
    }
    return waiting;
}

void AnnounceRecoveryFiles(Program& p) {
    const std::vector<WaitingRecovery> waiting = RecoveryFiles(p);
    if (waiting.empty()) return;
    const WaitingRecovery& first = waiting.front();
    std::string names = first.name;
    if (waiting.size() > 1) names += " and " + std::to_string(waiting.size() - 1) + " more";
    p.ui.Beep();
    CentreBox(p.ui, "Press <L> to load " + first.name + " now, any other key to go on.");
    UpperBox(p.ui,
             WithPath("Unsaved work was kept in " + names + " in ", first.file.parent_path()));
    const Key key = p.ui.WaitKey();
    ScreenColours(p.ui.console);
    if (key.Is('l') || key.Is('L')) LoadRecoveryFile(p, first);
    ScreenColours(p.ui.console);
}

}  // namespace vedo
