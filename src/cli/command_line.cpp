/*
 * Turns the words of a command line into one run of print, check, export, import or comps and
 * gives back its exit status. RunCommandLine declares the options to CLI11, which fills request
 * structs by reference, then calls the function of the command that was parsed. Two commands leave
 * that path: comps is handed on unparsed, and print keeps its report names out of the parse and
 * reads them from argv as it goes. Rules between the options of check and export are tested in
 * callbacks during the parse, before a report is read. Failures are named on the error stream.
 */
#include "cli/command_line.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <ctime>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string_view>

#include "cli/batch_print.h"
#include "cli/batch_stop.h"
#include "cli/command_input.h"
#include "cli/comps_command.h"
#include "cli/failure_text.h"
#include "cli/report_check.h"
#include "cli/report_elements.h"
#include "cli/report_json.h"
#include "cli/uad_check.h"
#include "cli/uad_export.h"
#include "commands/report_lock.h"
#include "report/report_format.h"
#include "storage/file_lock.h"
#include "storage/files.h"

#ifndef VEDO_VERSION
// Used when the build passes no VEDO_VERSION, so that --version has something to print.
#define VEDO_VERSION "unknown"
#endif

namespace vedo {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFooter = R"(
Without a command VEDO starts on the terminal. Each command tells more with --help
(vedo print --help). print --to DEST takes what VEDO_PRINTER takes (a file or device,
|COMMAND, pdf:FILE, lp, lp:QUEUE) or pdf:FOLDER/ for one PDF per report in FOLDER.
A file named - is standard input, an output named - standard output:
  vedo export SMITH.RPT | jq ... | vedo import - -o SMITH2.RPT

Exit status: 0 done, 1 some of the work failed (each failure is named on standard
error as "vedo: NAME: what happened"), 2 the command line was wrong.
)";

constexpr const char* kPrintFooter = R"(
Prints each report through the print menu's layouts, with no terminal: both sides
unless --side says otherwise. DEST is what VEDO_PRINTER takes:
  FILE or DEVICE   appended to it (- is standard output)
  |COMMAND         piped into COMMAND, run by /bin/sh -c
  pdf:FILE         a PDF file (pdf:- writes it on standard output)
  pdf:FOLDER/      one PDF per report in FOLDER, named after it
  lp, lp:QUEUE     the system print queue
Without --to, VEDO_PRINTER decides (unset: PRINTER.TXT in this folder). setup.dat
(the appraiser's name on side two) and printer.dat (paper, offsets, blank forms) are
read from this folder; a printer.dat line that is not understood is named once.

Exit status: 0 every report printed, 1 some were not (each is named on standard
error with the reason), 2 the command line was wrong.
)";

// The 218 is written out by hand, while Check prints kReportFileLines: a change to the format has
// to reach this text too.
constexpr const char* kCheckFooter = R"(
Says of each report whether it reads whole (all 218 lines), which lines do not read
as the report file's format expects, and whether a load and a save would write it
back byte for byte; if not, which lines would change and why, each item named by
its field (item 1 (subject.owner, "Owner")). - is standard input.
The findings go to standard output; a file that cannot be read is named on standard
error.

With --uad (one report) it writes the report as the data standard's XML, checks it
against the agencies' schema (--schema FILE, else schema/GSE_UAD_3.6.0_v1.3.xsd in
the folder VEDO_UAD_DIR names; without one it says the structure was not validated)
and against those of the agencies' rules that the report's fields decide, each
finding as the rule's id and severity, then lists what delivery asks for that this
form does not hold; its status is 0 when nothing Fatal was found, else 1.

Exit status: 0 every report reads whole and comes back unchanged, 1 not so, 2 the
command line was wrong.
)";

constexpr const char* kExportFooter = R"(
Writes the report as the load command leaves it, as JSON: its version and an object
per section keyed by the fields' names ({"subject": {"owner": ...}}), texts as
strings, numbers and codes as numbers. REPORT - is standard input; the JSON goes to
standard output unless -o names a file (- is standard output too). --schema writes
the JSON Schema of this form instead (installed as report.schema.json beside the
data). With --uad it writes the data standard's XML (UAD 3.6) instead, the
appraiser from setup.dat; the fields the standard has no place for go to its
extension element. --with-pdf (with --uad, a report file and -o FILE.xml) also
writes the filled-in form's PDF, both sides as print --to pdf:FILE.pdf makes it,
beside the XML as FILE.pdf, and names it in the XML as the report's rendition.

