// What a command reads: a file named on the command line, or standard input for "-".
#pragma once

#include <string>
#include <string_view>

#include "console/failure.h"
#include "storage/files.h"

namespace vedo {

// The name that stands for standard input (as an input) or standard output (as an output).
inline constexpr std::string_view kStandardStream = "-";
// How a message names standard input.
inline constexpr std::string_view kStandardInputName = "standard input";

// The whole input. `name` "-" is the descriptor `standardInput`; any other name is found as the
// program finds its files (without regard to case). Besides a regular file, a pipe or a FIFO is
// read to its end (standard input through /dev/stdin, a shell's <(...)); a FIFO is waited on
// for its writer, as cat waits; a device is never opened. Whatever it is, no more than
// kLargestFileRead bytes are taken, as from a file. Failures are PlatformError whose hostErrno
// is the system's error, or 0 with what() saying why in a few words.
std::string ReadCommandInput(const Files& files, std::string_view name, int standardInput);

// The file `name` names (found as ReadCommandInput finds it) opened for reading as it comes: a
// regular file, or a pipe or FIFO once its writer is there; never a device or a folder. The
// descriptor is the caller's to close. Failures as ReadCommandInput's.
int OpenCommandInput(const Files& files, std::string_view name);

// "No such file or directory (error 53)", "not a file or a pipe (error 64)": the reason of a
// failure of ReadCommandInput.
std::string InputFailureReason(const PlatformError& e);

}  // namespace vedo
