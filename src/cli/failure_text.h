// The failure codes of the platform in words, and the one form of the command line's messages:
// "vedo: NAME: what happened", on standard error.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "console/failure.h"

namespace vedo {

// "File Not Found (error 53)" and the like; the words the program's boxes use where it has them.
std::string FailureText(int code);

// "No such file or directory (error 53)": the system's own reason where the failure has one,
// else the program's words as FailureText gives them; the program's error number after it, for
// those who know the numbers of its boxes.
std::string FailureReason(const PlatformError& e);

// Writes "vedo: NAME: WHAT" and a line end on `err`; NAME is the file (or the command) that the
// failure is about.
void SayFailure(std::ostream& err, std::string_view name, std::string_view what);

}  // namespace vedo