Exit status: 0 written, 1 the report could not be read or the JSON not written, 2
the command line was wrong.
)";

constexpr const char* kImportFooter = R"(
Writes the report file that the JSON gives (as export writes it, or in the earlier
form keyed by the report's element names; keys left out keep the values a start
gives), or nothing at all when any value is refused, each named with its key and
the reason. JSON - is standard input; -o - writes the report file on standard
output. The file is written whole beside its place and put there in one
step; an existing file is replaced only with --force, and never while another VEDO
has it open. With --uad it reads the data standard's XML (UAD 3.6) instead: our
extension element first, then each element the map names; a document with a DTD
(and so any entity) is refused, nothing is fetched, at most 64 levels are read.

Exit status: 0 written, 1 refused or not written, 2 the command line was wrong.
)";

// References into the caller's CommandEnvironment: copies passed by value write to the same
// streams and must not outlive it. Nothing in these commands closes `in`.
struct Streams {
    std::ostream& out;
    std::ostream& err;
    int in;  // the descriptor of standard input
};

// How messages and findings name an input.
std::string Shown(const std::string& name) {
    return name == kStandardStream ? std::string(kStandardInputName) : name;
}

// Standard input can be read only once: a second "-" would find it empty and report a
// different file than the user meant.
bool StandardInputNamedTwice(const std::vector<std::string>& inputs) {
    return std::count(inputs.begin(), inputs.end(), std::string(kStandardStream)) > 1;
}

// What a check told to end had done: the reports before `next` are checked (their lines are on
// standard output), the rest not.
void SayCheckedBefore(const std::vector<std::string>& reports, std::size_t next) {
    // Needs next < reports.size(): with next equal to the size the unsigned subtraction would wrap
    // to a huge number.
    const std::size_t after = reports.size() - next - 1;
    // For reports A, B, C, D and E with next = 2 the tail becomes ": checked the 2 before C; not
    // checked: C and the 2 after it". For the last report `after` is 0 and the closing words are
    // left out.
    std::string tail =
        next == 0 ? std::string(": nothing was checked")
                  : ": checked the " + std::to_string(next) + " before " + Shown(reports[next]);
    tail += "; not checked: " + Shown(reports[next]);
    if (after > 0) tail += " and the " + std::to_string(after) + " after it";
    batch_stop::SayOnStop("vedo: check: ended by ", tail);
}

// Goes through the whole list whatever it finds: a report that cannot be read, is not whole or
// would change only turns allGood false, which decides the status at the end.
int Check(const std::vector<std::string>& reports, const Files& files, Streams s) {
    bool allGood = true;
    for (std::size_t i = 0; i < reports.size(); ++i) {
        const std::string& path = reports[i];
        // What it said of the reports before is out, whatever ends it now.
        s.out.flush();
        // Comes after the flush because this line counts report i - 1 as checked, so its findings
        // must have left the buffer first. It comes before the read because reading a pipe can
        // wait without limit, and a signal during that wait should name report i as the one not
        // checked.
        SayCheckedBefore(reports, i);
        const std::string name = Shown(path);
        std::string bytes;
        try {
            bytes = ReadCommandInput(files, path, s.in);
        } catch (const PlatformError& e) {
            s.out.flush();
            SayFailure(s.err, name, "cannot be read: " + InputFailureReason(e));
            allGood = false;
            continue;
        }
        const ReportCheck c = CheckReportText(bytes);
        // Once false it stays false, so a good report after a bad one does not hide it.
        allGood = allGood && c.Good();
        if (c.whole)
            s.out << name << ": reads whole\n";
        else
            s.out << name << ": is not whole: it ends after line " << c.lines << " of "
                  << kReportFileLines << '\n';
        // Listed whether or not the report is whole: a report cut short can also have unreadable
        // lines among those it does have.
        for (const LineNote& n : c.unreadable)
            s.out << name << ": line " << n.line
                  << " does not read as the format expects: " << n.what << '\n';
        if (c.unchanged) {
            s.out << name << ": a load and a save write it back byte for byte\n";
            continue;
        }
        s.out << name << ": a load and a save would change it:\n";
        for (const LineNote& n : c.changes)
            s.out << name << ": line " << n.line << " changes: " << n.what << '\n';
    }
    s.out.flush();
    return allGood ? kExitDone : kExitFailed;
}

