#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <ctime>
#include <filesystem>
#include <ostream>

#include "cli/batch_print.h"
#include "cli/batch_stop.h"
#include "cli/failure_text.h"
#include "cli/report_check.h"
#include "cli/report_elements.h"
#include "cli/report_json.h"
#include "commands/report_lock.h"
#include "platform/file_lock.h"
#include "platform/files.h"
#include "report/report_format.h"

#ifndef VEDO_VERSION
#define VEDO_VERSION "unknown"
#endif

namespace vedo {

namespace {

constexpr const char* kFooter = R"(
Without a command VEDO starts on the terminal.

print  prints the reports through the print menu's layouts, with no terminal. DEST is
       what VEDO_PRINTER takes (a file or device, |COMMAND, pdf:FILE, lp, lp:QUEUE) or
       pdf:FOLDER/ for one PDF per report, named after it; without --to, VEDO_PRINTER
       (unset: PRINTER.TXT in this folder). setup.dat and printer.dat are read from
       this folder.
check  says whether each report reads whole, which lines do not read as the report
       file's format expects, and whether a load and a save would write it back byte
       for byte.
export writes the report as JSON on standard output.
import writes the report file that the JSON gives; nothing when any value is refused.

Exit status: 0 done, 1 some reports failed (each is named on standard error), 2 the
command line was wrong.
)";

struct Streams {
    std::ostream& out;
    std::ostream& err;
};

std::string ReadInput(const Files& files, const std::string& path) {
    return files.Read(path);
}

// What a check told to end had done: the reports before `next` are checked (their lines are on
// standard output), the rest not.
void SayCheckedBefore(const std::vector<std::string>& reports, std::size_t next) {
    const std::size_t after = reports.size() - next - 1;
    std::string tail = next == 0
                           ? std::string(": nothing was checked")
                           : ": checked the " + std::to_string(next) + " before " + reports[next];
    tail += "; not checked: " + reports[next];
    if (after > 0) tail += " and the " + std::to_string(after) + " after it";
    batch_stop::SayOnStop("vedo check: ended by ", tail);
}

int Check(const std::vector<std::string>& reports, const Files& files, Streams s) {
    bool allGood = true;
    for (std::size_t i = 0; i < reports.size(); ++i) {
        const std::string& path = reports[i];
        // What it said of the reports before is out, whatever ends it now.
        s.out.flush();
        SayCheckedBefore(reports, i);
        std::string bytes;
        try {
            bytes = ReadInput(files, path);
        } catch (const PlatformError& e) {
            s.out << path << ": cannot be read: " << FailureText(e.code) << '\n';
            allGood = false;
            continue;
        }
        const ReportCheck c = CheckReportText(bytes);
        allGood = allGood && c.Good();
        if (c.whole)
            s.out << path << ": reads whole\n";
        else
            s.out << path << ": is not whole: it ends after line " << c.lines << " of "
                  << kReportFileLines << '\n';
        for (const LineNote& n : c.unreadable)
            s.out << path << ": line " << n.line
                  << " does not read as the format expects: " << n.what << '\n';
        if (c.unchanged) {
            s.out << path << ": a load and a save write it back byte for byte\n";
            continue;
        }
        s.out << path << ": a load and a save would change it:\n";
        for (const LineNote& n : c.changes)
            s.out << path << ": line " << n.line << " changes: " << n.what << '\n';
    }
    return allGood ? kExitDone : kExitFailed;
}

int Export(const std::string& path, const Files& files, Streams s) {
    batch_stop::SayOnStop("vedo export: ended by ", ": " + path + " was not exported whole");
    try {
        s.out << ReportToJson(LoadedReport(ReadInput(files, path)));
        s.out.flush();
        if (!s.out) {
            s.err << "vedo export: the JSON could not be written to standard output\n";
            return kExitFailed;
        }
    } catch (const PlatformError& e) {
        s.err << "vedo export: " << path << ": "
              << (e.code == failure::InputPastEnd
                      ? std::string("is not a whole report: ") + e.what()
                      : "cannot be read: " + FailureText(e.code))
              << '\n';
        return kExitFailed;
    }
    return kExitDone;
}

int Import(const std::string& input, const std::string& output, bool force, const Files& files,
           Streams s) {
    batch_stop::SayOnStop("vedo import: ended by ", ": nothing was written to " + output);
    std::string json;
    try {
        json = ReadInput(files, input);
    } catch (const PlatformError& e) {
        s.err << "vedo import: " << input << ": cannot be read: " << FailureText(e.code) << '\n';
        return kExitFailed;
    }
    const JsonImport imported = ReportFromJson(json);
    if (!imported.refusals.empty()) {
        for (const std::string& refusal : imported.refusals)
            s.err << "vedo import: " << input << ": " << refusal << '\n';
        s.err << "vedo import: nothing written\n";
        return kExitFailed;
    }
    // A report that another VEDO has open is not written under it; the lock is held here while
    // the file is written, so no VEDO loads it half way. A signal that asks to end waits until
    // the file is whole in place or not written at all, and the lock gone.
    const batch_stop::Held held;
    namespace fs = std::filesystem;
    const fs::path host = files.Resolve(output);
    std::error_code ec;
    fs::path real = fs::weakly_canonical(host, ec);
    if (ec) real = host;
    const fs::path lock = LockFileFor(real);
    const LockHolder me = NewLockHolder();
    const LockAttempt attempt = TakeLock(lock, me, false);
    if (attempt.result == LockResult::Held) {
        s.err << "vedo import: "
              << OpenElsewhereText(host.filename().string(), attempt.holder, std::time(nullptr))
              << "; nothing written\n";
        return kExitFailed;
    }
    struct Release {
        const fs::path& lock;
        const LockHolder& me;
        bool taken;
        ~Release() {
            if (taken) ReleaseLock(lock, me);
        }
    } release{lock, me, attempt.result == LockResult::Taken};
    const std::string text = WriteReportText(imported.report);
    try {
        // Both write the whole file beside its place first: a failure leaves nothing half.
        if (force)
            files.Write(output, text);
        else
            files.CreateNew(output, text);
    } catch (const PlatformError& e) {
        if (e.code == failure::FileExists)
            s.err << "vedo import: " << output << " exists; --force replaces it\n";
        else
            s.err << "vedo import: " << output << ": cannot be written: " << FailureText(e.code)
                  << '\n';
        return kExitFailed;
    }
    batch_stop::SayOnStop("vedo import: ended by ", ": " + output + " was written whole");
    return kExitDone;
}

}  // namespace

