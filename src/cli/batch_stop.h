// A batch command (print, check, export, import) told to end by a signal (SIGINT, SIGTERM and
// the other signals that end a process): it ends at once with status 128 + the signal, its
// children (the PDF helper, a print command, lp) with it, no unfinished file left, and a line on
// standard error that says what was done and what was not.
//
// Check, export and import have nothing of their own to finish: the handler ends them itself,
// with the line the command last gave (SayOnStop). Print has runs to end and files to remove:
// the handler ends the children at once, which ends every wait on them, and the command sees
// Requested() at its next step (at most some tens of milliseconds later), ends its run and says
// what it printed; should it be held up elsewhere, the handler's own timer ends it after a few
// seconds as for the others.
#pragma once

#include <string>

namespace vedo::batch_stop {

// Installs the handlers for the process (the program's main does, before a command runs; the
// tests run the commands without them). SIGXFSZ is ignored, so that a file grown past the
// limit of its size fails to be written rather than ending the command half-way.
void Install();

// The signal that asked the command to end, or 0.
int Requested();

// The line the handler writes when it ends the process itself, made of `head`, the signal's name
// and `tail` ("vedo import: " "SIGINT" ": nothing was written").
void SayOnStop(const std::string& head, const std::string& tail);
// Whether the command ends itself when told (print: it says what it printed), or the handler ends
// it at once (the others, and print when it is held up past the grace time).
void EndByItself(bool itself);

// "SIGINT", "SIGTERM", ... ("signal 42" for one without a name here).
std::string SignalName(int sig);

// The signals are held back for as long as it lives (taking a lock, writing a file and putting
// it in place, letting the lock go): one that comes meanwhile acts once it is over.
class Held {
  public:
    Held();
    ~Held();
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
};

}  // namespace vedo::batch_stop