// The bytes on standard output, or written whole into the file `output` names.
bool WriteOutput(const std::string& output, const std::string& bytes, const Files& files, Streams s,
                 const char* what) {
    // An empty name means that -o was not given, which export takes as standard output.
    if (output.empty() || output == kStandardStream) {
        s.out << bytes;
        s.out.flush();
        // Tested after the flush, since bytes still in the buffer may fail to be written only
        // then, as on a full disk. An earlier failure of the stream shows here too, as its state
        // is kept.
        if (!s.out) {
            SayFailure(s.err, "standard output", std::string(what) + " could not be written");
            return false;
        }
        return true;
    }
    try {
        // The same call that import makes only under --force: an export replaces an existing file
        // without asking.
        files.Write(output, bytes);
    } catch (const PlatformError& e) {
        SayFailure(s.err, output, "cannot be written: " + FailureReason(e));
        return false;
    }
    return true;
}

// The PDF beside the XML: FILE.xml's name with .pdf in place of its ending.
fs::path PdfBeside(const std::string& xml) {
    // out/form.xml gives out/form.pdf, and a name with no ending gets one: form gives form.pdf.
    // Only the last ending is replaced, so a.b.xml gives a.b.pdf.
    return fs::path(xml).replace_extension(".pdf");
}

// Reads the report, makes the PDF if one is wanted, builds the whole text in memory and writes it
// last. A failure at one of the earlier steps returns before `output` is touched.
int Export(const std::string& path, const std::string& output, bool uad, bool withPdf,
           const Files& files, Streams s) {
    const std::string name = Shown(path);
    // Set before the read, which may wait on a pipe for as long as its writer likes: a signal
    // during the wait already finds its line.
    batch_stop::SayOnStop("vedo: export: ended by ", ": " + name + " was not exported whole");
    std::string json;
    Report report;
    try {
        // Reading and loading share this try. The code InputPastEnd below tells a report that ran
        // out of lines from an input that could not be read, and so picks the message.
        report = LoadedReport(ReadCommandInput(files, path, s.in));
    } catch (const PlatformError& e) {
        if (e.code == failure::InputPastEnd)
            SayFailure(s.err, name,
                       std::string("is not a whole report: ") + e.what() + " (error " +
                           std::to_string(e.code) + ")");
        else
            SayFailure(s.err, name, "cannot be read: " + InputFailureReason(e));
        return kExitFailed;
    }
    // With `uad` the same string carries the XML instead. That is built further down, as it needs
    // the name of the finished PDF.
    if (!uad) json = ReportToJson(report);
    std::string pdfName;
    if (withPdf) {
        // Written first, so that an XML never names a PDF that is not there; as print writes it.
        const fs::path pdf = PdfBeside(output);
        ListedNames names({path});
        BatchPrint job;
        // The job keeps only a pointer, so `names` has to live until PrintReports returns.
        job.reports = &names;
        job.sides = Sides::Both;
        // The name always ends in .pdf here, so the destination can be neither pdf:- nor
        // pdf:FOLDER/, and job.standardOutput may stay null.
        job.destination = "pdf:" + pdf.string();
        // Left empty, this would mean the process's own folder, which need not be the one `files`
        // works in, and the PDF could be made with other settings than the XML.
        job.workingDirectory = files.WorkingDirectory();
        // One report is printed, so a result other than 0 means this PDF failed. PrintReports has
        // named the reason by then; the message here adds that the XML was not written either.
        if (PrintReports(job, s.err) != 0) {
            SayFailure(s.err, output, "nothing written, as the PDF was not made");
            return kExitFailed;
        }
        // Only the last part of the path, form.pdf for out/form.pdf: the PDF lies in the XML's
        // folder, so the name still fits when the two are moved together.
        pdfName = pdf.filename().string();
    }
    try {
        // Without --with-pdf `pdfName` is empty here.
        if (uad) json = ReportToUad(report, AppraiserOfSettings(files, s.err), pdfName);
    } catch (const PlatformError& e) {
        SayFailure(s.err, name, std::string("cannot be exported as XML: ") + e.what());
        return kExitFailed;
    }
    return WriteOutput(output, json, files, s, uad ? "the XML" : "the JSON") ? kExitDone
                                                                             : kExitFailed;
}