const char* VedoVersion() {
    return VEDO_VERSION;
}

int RunCommandLine(const std::vector<std::string>& args, CommandEnvironment& env) {
    Streams s{env.out, env.err};
    CLI::App app{"VEDO fills in a residential appraisal report and prints it on the form.", "vedo"};
    app.footer(kFooter);
    app.set_help_flag();
    app.set_help_all_flag("-h,--help", "Shows this help and ends");
    app.set_version_flag("--version", std::string("vedo ") + VedoVersion(),
                         "Shows the version and ends");
    app.require_subcommand(0, 1);

    BatchPrint print;
    std::string side = "both";
    CLI::App* printCmd = app.add_subcommand("print", "Prints reports on the form");
    printCmd->add_option("REPORT", print.reports, "Report files (.RPT)")->required();
    printCmd->add_option("--side", side, "Which side: 1, 2 or both (the default)")
        ->check(CLI::IsMember({"1", "2", "both"}));
    std::string to;
    CLI::Option* toOption =
        printCmd->add_option("--to", to, "Where to print (DEST); the default is VEDO_PRINTER");

    std::vector<std::string> checked;
    CLI::App* checkCmd = app.add_subcommand("check", "Checks report files");
    checkCmd->add_option("REPORT", checked, "Report files (.RPT)")->required();

    std::string exported;
    CLI::App* exportCmd = app.add_subcommand("export", "Writes a report as JSON");
    exportCmd->add_option("REPORT", exported, "A report file (.RPT)")->required();

    std::string json, output;
    bool force = false;
    CLI::App* importCmd = app.add_subcommand("import", "Makes a report file from JSON");
    importCmd->add_option("JSON", json, "A report as JSON, as export writes it")->required();
    importCmd->add_option("-o,--output", output, "The report file to write (NAME.RPT)")->required();
    importCmd->add_flag("--force", force, "Replace the report file if it exists");

    std::vector<const char*> argv{"vedo"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    try {
        app.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::ParseError& e) {
        const int status = app.exit(e, env.out, env.err);
        return status == 0 ? kExitDone : kExitUsage;
    }

    const Files files(env.workingDirectory);
    if (*printCmd) {
        print.sides = side == "1" ? Sides::One : side == "2" ? Sides::Two : Sides::Both;
        print.destination = toOption->count() > 0 ? to : env.printer;
        print.workingDirectory = files.WorkingDirectory();
        print.progress = env.errIsTerminal;
        return PrintReports(print, env.err);
    }
    if (*checkCmd) return Check(checked, files, s);
    if (*exportCmd) return Export(exported, files, s);
    if (*importCmd) return Import(json, output, force, files, s);
    env.err << "vedo: a command is wanted (print, check, export or import); --help lists them\n";
    return kExitUsage;
}

}  // namespace vedo
