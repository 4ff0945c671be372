// A working folder of its own for the tests of the command line, and a report to give it.
#pragma once

#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "cli/command_line.h"
#include "cli/report_elements.h"
#include "report/report_format.h"
#include "tests/support/harness.h"
#include "tests/support/report_samples.h"

namespace vedo::test {

// A working folder of its own and the command's two streams.
struct Cli {
    Cli() : dir(MakeScratchDirectory()) {}
    ~Cli() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    int Run(std::vector<std::string> args, bool terminal = false) {
        out.str(""), err.str("");
        CommandEnvironment env{out, err, dir, printer, terminal, in};
        return RunCommandLine(args, env);
    }
    void Put(const std::string& name, std::string_view bytes) const {
        WriteBytes(dir / name, bytes);
    }
    std::string Get(const std::string& name) const { return ReadBytes(dir / name); }
    bool Has(const std::string& name) const { return std::filesystem::exists(dir / name); }
    std::string Out() const { return out.str(); }
    std::string Err() const { return err.str(); }

    std::filesystem::path dir;
    std::string printer;
    int in = -1;  // what "-" reads: nothing, unless a test gives it a descriptor
    std::ostringstream out, err;
};

// Every element of the file distinct, as a save writes it after a load (so the figures a load
// works out agree with the rest).
inline std::string FullReportText() {
    return WriteReportText(LoadedReport(WriteReportText(FullReport())));
}

}  // namespace vedo::test
