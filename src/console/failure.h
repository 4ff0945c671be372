// A failing platform operation: its failure code, in the numbering the program's messages use
// (25 printer device fault, 27 out of paper, 53 file not found, 61 disk full, 62 input past end,
// 64 bad file name, 70 permission denied, 71 disk not ready, 76 path not found).
#pragma once

#include <stdexcept>
#include <string>

namespace vedo {

namespace failure {
inline constexpr int PrinterFault = 25;
inline constexpr int OutOfPaper = 27;
inline constexpr int FileNotFound = 53;
inline constexpr int FileExists = 58;
inline constexpr int DiskFull = 61;
inline constexpr int InputPastEnd = 62;
inline constexpr int BadFileName = 64;
inline constexpr int PermissionDenied = 70;
inline constexpr int DiskNotReady = 71;
inline constexpr int PathNotFound = 76;
}  // namespace failure

struct PlatformError : std::runtime_error {
    int code;
    // The system's own error number behind the failure (ENOENT, EACCES ...), 0 when the program
    // refused on its own; the command line names the system's reason with it.
    int hostErrno = 0;
    explicit PlatformError(int c, const std::string& what = "platform failure", int hostError = 0)
        : std::runtime_error(what), code(c), hostErrno(hostError) {}
};

}  // namespace vedo
