/*
 * Turns failure codes into the words and numbers a user sees and writes them as one-line messages.
 * A failure with a system errno is told in the system's words, otherwise a switch over the
 * program's codes supplies them, and in both cases the program's own number stays in the text.
 */
#include "cli/failure_text.h"

#include <cstring>
#include <ostream>

namespace vedo {

std::string FailureText(int code) {
    const char* words = nullptr;
    switch (code) {
        case failure::PrinterFault:
            words = "Printer Off Line";
            break;
        case failure::OutOfPaper:
            words = "Out Of Paper";
            break;
        case failure::FileNotFound:
            words = "File Not Found";
            break;
        case failure::FileExists:
            words = "File Already Exists";
            break;
        case failure::DiskFull:
            words = "Disk Full";
            break;
        case failure::InputPastEnd:
            words = "Input Past End";
            break;
        case failure::BadFileName:
            words = "Bad File Name";
            break;
        case failure::PermissionDenied:
            words = "Permission Denied";
            break;
        case failure::DiskNotReady:
            words = "Disk Not Ready";
            break;
        case failure::PathNotFound:
            words = "Path Not Found";
            break;
        default:
            break;
    }
    const std::string number = "error " + std::to_string(code);
    // For a code the switch doesn't list, words is still null, and the text is the number alone,
    // without brackets.
    return words ? std::string(words) + " (" + number + ")" : number;
}

std::string FailureReason(const PlatformError& e) {
    if (e.hostErrno == 0) return FailureText(e.code);
    // The result of strerror is copied into a string at once, since a later call may reuse its
    // buffer.
    return std::string(std::strerror(e.hostErrno)) + " (error " + std::to_string(e.code) + ")";
}

void SayFailure(std::ostream& err, std::string_view name, std::string_view what) {
    err << "vedo: " << name << ": " << what << '\n';
    // Flushed at once, so the message is out even when the stream is buffered and the work goes
    // on.
    err.flush();
}

}  // namespace vedo
