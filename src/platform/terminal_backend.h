// The terminal backend itself, for the factory in terminal.h and for the benchmark that counts
// the bytes it writes. The rest of the program sees only Backend.
#pragma once

#include <chrono>
#include <cstdio>
#include <deque>
#include <optional>

#include "platform/backend.h"
#include "platform/terminal_screen.h"

struct screen;  // curses' SCREEN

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

  private:
    enum class Event { None, Key, Resize };

    void Select() const;
    bool TooSmall() const;
    void WaitUntilLargeEnough();
    void ShowSizeMessage();
    void Draw(const Console& console);
    void DrawCell(int index, ScreenCell cell);
    void PlaceCursor(const Console& console);
    // One thing from the terminal within `waitMs` (-1: however long it takes); keys go to the
    // queue.
    Event Poll(int waitMs);
    Event Queue(Key key);
    Key AfterEsc();
    void ActOnExitSignal();
    [[noreturn]] void EmergencyExit(int sig);
    void LostTerminal();

    TerminalOptions options_;
    screen* screen_ = nullptr;
    int inputFd_ = 0;
    int ttyFd_ = 0;
    bool utf8_ = true;
    int colorMode_ = 0;  // 16, 8 or 0 (no colours: reverse video and bold stand in)
    bool pairZeroIsWhiteOnBlack_ = false;

    ScreenImage shown_{};
    bool redrawAll_ = true;
    std::uint64_t presentedGeneration_ = 0;
    const Console* presentedConsole_ = nullptr;
    // Showing or hiding the cursor does not count as a change of the console: compared apart.
    struct CursorState {
        bool visible = false;
        int row = 0, column = 0;
        friend bool operator==(const CursorState&, const CursorState&) = default;
    } presentedCursor_;
    int cursorState_ = -1;  // what curs_set was last given

    std::deque<Key> queue_;
    bool discardKeys_ = false;
    std::chrono::steady_clock::time_point lastBell_{};
};

}  // namespace vedo