// Reads and converts the whole input in memory before it looks at the output, so input that is
// refused leaves an existing report file as it was. Only then does it take the lock, write and let
// the lock go, with signals held back throughout.
int Import(const std::string& input, const std::string& output, bool force, bool uad,
           const Files& files, Streams s) {
    const std::string name = Shown(input);
    batch_stop::SayOnStop(
        "vedo: import: ended by ",
        ": nothing was written to " +
            (output == kStandardStream ? std::string("standard output") : output));
    std::string json;
    try {
        json = ReadCommandInput(files, input, s.in);
    } catch (const PlatformError& e) {
        SayFailure(s.err, name, "cannot be read: " + InputFailureReason(e));
        return kExitFailed;
    }
    const std::string written = output == kStandardStream ? "standard output" : output;
    std::string text;
    // The two forms refuse differently: the XML reader throws and gives one reason, the JSON
    // reader returns a list of them. Either way `text` holds the complete report file once this
    // branch is passed.
    if (uad) {
        try {
            text = ReportFileFromUad(json).reportFile;
        } catch (const PlatformError& e) {
            SayFailure(s.err, name, std::string("cannot be imported: ") + e.what());
            SayFailure(s.err, written, "nothing written");
            return kExitFailed;
        }
    } else {
        const JsonImport imported = ReportFromJson(json);
        // The report beside the refusals is used only when the list is empty. Naming each refusal
        // in one run lets the user mend them together.
        if (!imported.refusals.empty()) {
            for (const std::string& refusal : imported.refusals) SayFailure(s.err, name, refusal);
            SayFailure(s.err, written, "nothing written");
            return kExitFailed;
        }
        text = WriteReportText(imported.report);
    }
    // A report file on standard output has no place to lock and nothing to replace.
    if (output == kStandardStream)
        return WriteOutput(output, text, files, s, "the report file") ? kExitDone : kExitFailed;
    // A report that another VEDO has open is not written under it; the lock is held here while
    // the file is written, so no VEDO loads it half way. A signal that asks to end waits until
    // the file is whole in place or not written at all, and the lock gone.
    const batch_stop::Held held;
    namespace fs = std::filesystem;
    // The lock is derived from the file that the name leads to, not from the name as typed:
    // smith.rpt typed for an existing SMITH.RPT leads to the same lock.
    const fs::path host = files.Resolve(output);
    const fs::path lock = LockFileFor(Files::RealPath(host));
    const LockHolder me = NewLockHolder();
    const LockAttempt attempt = TakeLock(lock, me, false);
    // Only Held stops the import. The lock is let go at the end only if this call took it, which
    // is what `release` keeps in `taken`.
    if (attempt.result == LockResult::Held) {
        const std::string file = host.filename().string();
        std::string text = OpenElsewhereText(file, attempt.holder, std::time(nullptr));
        // SayFailure puts the name in front, so a text that itself begins with the name would show
        // it twice. For SMITH.RPT the 9 letters and the space after them go, 10 characters; a text
        // that begins otherwise is left alone.
        if (text.rfind(file + " ", 0) == 0) text.erase(0, file.size() + 1);
        SayFailure(s.err, output, text + "; nothing written");
        return kExitFailed;
    }
    // Declared after `held` and so destroyed before it: on every return below, the lock is gone
    // before a waiting signal can act. The references are good because `lock` and `me` were
    // declared earlier and outlive it.
    struct Release {
        const fs::path& lock;
        const LockHolder& me;
        bool taken;
        ~Release() {
            if (taken) ReleaseLock(lock, me);
        }
    } release{lock, me, attempt.result == LockResult::Taken};
    try {
        // Both write the whole file beside its place first: a failure leaves nothing half.
        if (force)
            files.Write(output, text);
        else
            files.CreateNew(output, text);
    } catch (const PlatformError& e) {
        // Comes from CreateNew, which refuses a name that is taken. The file is not looked for
        // beforehand; the attempt to create it gives the answer.
        if (e.code == failure::FileExists)
            SayFailure(s.err, output, "exists; --force replaces it");
        else
            SayFailure(s.err, output, "cannot be written: " + FailureReason(e));
        return kExitFailed;
    }
    // Must be said while `held` still lives. A signal that came during the write is delivered when
    // `held` goes, and the handler then writes this line instead of the one that says nothing was
    // written.
    batch_stop::SayOnStop("vedo: import: ended by ", ": " + output + " was written whole");
    return kExitDone;
}

