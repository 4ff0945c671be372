// The page-making destinations: a PDF file written anew and whole by each print run, and the
// system print queue handed the PDF with the options that keep the page at its size.
#include "printing/page_sinks.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "console/failure.h"
#include "printing/pdf_page.h"
#include "tests/support/harness.h"

namespace vedo::test {
namespace {

namespace fs = std::filesystem;

struct ScratchDir {
    fs::path dir = MakeScratchDirectory();
    ~ScratchDir() {
        // The error_code overload reports failure instead of throwing; an exception leaving a
        // destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

// Sets an environment variable for the life of the guard.
class EnvGuard {
  public:
    EnvGuard(const char* name, const std::string& value) : name_(name) {
        // The old value is copied before setenv, which may invalidate the pointer getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~EnvGuard() {
        // A variable that was unset is unset again, not left as an empty string. Guards on one
        // name must end in reverse order of their making, or an inner value comes back last.
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

  private:
    // Only the pointer is kept, so the name must outlive the guard; the callers pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

std::vector<std::string> DirectoryNames(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    return names;
}

void PrintRun(PrinterSink& sink, std::string_view sideOne, std::string_view sideTwo = {}) {
    sink.BeginRun();
    sink.BeginSide(1);
    sink.Write(sideOne);
    // An empty second side means a one-sided run: side 2 is never begun, here or in ExpectedPdf.
    if (!sideTwo.empty()) {
        sink.BeginSide(2);
        sink.Write(sideTwo);
    }
    sink.EndRun();
}

std::string ExpectedPdf(const PrintSetup& setup, std::string_view sideOne,
                        std::string_view sideTwo = {}) {
    PageRenderer r(setup);
    r.BeginSide(1);
    r.Write(sideOne);
    if (!sideTwo.empty()) {
        r.BeginSide(2);
        r.Write(sideTwo);
    }
    return r.Pdf();
}

TEST(PdfSink, EachRunWritesTheFileAnewWholeAndWithTheSettingsOfThatRun) {
    ScratchDir s;
    fs::create_directory(s.dir / "out");
    auto sink = MakePdfSink("out/form.pdf", s.dir);
    // The first run is longer and has two sides, so any of its bytes surviving the short run below
    // would break the comparison.
    PrintRun(*sink, "FIRST RUN WITH A LONGER LINE\r\n", "SIDE TWO\r\n");
    EXPECT_EQ(ReadBytes(s.dir / "out/form.pdf"),
              ExpectedPdf({}, "FIRST RUN WITH A LONGER LINE\r\n", "SIDE TWO\r\n"));

    // The settings appear after the sink was made and used, so the next run matches only if it
    // reads them afresh. side1_right = 10 becomes SideOffset{10, 0}, and side two keeps no offset.
    WriteBytes(s.dir / "printer.dat", "side1_right = 10\npaper = letter\n");
    PrintRun(*sink, "X\r\n");
    PrintSetup setup{Paper::Letter, {SideOffset{10, 0}, SideOffset{}}};
    EXPECT_EQ(ReadBytes(s.dir / "out/form.pdf"), ExpectedPdf(setup, "X\r\n"));
    EXPECT_EQ(DirectoryNames(s.dir / "out"),
              std::vector<std::string>{"form.pdf"});  // no temporary left

    // Bytes without BeginRun still make a run of their own.
    sink->Write("LOOSE");
    sink->EndRun();
    EXPECT_EQ(ReadBytes(s.dir / "out/form.pdf"), ExpectedPdf(setup, "LOOSE"));

    // Through a link the linked file is replaced and the link stays.
    fs::create_symlink(s.dir / "out/form.pdf", s.dir / "link.pdf");
    // Made without a directory, this sink is expected to use the default setup, not the letter
    // paper set in s.dir.
    auto linked = MakePdfSink((s.dir / "link.pdf").string());
    PrintRun(*linked, "VIA LINK");
    // Renaming a new file over the link's own name would have turned the link into a plain file.
    EXPECT_TRUE(fs::is_symlink(s.dir / "link.pdf"));
    EXPECT_EQ(ReadBytes(s.dir / "out/form.pdf"), ExpectedPdf({}, "VIA LINK"));
}

TEST(PdfSink, AFailedWriteIsAPrinterFailureAndLeavesNoHalfFile) {
    ScratchDir s;
    WriteBytes(s.dir / "form.pdf", "the last good run");
    struct Case {
        const char* what;
        std::string path;
        int code;
    };
    const std::vector<Case> cases = {
        {"a directory that does not exist", (s.dir / "missing/form.pdf").string(),
         failure::PrinterFault},
        {"a directory in place of the file", s.dir.string(), failure::PrinterFault},
        {"no name at all", "", failure::PrinterFault},
        {"a full device", "/dev/full", failure::OutOfPaper},
    };
    for (const Case& c : cases) {
        auto sink = MakePdfSink(c.path, s.dir);
        sink->BeginRun();
        sink->Write("X\r\n");  // nothing is written before the end of the run
        // Only EndRun is inside the check; an exception from BeginRun or Write would fail the
        // test.
        EXPECT_EQ(FailureCode([&] { sink->EndRun(); }), c.code) << c.what;
    }
    EXPECT_EQ(DirectoryNames(s.dir), std::vector<std::string>{"form.pdf"});
    EXPECT_EQ(ReadBytes(s.dir / "form.pdf"), "the last good run");
}

// A bin directory holding the stand-in lp, first on PATH, and a directory for its record.
struct StandInLp {
    // Declared before the guards and so destroyed after them: the environment is restored before
    // the directories it names are removed.
    ScratchDir bin, record, work;
    std::optional<EnvGuard> path, where, exit;
    explicit StandInLp(const char* exitCode = "0") {
        fs::copy_file(fs::path(VEDO_SOURCE_DIR) / "tests/fixtures/lp", bin.dir / "lp");
        // A PATH search needs a file that may be executed, whatever mode the fixture was copied
        // with.
        fs::permissions(bin.dir / "lp",
                        fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
        const char* old = std::getenv("PATH");
        path.emplace("PATH", bin.dir.string() + ":" + (old ? old : "/usr/bin:/bin"));
        where.emplace("LP_RECORD", record.dir.string());
        exit.emplace("LP_EXIT", exitCode);
    }
    bool Ran() const { return fs::exists(record.dir / "args"); }
    std::vector<std::string> Args() const {
        std::vector<std::string> args;
        std::istringstream in(ReadBytes(record.dir / "args"));
        // One argument a line, so "VEDO appraisal form" stays a single argument.
        for (std::string a; std::getline(in, a);) args.push_back(a);
        return args;
    }
    std::string File() const {
        std::string f = ReadBytes(record.dir / "file");
        if (!f.empty() && f.back() == '\n') f.pop_back();
        return f;
    }
};

TEST(LpSink, HandsThePdfToTheQueueWithTheSizeForcedAndScalingOff) {
    struct Case {
        const char* what;
        std::string queue;
        const char* setupFile;
        std::vector<std::string> options;
        PrintSetup setup;
    };
    const std::vector<std::string> noScaling = {
        "-o", "fit-to-page=false", "-o", "print-scaling=none", "-t", "VEDO appraisal form"};
    // Args are compared in order: queue, media, then the shared scaling options and title. An
    // empty queue name adds no -d.
    auto with = [&](std::vector<std::string> front) {
        front.insert(front.end(), noScaling.begin(), noScaling.end());
        return front;
    };
    const std::vector<Case> cases = {
        {"the default printer on legal paper", "", nullptr, with({"-o", "media=Legal"}), {}},
        {"a named queue on letter paper", "Office_Laser/form", "paper = letter\nside2_down = 4\n",
         with({"-d", "Office_Laser/form", "-o", "media=Letter"}),
         PrintSetup{Paper::Letter, {SideOffset{}, SideOffset{0, 4}}}},
    };
    for (const Case& c : cases) {
        StandInLp lp;
        if (c.setupFile) WriteBytes(lp.work.dir / "printer.dat", c.setupFile);
        auto sink = MakeLpSink(c.queue, lp.work.dir);
        // The capture works on the file descriptors, so it also catches what a child process
        // prints.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        PrintRun(*sink, "1234 MAIN STREET\r\n", "Equal\r\n");
        // lp's chatter would land on the program's screen.
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << c.what;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.what;

        // Stops here if lp never ran, since the checks below read its record.
        ASSERT_TRUE(lp.Ran()) << c.what;
        EXPECT_EQ(lp.Args(), c.options) << c.what;
        // The document comes on lp's standard input as it is made: no copy of it on the disk.
        EXPECT_EQ(lp.File(), "-") << c.what;
        EXPECT_EQ(sink->LastJob(), "standin-1") << c.what;
        EXPECT_EQ(ReadBytes(lp.record.dir / "job.pdf"),
                  ExpectedPdf(c.setup, "1234 MAIN STREET\r\n", "Equal\r\n"))
            << c.what;
    }
}

TEST(LpSink, AMissingOrRefusingLpIsAPrinterFaultNeverASilentLoss) {
    {
        StandInLp lp("1");
        auto sink = MakeLpSink("", lp.work.dir);
        EXPECT_EQ(FailureCode([&] { PrintRun(*sink, "X\r\n"); }), failure::PrinterFault)
            << "lp exits 1";
        EXPECT_TRUE(lp.Ran());
        EXPECT_EQ(sink->LastJob(), "");
    }
    {
        ScratchDir empty;
        // PATH is replaced, not extended, so an lp installed on the machine cannot be found.
        EnvGuard path("PATH", empty.dir.string());
        auto sink = MakeLpSink("", empty.dir);
        EXPECT_EQ(FailureCode([&] { PrintRun(*sink, "X\r\n"); }), failure::PrinterFault)
            << "no lp on PATH";
    }
    // A leading dash would read as an option to lp. These names must be refused before lp starts,
    // hence the check that it never ran.
    for (const char* queue : {"-dother", "two words", "tab\tqueue"}) {
        StandInLp lp;
        auto sink = MakeLpSink(queue, lp.work.dir);
        EXPECT_EQ(FailureCode([&] { PrintRun(*sink, "X\r\n"); }), failure::PrinterFault) << queue;
        EXPECT_FALSE(lp.Ran()) << queue;
    }
    {
        // A line feed puts no ink on paper: no job, no blank sheet.
        StandInLp lp;
        auto sink = MakeLpSink("", lp.work.dir);
        // Not wrapped in FailureCode: an empty run must end without any failure.
        PrintRun(*sink, "\r\n");
        EXPECT_FALSE(lp.Ran());
    }
}

}  // namespace
}  // namespace vedo::test
