#include "cli/uad_export.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "cli/failure_text.h"
#include "console/failure.h"
#include "processes/child_processes.h"
#include "report/report_format.h"
#include "report/settings_files.h"
#include "storage/installed_data.h"

namespace vedo {

namespace fs = std::filesystem;

namespace {

constexpr const char* kHelperName = "vedo-uad";
// A report's XML is made in milliseconds; a helper still at work after this is stuck.
constexpr std::chrono::seconds kHelperLimit{60};

[[noreturn]] void Fault(const std::string& why) {
    throw PlatformError(failure::PrinterFault, why);
}

// A file in memory for the child's standard input, output or error.
class MemoryFile {
  public:
    explicit MemoryFile(const char* name) : fd_(::memfd_create(name, MFD_CLOEXEC)) {
        if (fd_ < 0) Fault(std::string("no memory file for vedo-uad: ") + std::strerror(errno));
    }
    ~MemoryFile() { ::close(fd_); }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;
    int fd() const { return fd_; }

    void Fill(const std::string& bytes) {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0)
                Fault(std::string("the report cannot be given to vedo-uad: ") +
                      std::strerror(errno));
            done += static_cast<std::size_t>(n);
        }
        ::lseek(fd_, 0, SEEK_SET);
    }
    std::string Contents() const {
        std::string bytes;
        char buffer[65536];
        ::lseek(fd_, 0, SEEK_SET);
        for (;;) {
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return bytes;
            bytes.append(buffer, static_cast<std::size_t>(n));
        }
    }

  private:
    int fd_;
};

std::string FirstLine(std::string text) {
    const auto end = text.find('\n');
    if (end != std::string::npos) text.erase(end);
    return text;
}

}  // namespace

fs::path UadHelperProgram() {
    HelperLookup found = FindHelperProgram(kHelperName, kUadHelperVariable);
    if (found.path.empty()) Fault(found.problem);
    return found.path;
}

std::string AppraiserOfSettings(const Files& files, std::ostream& err) {
    try {
        return ReadSettingsText(files.Read("setup.dat")).AppraiserName;
    } catch (const PlatformError& e) {
        SayFailure(err, "setup.dat", FailureReason(e) + "; the XML names no appraiser");
        return {};
    }
}

namespace {

struct HelperOutput {
    std::string out, err;
};

// Runs the helper with `input` on its standard input; its output when it ends well (status 0 or
// `alsoGood`), else a fault with its status and the first line it said.
HelperOutput RunHelper(std::vector<std::string> args, const std::string& input, int alsoGood = 0,
                       int* exitStatus = nullptr) {
    const fs::path helper = UadHelperProgram();
    MemoryFile in("vedo-uad-input"), out("vedo-uad-output"), err("vedo-uad-errors");
    in.Fill(input);
    args.insert(args.begin(), kHelperName);
    const pid_t pid = StartChild({helper.string(), args, in.fd(), out.fd(), err.fd()});
    const auto start = std::chrono::steady_clock::now();
    std::optional<int> status;
    while (!(status = ChildEnded(pid))) {
        if (std::chrono::steady_clock::now() - start > kHelperLimit) {
            EndChild(pid);
            Fault("vedo-uad did not finish within a minute");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const bool good =
        WIFEXITED(*status) && (WEXITSTATUS(*status) == 0 || WEXITSTATUS(*status) == alsoGood);
    if (!good) {
        const std::string why = FirstLine(err.Contents());
        Fault("vedo-uad ended with " + DescribeWaitStatus(*status) +
              (why.empty() ? "" : ": " + why));
    }
    if (exitStatus) *exitStatus = WEXITSTATUS(*status);
    return {out.Contents(), err.Contents()};
}

}  // namespace

std::string ReportToUad(const Report& report, const std::string& appraiser) {
    return RunHelper({"export", appraiser}, WriteReportText(report)).out;
}

std::vector<std::string> UadSchemaProblems(const std::string& xml, const std::string& schema) {
    // The helper's status for a document it read that does not follow the schema.
    constexpr int kLeavesSchema = 3;
    int status = 0;
    const HelperOutput o = RunHelper({"validate", schema}, xml, kLeavesSchema, &status);
    std::vector<std::string> problems;
    std::size_t from = 0;
    while (from < o.out.size()) {
        std::size_t end = o.out.find('\n', from);
        if (end == std::string::npos) end = o.out.size();
        if (end > from) problems.push_back(o.out.substr(from, end - from));
        from = end + 1;
    }
    if (status == kLeavesSchema && problems.empty())
        problems.push_back("the document does not follow the schema");
    return problems;
}

UadImported ReportFileFromUad(const std::string& xml) {
    HelperOutput o = RunHelper({"import"}, xml);
    return {std::move(o.out), std::move(o.err)};
}

}  // namespace vedo