// The report names of `vedo print` stay in argv: the parser is given only the options and their
// values, and the names are read from argv one at a time as they are printed, so that a run of
// many reports copies none of them. An argument is a name where the parser would have taken it
// as one: not an option (a word of more than one character beginning with "-"), not the value
// after an option that takes one, or anything after "--".
class PrintArguments final : public ReportNames {
  public:
    // `argv[first]` is the first argument after "print".
    PrintArguments(int argc, const char* const* argv, int first)
        : argc_(argc), argv_(argv), first_(first), next_(first) {
        // Counts the names by walking them with Next itself, so the count cannot differ from what
        // is handed out later. One string is reused for the walk.
        std::string name;
        while (Next(name)) ++count_;
        // The walk has left next_ at argc_ and may have passed a --, so both fields go back to the
        // start.
        next_ = first_;
        afterDashes_ = false;
    }
    // The arguments that are not names, for the parser.
    std::vector<const char*> Options() const {
        // Holds argv's own pointers, not copies. For `A.RPT --side 1 -- -B.RPT` it gives --side
        // and 1, while Next gives A.RPT and -B.RPT. The two walks must split the arguments by the
        // same rules, or a word would be lost or taken twice.
        std::vector<const char*> out;
        bool dashes = false;
        for (int i = first_; i < argc_; ++i) {
            const std::string_view a = argv_[i];
            if (dashes) continue;
            if (a == "--") {
                dashes = true;
            } else if (IsOption(a)) {
                out.push_back(argv_[i]);
                // The value goes along unexamined, so `--to -` stays a pair. If the option is the
                // last word it goes alone, and the parser reports that its value is missing.
                if (TakesValue(a) && i + 1 < argc_) out.push_back(argv_[++i]);
            }
        }
        return out;
    }
    bool Next(std::string& name) override {
        while (next_ < argc_) {
            const std::string_view a = argv_[next_++];
            // After a -- even a word that begins with a dash is a name; without it such a report
            // could not be named.
            if (afterDashes_) {
                name = a;
                return true;
            }
            if (a == "--") {
                afterDashes_ = true;
            } else if (IsOption(a)) {
                // Steps over the option's value, which would otherwise be printed as a report: in
                // `--to lp A.RPT` the only name is A.RPT.
                if (TakesValue(a) && next_ < argc_) ++next_;
            } else {
                name = a;
                return true;
            }
        }
        return false;
    }
    bool Rewind() override {
        next_ = first_;
        // Without this, a second pass over arguments with a -- in them would hand out the options
        // in front of it as names.
        afterDashes_ = false;
        return true;
    }
    std::optional<std::size_t> Count() const override { return count_; }

  private:
    // A lone - has one character and so counts as a name.
    static bool IsOption(std::string_view a) { return a.size() > 1 && a[0] == '-'; }
    // A new print option that takes a value has to be added here as well, or its value would be
    // taken for a report name. The form --side=1 matches none of these, rightly: its value is in
    // the same word and the next argument must not be skipped.
    static bool TakesValue(std::string_view a) {
        return a == "--side" || a == "--to" || a == "--names-from";
    }

    int argc_;
    // Borrowed from the caller, who has to keep the array and its strings alive until the print is
    // over.
    const char* const* argv_;
    int first_, next_;
    bool afterDashes_ = false;
    std::size_t count_ = 0;
};

