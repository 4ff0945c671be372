// The failure codes of the platform in words, for the messages of the command line.
#pragma once

#include <string>

namespace vedo {

// "File Not Found (error 53)" and the like; the words the program's boxes use where it has them.
std::string FailureText(int code);

}  // namespace vedo
