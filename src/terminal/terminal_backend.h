// The terminal backend itself, for the factory in terminal.h and for the tests and benchmarks
// that look at the bytes it writes. The rest of the program sees only Backend.
#pragma once

#include <signal.h>
#include <termios.h>

#include <chrono>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "console/backend.h"
#include "terminal/screen_writer.h"
#include "terminal/terminal_caps.h"
#include "terminal/terminal_keys.h"
#include "terminal/terminal_screen.h"

namespace vedo {

struct TerminalOptions {
    std::FILE* in = stdin;
    std::FILE* out = stdout;
    const char* terminalType = nullptr;  // nullptr: $TERM
    // Signal handlers, the terminate handler and the emergency exit belong to the one terminal
    // the program runs on; a benchmark's second terminal on a file must leave them alone.
    bool ownsProcess = true;
    // Repaint the whole screen at every present (for comparison in the benchmark).
    bool redrawEverything = false;
    // Whether glyphs go out as UTF-8 (-1: as the locale says).
    int utf8 = -1;
    // Where the size of an output that is no terminal comes from, asked as often as a terminal's
    // would be (an emulated terminal in the tests, which can be resized); empty: LINES and
    // COLUMNS, read once.
    std::function<std::pair<int, int>()> size;  // rows, columns
};

class TerminalBackend : public Backend {
  public:
    explicit TerminalBackend(const TerminalOptions& options);
    ~TerminalBackend() override;
    TerminalBackend(const TerminalBackend&) = delete;
    TerminalBackend& operator=(const TerminalBackend&) = delete;

    void Present(const Console& console) override;
    std::optional<Key> PeekKey(const Console& console) override;
    Key ReadKey(const Console& console) override;
    void Tone(int hz, int ticks) override;
    void Beep() override;
    void Idle(const Console& console, int steps) override;
    void RunShell() override;

    const TerminalCaps& Caps() const { return caps_; }
    const ScreenWriter& Writer() const { return *writer_; }
    // The write calls made so far and the frames sent, for the benchmarks.
    long Writes() const { return writes_; }
    long Frames() const { return frames_; }

  private:
    enum class Event { None, Key, Resize };

    bool CheckSize();
    bool TooSmall() const { return rows_ < Console::kRows || columns_ < Console::kColumns; }
    void WaitUntilLargeEnough();
    void ShowSizeMessage();
    // Sends the bytes, all of them: a write that takes only part is carried on, and keys are
    // read meanwhile.
    void Send(std::string bytes);
    void Flush();
    // Keys that have arrived, without waiting.
    void Drain();
    // One thing from the terminal within `waitMs` (-1: however long it takes); keys go to the
    // queue.
    Event Poll(int waitMs);
    bool ReadInput();
    Event Queue(Key key);
    void EnterRawMode();
    // Leaves full-screen mode and gives the terminal its own settings back.
    void Leave();
    void ActOnExitSignal();
    void SetEntered(bool on);
    // Ctrl+Z typed: the program stops until it is continued.
    void ActOnSuspend();
    // After the program was stopped and continued: the terminal taken again and the whole
    // screen drawn anew. True when that happened.
    bool ActOnContinue();
    [[noreturn]] void EmergencyExit(int sig);
    void LostTerminal();

    TerminalOptions options_;
    TerminalCaps caps_;
    std::unique_ptr<ScreenWriter> writer_;
    std::unique_ptr<KeyDecoder> decoder_;
    int inputFd_ = 0, outputFd_ = 1, ttyFd_ = 0;
    termios saved_{};
    bool haveSaved_ = false;
    bool entered_ = false;   // full-screen mode sent
    bool enterNext_ = true;  // the next frame enters full-screen mode first
    int rows_ = Console::kRows, columns_ = Console::kColumns;
    bool sizeFromTerminal_ = false;

    bool redrawAll_ = true;
    std::uint64_t presentedGeneration_ = 0;
    const Console* presentedConsole_ = nullptr;
    CursorWanted presentedCursor_{};

    std::string pending_;
    long writes_ = 0, frames_ = 0;
    std::deque<Key> queue_;
    bool discardKeys_ = false;
    bool suspendWanted_ = false;
    std::chrono::steady_clock::time_point lastBell_{};
    struct sigaction previousWinch_ {};
    bool winchInstalled_ = false;
};

}  // namespace vedo