// A command line that CLI11 does not take, as "vedo: COMMAND: what is wrong (where to look)".
int UsageFailure(const CLI::App& app, const CLI::ParseError& e, std::ostream& err) {
    std::string command;
    // Gives the commands the parse had reached, at most one by require_subcommand. A fault in
    // export's options reads "vedo: export: ... (vedo export --help tells more)"; before any
    // command, the name stays empty and "command line" stands in its place.
    for (const CLI::App* sub : app.get_subcommands()) command = sub->get_name();
    SayFailure(err, command.empty() ? "command line" : command,
               std::string(e.what()) + " (vedo " + (command.empty() ? "" : command + " ") +
                   "--help tells more)");
    return kExitUsage;
}

struct PrintRequest {
    // Only where the names were not taken out of the arguments before the parse (see
    // PrintArguments) does the parser see any.
    std::vector<std::string> reports;
    std::string namesFrom;
    std::string side = "both";
    std::string to;
    // Both options belong to the CLI::App and are good only while it lives. Print asks them
    // whether they were given, which the strings alone cannot tell.
    CLI::Option* namesFromOption = nullptr;
    CLI::Option* toOption = nullptr;
};

// CLI11 keeps references to the members of `r` and fills them during the parse, so `r` must stay
// where it is until then.
CLI::App* AddPrint(CLI::App& app, PrintRequest& r) {
    CLI::App* cmd = app.add_subcommand("print", "Prints reports on the form");
    cmd->footer(kPrintFooter);
    // Not marked as required: the names are usually kept from the parser, which would then refuse
    // every print. Print itself finds out whether there are any.
    cmd->add_option("REPORT", r.reports, "Report files (.RPT)");
    r.namesFromOption = cmd->add_option(
        "--names-from", r.namesFrom,
        "Read the report names from FILE, one a line (- for standard input), not REPORT");
    cmd->add_option("--side", r.side, "Which side: 1, 2 or both (the default)")
        ->check(CLI::IsMember({"1", "2", "both"}));
    r.toOption = cmd->add_option(
        "--to", r.to, "Where to print (- is standard output); the default is VEDO_PRINTER");
    return cmd;
}

// Closes the file the names are read from when the print is over.
struct NamesFile {
    // Stays -1 unless a file was opened for the names. Standard input is not put here, so it is
    // left open for the caller.
    int fd = -1;
    ~NamesFile() {
        if (fd >= 0) ::close(fd);
    }
};

int Print(PrintRequest& r, std::optional<PrintArguments>& arguments, const Files& files,
          CommandEnvironment& env) {
    BatchPrint print;
    std::optional<ListedNames> listed;
    // Filled only when the parser saw the names, that is when print was not the first argument;
    // otherwise they are still in `arguments`.
    if (!r.reports.empty()) {
        listed.emplace(std::move(r.reports));
        print.reports = &*listed;
    } else if (arguments && arguments->Count() > 0) {
        print.reports = &*arguments;
    }
    const bool fromFile = r.namesFromOption->count() > 0;
    // Exactly one source of names is wanted. Equal values mean both were given (true, true) or
    // neither (false, false), and each ends here with its own message.
    if (fromFile == (print.reports != nullptr)) {
        SayFailure(env.err, "print",
                   fromFile ? "report names and --names-from are both given; give the names "
                              "one way (vedo print --help tells more)"
                            : "REPORT is required (vedo print --help tells more)");
        return kExitUsage;
    }
    // Declared before `lines`, which only borrows the descriptor, so the file is closed after
    // `lines` is gone.
    NamesFile namesFile;
    std::optional<LineNames> lines;
    if (fromFile) {
        if (r.namesFrom == kStandardStream) {
            lines.emplace(env.standardInput, std::string(kStandardInputName));
        } else {
            try {
                namesFile.fd = OpenCommandInput(files, r.namesFrom);
            } catch (const PlatformError& e) {
                SayFailure(env.err, r.namesFrom, "cannot be read: " + InputFailureReason(e));
                return kExitFailed;
            }
            lines.emplace(namesFile.fd, r.namesFrom);
        }
        print.reports = &*lines;
    }
    // The parser has let through only 1, 2 and both, so whatever is left here is both.
    print.sides = r.side == "1" ? Sides::One : r.side == "2" ? Sides::Two : Sides::Both;
    // Goes by whether --to was given, not by whether its text is empty.
    print.destination = r.toOption->count() > 0 ? r.to : env.printer;
    print.workingDirectory = files.WorkingDirectory();
    print.progress = env.errIsTerminal;
    // Without a stream here, the destinations - and pdf:- would be files of those names.
    print.standardOutput = &env.out;
    return PrintReports(print, env.err);
}

