/*
 * Waits for keys and hands failures on. ReadKey passes each key through Trap, which deals with it
 * on the spot, throws to unwind the screen that was waiting, or lets it through as input.
 * CheckTraps does this for trap keys already queued, without blocking.
 */
#include "ui/ui.h"

#include <algorithm>

#include "ui/help.h"

namespace vedo {

bool Ui::Trap(Key key) {
    if (!key.IsExtended()) return false;
    if (standardTraps) {
        switch (key.scan) {
            case keys::F1:
                if (!inHelp) HelpScreen(*this);
                return true;
            case keys::F9:
                throw Abandon{Destination::To(Place::SelectorNext)};
            case keys::F10:
                throw Abandon{Destination::To(Place::MainMenu)};
            default:
                break;
        }
    }
    if (f8Trapped && key.scan == keys::F8) throw Abandon{Destination::To(Place::PrintMenu)};
    if (!inHelp && std::find(screenKeys.begin(), screenKeys.end(), key.scan) != screenKeys.end())
        throw ScreenKey{key};
    return false;
}

Key Ui::ReadKey() {
    volatile char here = 0;
    const auto mark = reinterpret_cast<std::uintptr_t>(&here);
    // The lowest address is kept because the stack grows downward.
    if (mark < stackMark_) stackMark_ = mark;
    for (;;) {
        if (whileWaiting) whileWaiting();
        const Key key = io.ReadKey(console);
        files.ForgetLookups();  // what a key does looks the disk up afresh
        if (!Trap(key)) return key;
    }
}

Key Ui::WaitKey() {
    const Key key = ReadKey();
    LastKey = key.Text();
    return key;
}

void Ui::CheckTraps() {
    for (;;) {
        const std::optional<Key> key = io.PeekKey(console);
        if (!key || !key->IsExtended()) return;
        const bool trapped = (standardTraps && (key->scan == keys::F1 || key->scan == keys::F9 ||
                                                key->scan == keys::F10)) ||
                             (f8Trapped && key->scan == keys::F8);
        if (!trapped) return;
        // The key is taken out before Trap runs, because Trap throws for F8, F9 and F10 and would
        // otherwise leave it queued to fire again.
        io.ReadKey(console);
        Trap(*key);
    }
}

void Ui::Fail(int code, int location) {
    if (errorHandler) {
        errorHandler(code, location);
        return;
    }
    // Guard rethrows by itself when no handler is set, so only a direct call gets here.
    throw PlatformError(code, "no error handler installed");
}

}  // namespace vedo
