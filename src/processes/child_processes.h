// The programs VEDO starts for printing (the PDF helper, a print command, lp) and the files it
// writes beside their places until they are complete. Each child starts in a process group of
// its own, with every signal at its default action and none blocked, whatever VEDO has set for
// itself; the group is known here until its leader has been waited for, so that however VEDO
// ends (a normal end, a signal, a crash path) no child of a print run outlives it. The
// unfinished files are known here too, so a batch command ended by a signal leaves none.
#pragma once

#include <signal.h>
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vedo {

struct ChildCommand {
    std::string program;            // an absolute path: nothing is looked up on PATH
    std::vector<std::string> args;  // args[0] included
    // The child's standard input, output and error; -1 is /dev/null.
    int in = -1, out = -1, err = -1;
};

// Starts the child. Throws PlatformError 25 with the system's reason when it cannot start
// ("/usr/bin/lp cannot be started: Permission denied").
pid_t StartChild(const ChildCommand& command);

// The child's wait status once it has ended (it is then reaped and forgotten), else nullopt.
std::optional<int> ChildEnded(pid_t pid);
// Ends the child's whole process group at once (SIGKILL) and reaps the child.
void EndChild(pid_t pid);

// Async-signal-safe: ends every process group still known (SIGKILL) and removes every
// unfinished file. Also run when the program exits normally.
void EndChildrenAndUnfinishedFiles();

// A file being written beside its place, removed by EndChildrenAndUnfinishedFiles until it is
// complete (Done: it has been renamed into place or removed by its writer).
class UnfinishedFile {
  public:
    explicit UnfinishedFile(const std::string& path);
    ~UnfinishedFile() { Done(); }
    UnfinishedFile(const UnfinishedFile&) = delete;
    UnfinishedFile& operator=(const UnfinishedFile&) = delete;
    void Done();

  private:
    int slot_ = -1;
};

// "status 3" for a child that exited with 3, "signal 11" for one a signal ended.
std::string DescribeWaitStatus(int status);

// SIGPIPE held back for as long as it lives, so that a reader that went away (a pipe, a FIFO, a
// child that ended early) shows as EPIPE instead of ending the program; one raised meanwhile is
// taken back unless it was already pending before.
class PipeSignalHeld {
  public:
    PipeSignalHeld();
    ~PipeSignalHeld();
    PipeSignalHeld(const PipeSignalHeld&) = delete;
    PipeSignalHeld& operator=(const PipeSignalHeld&) = delete;

  private:
    sigset_t pipeOnly_, old_;
    bool wasPending_ = false;
};

// An absolute program found in the absolute folders of PATH (an empty or relative element,
// which would mean the working folder, is passed over); empty when there is none.
std::string FindOnPath(const std::string& name);

}  // namespace vedo