struct ExportRequest {
    std::string report, output;
    bool schema = false;
    bool uad = false;
    bool withPdf = false;
};

CLI::App* AddExport(CLI::App& app, ExportRequest& r) {
    CLI::App* cmd = app.add_subcommand("export", "Writes a report as JSON or UAD XML");
    cmd->footer(kExportFooter);
    CLI::Option* report =
        cmd->add_option("REPORT", r.report, "A report file (.RPT; - for standard input)");
    cmd->add_option("-o,--output", r.output, "The JSON file to write (- or none: standard output)");
    cmd->add_flag("--schema", r.schema, "Write the JSON Schema of the form instead of a report")
        ->excludes(report);
    CLI::Option* uad =
        cmd->add_flag("--uad", r.uad, "Write the data standard's XML (UAD 3.6) instead of JSON");
    cmd->add_flag("--with-pdf", r.withPdf, "With --uad: also the form's PDF beside the XML")
        ->needs(uad);
    // REPORT is wanted unless the schema is.
    cmd->callback([&r, report] {
        if (!r.schema && report->count() == 0) throw CLI::RequiredError("REPORT");
        if (!r.withPdf) return;
        if (r.report == kStandardStream)
            throw CLI::ValidationError("--with-pdf", "prints the report from its file, not -");
        if (r.output.empty() || r.output == kStandardStream)
            throw CLI::ValidationError("--with-pdf", "needs -o FILE.xml: the PDF goes beside it");
        // For -o form.pdf the PDF beside it would be form.pdf as well, and the XML, written
        // second, would replace it.
        if (PdfBeside(r.output) == fs::path(r.output))
            throw CLI::ValidationError("--with-pdf", "the XML cannot be named .pdf");
    });
    return cmd;
}

struct ImportRequest {
    std::string json, output;
    bool force = false;
    bool uad = false;
};

CLI::App* AddImport(CLI::App& app, ImportRequest& r) {
    CLI::App* cmd = app.add_subcommand("import", "Makes a report file from JSON or UAD XML");
    cmd->footer(kImportFooter);
    cmd->add_option("JSON", r.json, "A report as JSON, as export writes it (- for standard input)")
        ->required();
    cmd->add_option("-o,--output", r.output,
                    "The report file to write (NAME.RPT; - for standard output)")
        ->required();
    cmd->add_flag("--force", r.force, "Replace the report file if it exists");
    cmd->add_flag("--uad", r.uad, "Read the data standard's XML (UAD 3.6) instead of JSON");
    return cmd;
}

}  // namespace

const char* VedoVersion() {
    return VEDO_VERSION;
}

