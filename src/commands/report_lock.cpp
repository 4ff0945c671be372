#include "commands/report_lock.h"

#include <ctime>

#include "report/name.h"
#include "ui/boxes.h"
#include "ui/palette.h"

namespace vedo {

namespace fs = std::filesystem;

namespace {

// The widest text a message box takes on an 80-column screen.
constexpr std::size_t kBoxText = 74;

std::string Cut(std::string text, std::size_t width) {
    if (text.size() > width) text.resize(width);
    return text;
}

std::string SinceText(long long since, long long now) {
    const std::time_t s = static_cast<std::time_t>(since), n = static_cast<std::time_t>(now);
    std::tm then{}, today{};
    localtime_r(&s, &then);
    localtime_r(&n, &today);
    char text[32];
    const bool sameDay = then.tm_year == today.tm_year && then.tm_yday == today.tm_yday;
    std::strftime(text, sizeof text, sameDay ? "%H:%M" : "%b %d %H:%M", &then);
    return text;
}

// Whether a save or load of `name` is one that takes a lock: every VEDO reads the default
// report at start-up, so it is never held.
bool Lockable(const std::string& name) {
    return !name.empty() && !IsDefaultReportName(name);
}

// The words and the question, the words above it as the quit warning stands above its question.
bool AskOverOtherHolder(Program& p, const std::string& name, const LockHolder& holder,
                        std::string_view question) {
    Ui& ui = p.ui;
    ui.Beep();
    ui.console.ShowCursor(false);
    CentreBox(ui, question);
    UpperBox(ui, OpenElsewhereText(name, holder, std::time(nullptr)));
    const Key key = ui.ReadKey();
    ScreenColours(ui.console);
    return key.Is('y') || key.Is('Y');
}

void Release(Program& p) {
    ReleaseLock(p.guard.heldLock, p.guard.Me());
    p.guard.heldLock.clear();
}

// Takes the lock of `file` for a load or a save; asks when another VEDO holds it. A yes takes it
// over only once the command has done its work (the claim is kept); a no sets `go` to false.
LockClaim Claim(Program& p, const fs::path& file, const std::string& name,
                std::string_view question, bool& go) {
    go = true;
    if (!Lockable(name)) return LockClaim(p, {});
    const fs::path lock = LockFileFor(file);
    std::optional<LockHolder> other;
    // Taken again even where this run held it once: another VEDO may have taken it over since
    // and ended, and the lock file must name this run again, or the next VEDO to come takes the
    // stale lock over without a word while the report is open here.
    const LockAttempt attempt = TakeLock(lock, p.guard.Me(), false);
    if (attempt.result == LockResult::Held) {
        other = attempt.holder;
    } else if (attempt.result != LockResult::Taken) {
        // Held here before, the lock stays as it is; a new one the folder cannot take.
        if (lock == p.guard.heldLock) return LockClaim(p, lock);
        LockClaim none(p, {});
        none.SetWithoutLock(attempt.unwritable ? LockClaim::Without::Unwritable
                                               : LockClaim::Without::NoLockFiles);
        return none;
    }
    if (!other) return LockClaim(p, lock);
    if (!AskOverOtherHolder(p, name, *other, question)) {
        go = false;
        return LockClaim(p, {});
    }
    return LockClaim(p, lock, true);
}

}  // namespace

fs::path SharedFileFor(const Program& p, const std::string& name) {
    return Files::RealPath(p.ui.files.Resolve(p.DataPath + name));
}

std::string OpenElsewhereText(const std::string& name, const LockHolder& holder, long long now) {
    std::string machine = holder.machine.substr(0, holder.machine.find('.'));
    std::string user = holder.user;
    const std::string head = name + " is open in another VEDO: ";
    const std::string tail = ", since " + SinceText(holder.since, now);
    // Long names are cut so that the whole sentence stays in its box.
    const std::size_t room =
        kBoxText > head.size() + tail.size() + 2 ? kBoxText - head.size() - tail.size() - 2 : 2;
    if (user.size() + machine.size() > room) {
        const std::size_t half = room / 2;
        if (user.size() > half && machine.size() > room - half) {
            user = Cut(user, half);
            machine = Cut(machine, room - half);
        } else if (user.size() > machine.size()) {
            user = Cut(user, room - machine.size());
        } else {
            machine = Cut(machine, room - user.size());
        }
    }
    return head + user + ", " + machine + tail;
}

LockClaim::~LockClaim() {
    if (!kept_ && !takeOver_ && !lock_.empty() && lock_ != p_->guard.heldLock)
        ReleaseLock(lock_, p_->guard.Me());
}

void LockClaim::Keep() {
    if (kept_) return;
    kept_ = true;
    if (takeOver_ && TakeLock(lock_, p_->guard.Me(), true).result != LockResult::Taken)
        lock_.clear();
    if (lock_ != p_->guard.heldLock) Release(*p_);
    p_->guard.heldLock = lock_;
}

LockClaim ClaimLockForLoad(Program& p, const std::string& name) {
    return ClaimLockForFile(p, SharedFileFor(p, name), name);
}

LockClaim ClaimLockForFile(Program& p, const fs::path& file, const std::string& name) {
    bool take = true;
    // A "no" reads the report all the same, without the lock.
    return Claim(p, file, name, "Y takes it over, any other key opens it read-only.", take);
}

std::string OpenedWithoutLockText(const std::string& name, LockClaim::Without why) {
    switch (why) {
        case LockClaim::Without::Unwritable:
            return name + " opened without a lock: the folder cannot be written";
        case LockClaim::Without::NoLockFiles:
            return name + " opened without a lock: the folder takes no lock files";
        case LockClaim::Without::Nothing:
            break;
    }
    return {};
}

void SayWhenOpenedWithoutLock(Program& p, const LockClaim& claim, const std::string& name) {
    const std::string text = OpenedWithoutLockText(name, claim.WithoutLock());
    if (text.empty()) return;
    Ui& ui = p.ui;
    ui.Beep();
    ui.console.ShowCursor(false);
    UpperBox(ui, Cut(text, kBoxText));
    ui.WaitKey();
    ScreenColours(ui.console);
}

void RememberReportOnDisk(Program& p, const std::string& name, std::string_view bytes) {
    RememberFileOnDisk(p, SharedFileFor(p, name), bytes);
}

void RememberFileOnDisk(Program& p, const fs::path& file, std::string_view bytes) {
    p.guard.lastFile = file;
    p.guard.lastSeen = IdentityOf(file, bytes);
    ++p.guard.loads;
}

std::optional<LockClaim> ClearToSave(Program& p, const std::string& name) {
    bool go = true;
    const fs::path file = SharedFileFor(p, name);
    LockClaim claim =
        Claim(p, file, name, "Y saves over it all the same, any other key leaves it.", go);
    if (!go) return std::nullopt;
    if (p.guard.lastSeen && file == p.guard.lastFile) {
        std::string now;
        bool there = true;
        try {
            now = p.ui.files.Read(p.DataPath + name);
        } catch (const PlatformError&) {
            there = false;  // gone or unreadable: the save's own question follows
        }
        const DiskIdentity seen = IdentityOf(file, now);
        // The bytes decide: a file written again with the same bytes lost nothing.
        if (there && (seen.size != p.guard.lastSeen->size || seen.hash != p.guard.lastSeen->hash)) {
            Ui& ui = p.ui;
            ui.Beep();
            ui.console.ShowCursor(false);
            CentreBox(ui, name + " was changed by someone else since you loaded it. Overwrite it?");
            const Key key = ui.ReadKey();
            if (!key.Is('y') && !key.Is('Y')) return std::nullopt;
        }
    }
    return claim;
}

void SettleSave(Program& p, const std::string& name, LockClaim& claim, std::string_view text) {
    claim.Keep();
    p.guard.lastFile = SharedFileFor(p, name);
    p.guard.lastSeen = IdentityOf(p.guard.lastFile, text);
    ++p.guard.saves;
    p.keeping.Forget(true);  // the work is in its report file now
}

bool ClearToKill(Program& p, const std::string& name) {
    const fs::path lock = LockFileFor(SharedFileFor(p, name));
    const std::optional<LockHolder> other = OtherHolder(lock, p.guard.Me());
    if (!other) return true;
    return AskOverOtherHolder(p, name, *other,
                              "Y deletes it all the same, any other key leaves it.");
}

fs::path ReportLockOf(const Program& p, const std::string& name) {
    return LockFileFor(SharedFileFor(p, name));
}

void RemoveKilledReportLock(Program& p, const fs::path& lock) {
    if (lock == p.guard.heldLock) {
        Release(p);
        return;
    }
    // This run's own recovery file keeps its lock while the run keeps the work in it.
    if (lock == p.keeping.ownLock) return;
    RemoveLock(lock, p.guard.Me());
}

void ReleaseReportLock(Program& p) {
    Release(p);
    p.guard.lastSeen.reset();
    p.guard.lastFile.clear();
}

}  // namespace vedo
