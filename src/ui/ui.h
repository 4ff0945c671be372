// The services every screen uses: the console, the backend behind it, the files, and the one
// place that waits for keys and applies the function-key traps (F1 help; F8, F9, F10 abandon).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "console/backend.h"
#include "console/console.h"
#include "console/failure.h"
#include "console/key.h"
#include "storage/files.h"
#include "ui/destination.h"

namespace vedo {

// Tones of the program (Hz); each lasts one clock tick.
namespace tone {
inline constexpr int WrongMenuKey = 4000;
inline constexpr int EmptyBackspace = 3000;
inline constexpr int CellTooLong = 2000;
inline constexpr int Refused = 999;
}  // namespace tone

// One of Ui::screenKeys typed in an entry; the screen that set them catches it.
struct ScreenKey {
    Key key;
};

class Ui {
  public:
    Ui(Backend& backend, Files files) : io(backend), files(std::move(files)) {}
    Ui(const Ui&) = delete;
    Ui& operator=(const Ui&) = delete;

    Console console;
    Backend& io;
    Files files;

    std::string LastKey;      // the last key read by WaitKey (one character, or NUL + scan code)
    std::string MessageText;  // the text of the last message box

    // Trap state: F1, F9 and F10 from start-up on; F8 while printing.
    bool standardTraps = false;
    bool f8Trapped = false;

    // The error handler in force: the general one, or the printer's while printing. It either
    // returns (the caller goes on with its next step) or throws Abandon.
    std::function<void(int code, int location)> errorHandler;
    // Work done whenever the program is about to wait for a key (keeping unsaved work safe); it
    // may wait for the key itself and never fails.
    std::function<void()> whileWaiting;
    // While an entry is being edited: what confirming it now (Enter, or End on a grid) would do
    // to the report. The recovery copy of the work runs it on the report for the moment of the
    // copy only, so it changes nothing else. Empty when no entry is being edited.
    std::function<void()> unconfirmed;
    // The function keys (scan codes) the running screen acts on even in the middle of one of its
    // entries (T's F7): such a key throws ScreenKey out of the entry, which then stores nothing,
    // as F9 leaves it. The help page takes none of them.
    std::vector<std::uint8_t> screenKeys;

    // Waits for one key, running F1's help and abandoning for F8, F9 and F10.
    Key ReadKey();
    // ReadKey that also stores the key in LastKey.
    Key WaitKey();
    // Between the steps of longer work: acts on a trapped key if one is waiting; other keys stay.
    void CheckTraps();

    void Tone(int hz, int ticks = 1) { io.Tone(hz, ticks); }
    void Beep() { io.Beep(); }

    // Hands a failure to the handler in force.
    void Fail(int code, int location);
    // Runs one step; a PlatformError from it goes to the handler in force. True if it succeeded.
    template <class Step>
    bool Guard(int location, Step&& step) {
        try {
            step();
            return true;
        } catch (const PlatformError& e) {
            // Without a handler (the command line) the failure goes on whole, with the system's
            // reason it carries.
            if (!errorHandler) throw;
            Fail(e.code, location);
            return false;
        }
    }

    // The deepest stack seen at a key wait (the lowest address), for the tests that prove that
    // moving between screens does not nest calls.
    std::uintptr_t StackMark() const { return stackMark_; }
    void ResetStackMark() { stackMark_ = UINTPTR_MAX; }

    // Set while the help page is up, so F1 there does not open it again.
    bool inHelp = false;

  private:
    // True when the key was a trap that has been dealt with (F1), false when it is input.
    bool Trap(Key key);

    std::uintptr_t stackMark_ = UINTPTR_MAX;
};

// Ui::unconfirmed for as long as it lives; what it replaced (the entry of a dialog opened from
// another's) comes back after it.
class UnconfirmedEntry {
  public:
    UnconfirmedEntry(Ui& ui, std::function<void()> confirm)
        : ui_(ui), replaced_(std::move(ui.unconfirmed)) {
        ui.unconfirmed = std::move(confirm);
    }
    ~UnconfirmedEntry() { ui_.unconfirmed = std::move(replaced_); }
    UnconfirmedEntry(const UnconfirmedEntry&) = delete;
    UnconfirmedEntry& operator=(const UnconfirmedEntry&) = delete;

  private:
    Ui& ui_;
    std::function<void()> replaced_;
};

}  // namespace vedo