// Builds an argv as main gets it. For the arguments check and A.RPT the count is 3, with "vedo" in
// front, and the closing null is not counted. The pointers lead into `args`, which outlives the
// call.
int RunCommandLine(const std::vector<std::string>& args, CommandEnvironment& env) {
    std::vector<const char*> argv{"vedo"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    argv.push_back(nullptr);
    return RunCommandLine(static_cast<int>(args.size()) + 1, argv.data(), env);
}

int RunCommandLine(int argc, const char* const* argv, CommandEnvironment& env) {
    Streams s{env.out, env.err, env.standardInput};
    CLI::App app{"VEDO fills in a residential appraisal report and prints it on the form.", "vedo"};
    app.footer(kFooter);
    // Called without a name, this takes away CLI11's own help flag and frees -h and --help for the
    // help-all flag below. A subcommand inherits these flags when it is added, so both calls come
    // before AddPrint.
    app.set_help_flag();
    app.set_help_all_flag("-h,--help", "Shows this help and ends");
    app.set_version_flag("--version", std::string("vedo ") + VedoVersion(),
                         "Shows the version and ends");
    // No command at all passes the parse, so that the end of this function can answer it in its
    // own words; two commands are refused.
    app.require_subcommand(0, 1);

    PrintRequest printed;
    CLI::App* printCmd = AddPrint(app, printed);

    std::vector<std::string> checked;
    bool checkUad = false;
    std::string checkSchema;
    CLI::App* checkCmd = app.add_subcommand("check", "Checks report files");
    checkCmd->footer(kCheckFooter);
    checkCmd->add_option("REPORT", checked, "Report files (.RPT; - for standard input)")
        ->required();
    checkCmd->add_flag("--uad", checkUad,
                       "Check one report's XML (UAD 3.6) against the agencies' schema and rules");
    CLI::Option* schemaOption =
        checkCmd->add_option("--schema", checkSchema, "The schema to validate against (--uad)");
    // Refers to locals of this function, which is sound because it runs within app.parse below.
    // The size test is also what lets the --uad branch take checked.front() later.
    checkCmd->callback([&] {
        if (!checkUad && schemaOption->count() > 0)
            throw CLI::ValidationError("--schema", "goes with --uad");
        if (checkUad && checked.size() != 1)
            throw CLI::ValidationError("REPORT", "--uad checks one report");
    });

    ExportRequest exported;
    CLI::App* exportCmd = AddExport(app, exported);
    ImportRequest imported;
    CLI::App* importCmd = AddImport(app, imported);

    // The store's commands are the helper's to read, its help too.
    app.add_subcommand("comps",
                       "Keeps and searches the store of comparable sales (index, "
                       "import --uad, search)");
    // Goes round the parser, which was told none of the options of comps and would refuse them.
    // Adding the subcommand above only makes the help list it. `vedo comps search X` hands on
    // search and X.
    if (argc > 1 && std::string_view(argv[1]) == "comps")
        return RunComps(std::vector<std::string>(argv + 2, argv + argc), env.workingDirectory,
                        env.out, env.err);

    std::vector<const char*> parsed(argv, argv + argc);
    std::optional<PrintArguments> printArguments;
    if (argc > 1 && std::string_view(argv[1]) == "print") {
        printArguments.emplace(argc, argv, 2);
        // `vedo print A.RPT --side 1 B.RPT` is parsed as `vedo print --side 1`; the two names stay
        // with printArguments, whose walk starts at argv[2], just after the command.
        parsed = {argv[0], argv[1]};
        const std::vector<const char*> options = printArguments->Options();
        parsed.insert(parsed.end(), options.begin(), options.end());
    }
    try {
        // Help and version arrive as exceptions derived from ParseError. Their handlers have to
        // stand before that of ParseError, or a call for help would end as a wrong command line.
        app.parse(static_cast<int>(parsed.size()), parsed.data());
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e, env.out, env.err) == 0 ? kExitDone : kExitUsage;
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e, env.out, env.err) == 0 ? kExitDone : kExitUsage;
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e, env.out, env.err) == 0 ? kExitDone : kExitUsage;
    } catch (const CLI::ParseError& e) {
        return UsageFailure(app, e, env.err);
    }

    const Files files(env.workingDirectory);
    // An App used as a condition says whether that command was parsed. Only check takes several
    // inputs, so only here can - come twice.
    if (*checkCmd && StandardInputNamedTwice(checked)) {
        SayFailure(env.err, "check",
                   "- (standard input) is named more than once; it can be read only once");
        return kExitUsage;
    }
    if (*printCmd) return Print(printed, printArguments, files, env);
    if (*checkCmd && checkUad)
        return CheckUadReport(checked.front(), checkSchema, files, {s.out, s.err, s.in});
    if (*checkCmd) return Check(checked, files, s);
    // Has to be tested before the plain export: --schema excludes REPORT, so Export would have no
    // name to read.
    if (*exportCmd && exported.schema)
        return WriteOutput(exported.output, ReportJsonSchema(), files, s, "the JSON Schema")
                   ? kExitDone
                   : kExitFailed;
    if (*exportCmd)
        return Export(exported.report, exported.output, exported.uad, exported.withPdf, files, s);
    if (*importCmd)
        return Import(imported.json, imported.output, imported.force, imported.uad, files, s);
    // Reached only when no command was given, since each command has returned above.
    SayFailure(env.err, "command line",
               "a command is wanted (print, check, export or import); vedo --help lists them");
    return kExitUsage;
}

}  // namespace vedo
