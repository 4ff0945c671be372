// What the program needs from the machine it runs on: showing the screen, reading keys, the
// speaker, idling and the command interpreter. The terminal backend and the headless backend
// used by the tests implement it.
#pragma once

#include <optional>
#include <stdexcept>

#include "console/console.h"
#include "console/key.h"

namespace vedo {

class Backend {
  public:
    virtual ~Backend() = default;

    // Make the user see page 0, the cursor and the key line as the console holds them now.
    virtual void Present(const Console& console) = 0;
    // The next key if one has been typed, without waiting; the key stays unread.
    virtual std::optional<Key> PeekKey(const Console& console) = 0;
    // The next key, waiting for it; the screen is presented first.
    virtual Key ReadKey(const Console& console) = 0;
    // A tone of `hz` for `ticks` clock ticks (1/18.2 second each).
    virtual void Tone(int hz, int ticks) = 0;
    // The standard short beep.
    virtual void Beep() = 0;
    // An idle count of `steps` (the start-up pause, the pause after a print refusal).
    virtual void Idle(const Console& console, int steps) = 0;
    // Runs the user's command interpreter interactively with the terminal in its normal mode and
    // takes the screen back afterwards.
    virtual void RunShell() = 0;
};

// Thrown by the headless backend when its key script runs out: a test failure, never a hang.
struct ScriptExhausted : std::runtime_error {
    ScriptExhausted() : std::runtime_error("the key script ran out") {}
};

}  // namespace vedo
