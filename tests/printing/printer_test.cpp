// The printer output model and the text-stream destinations.
#include "printing/printer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "console/failure.h"
#include "printing/printer_sinks.h"
#include "tests/support/harness.h"

namespace vedo::test {

namespace {

// What the print head sends for one run of operations.
std::string Sent(const std::function<void(Printer&)>& ops) {
    // The sink is declared before the printer, so it is destroyed after it, and the address given
    // to Attach stays good for the printer's whole life.
    MemorySink sink;
    Printer lp;
    lp.Attach(&sink);
    ops(lp);
    // Text can stay in the printer until it is flushed, so without this call the result could lack
    // the end of what the operations printed.
    lp.Flush();
    return sink.bytes;
}

}  // namespace

TEST(PrintPrinter, OutputModel) {
    struct Case {
        const char* what;
        std::function<void(Printer&)> ops;
        // The exact stream, line ends included. A picture too narrow for its value still gives
        // every digit: 1234567 has seven digits for the six places of "######" and comes out
        // behind a "%". 100.125 is exact in binary, so it is a true half, and 100.13 shows it
        // going up.
        std::string bytes;
    } cases[] = {
        {"tab writes spaces up to the column", [](Printer& lp) { lp.Text("ab"), lp.At(5, "c"); },
         "ab  c"},
        {"tab to the head's own column writes nothing",
         [](Printer& lp) { lp.Text("abcd"), lp.At(5, "e"); }, "abcde"},
        {"a head past the column goes on at that column of the next line",
         [](Printer& lp) { lp.Text("abcdef"), lp.At(5, "g"); }, "abcdef\r\n    g"},
        {"columns beyond the line stop at the last one", [](Printer& lp) { lp.At(126, "X"); },
         std::string(79, ' ') + "X\r\n"},
        {"plain numbers have a sign place and a trailing blank",
         [](Printer& lp) { lp.Number(263), lp.Number(-3), lp.Number(55.5f); }, " 263 -3  55.5 "},
        {"amount", [](Printer& lp) { lp.Using("######", 82500); }, " 82500"},
        {"amount, negative", [](Printer& lp) { lp.Using("######", -3000); }, " -3000"},
        {"amount too wide", [](Printer& lp) { lp.Using("######", 1234567); }, "%1234567"},
        {"rate rounds halves up", [](Printer& lp) { lp.Using("###.##", 100.125); }, "100.13"},
        {"rate below one", [](Printer& lp) { lp.Using("###.##", 0.5); }, "  0.50"},
        {"plus mark", [](Printer& lp) { lp.Using(" X          ######", 0); },
         " X" + std::string(15, ' ') + "0"},
        {"minus mark", [](Printer& lp) { lp.Using("      X     ######", -2000); },
         std::string(6, ' ') + "X" + std::string(6, ' ') + "-2000"},
        {"percent", [](Printer& lp) { lp.Using(" ###%", -2); }, "  -2%"},
        {"text field pads", [](Printer& lp) { lp.Field("Equal", 11); }, "Equal      "},
        {"text field cuts", [](Printer& lp) { lp.Field("Brick Colonial", 11); }, "Brick Colon"},
        {"line end is CR LF", [](Printer& lp) { lp.Text("a"), lp.EndLine(), lp.EndLine(); },
         "a\r\n\r\n"},
        {"the 80th character ends the line", [](Printer& lp) { lp.Text(std::string(81, 'a')); },
         std::string(80, 'a') + "\r\na"},
        {"a full line and its own line end make one line",
         [](Printer& lp) { lp.Text(std::string(80, 'a')), lp.EndLine(), lp.Text("b"); },
         std::string(80, 'a') + "\r\nb"},
        {"control characters go out as spaces",
         [](Printer& lp) {
             // The literal is split because a hex escape takes in every hex digit that follows:
             // unsplit, the "c" would become part of the escape begun by \x1b.
             lp.Text(
                 "a\rb\x1b"
                 "c\x0c");
         },
         "a b c "},
        {"code page 437 letters go out as they are", [](Printer& lp) { lp.Text("Caf\x82"); },
         "Caf\x82"},
    };
    // Each case starts on a new printer with the head at column 1. After "ab" the head is at 3, so
    // At(5) sends two spaces; after "abcdef" it is at 7, past 5, so CR LF and four spaces come
    // first. At(126) is held to column 80: 79 spaces, the X, then the line end that a full line
    // brings by itself.
    for (const Case& c : cases) EXPECT_EQ(Sent(c.ops), c.bytes) << c.what;
}

TEST(PrintPrinter, AFailedFlushLosesItsTextAndPutsTheHeadBack) {
    struct Failing : PrinterSink {
        bool fail = false;
        std::string bytes;
        void Write(std::string_view b) override {
            // Thrown before the append, so bytes holds only what was written successfully.
            if (fail) throw PlatformError(failure::OutOfPaper);
            bytes.append(b);
        }
    } sink;
    Printer lp;
    lp.Attach(&sink);
    lp.Text("ab");
    lp.Flush();
    sink.fail = true;
    // From column 3 this takes seven spaces and four letters, which moves the head to 14 before
    // the flush fails.
    lp.At(10, "lost");
    EXPECT_EQ(FailureCode([&] { lp.Flush(); }), failure::OutOfPaper);
    EXPECT_EQ(lp.Column(), 3);
    sink.fail = false;
    // The head is back at 3, so two spaces lead to column 5. A head left at 14 would have started
    // a new line instead, and text kept from the failed flush would show up in front of the "c".
    lp.At(5, "c");
    lp.Flush();
    EXPECT_EQ(sink.bytes, "ab  c");

    // Without a sink, Text is still accepted; the fault comes out at Flush.
    Printer unattached;
    unattached.Text("x");
    EXPECT_EQ(FailureCode([&] { unattached.Flush(); }), failure::PrinterFault);
}

TEST(PrintPrinter, FileDestinationAppendsEachRunAndReportsFailures) {
    const std::filesystem::path dir = MakeScratchDirectory();
    // One whole run in the order a sink expects. If a step throws, the later ones are skipped and
    // the exception reaches the caller.
    auto run = [](PrinterSink& sink, std::string_view bytes) {
        sink.BeginRun();
        sink.Write(bytes);
        sink.EndRun();
    };
    auto sink = MakePrinterSink("out.prn", dir);
    run(*sink, "one\r\n");
    run(*sink, "two\r\n");
    EXPECT_EQ(ReadBytes(dir / "out.prn"), "one\r\ntwo\r\n");

    // An empty setting selects the default file name, placed in the folder passed in.
    auto fallback = MakePrinterSink("", dir);
    run(*fallback, "x\r\n");
    EXPECT_EQ(ReadBytes(dir / kDefaultPrinterFile), "x\r\n");

    // Making the sink does not fail although the folder is absent; the fault is reported by the
    // run.
    auto missing = MakePrinterSink((dir / "no-such-dir" / "out.prn").string(), dir);
    EXPECT_EQ(FailureCode([&] { run(*missing, "x"); }), failure::PrinterFault);
    // It tries again on the next write, so a printer switched back on is used.
    std::filesystem::create_directory(dir / "no-such-dir");
    // This is the same sink object as before. The file then holds only "back", so the "x" of the
    // failed run was dropped, not kept for later.
    run(*missing, "back\r\n");
    EXPECT_EQ(ReadBytes(dir / "no-such-dir" / "out.prn"), "back\r\n");

    // On Linux, /dev/full refuses every write with "no space left", which a sink reports as out of
    // paper rather than as a printer fault.
    auto full = MakePrinterSink("/dev/full", dir);
    EXPECT_EQ(FailureCode([&] { run(*full, "x"); }), failure::OutOfPaper);

    // The setting comes from the environment; pdf: goes to the page-making destination.
    const char* before = std::getenv("VEDO_PRINTER");
    // The value is copied because setenv may invalidate the pointer getenv returned. From here on,
    // before only tells whether the variable was set at all.
    const std::string saved = before ? before : "";
    ::setenv("VEDO_PRINTER", "pdf:form.pdf", 1);
    auto pdf = MakePrinterSink(dir);
    if (before)
        ::setenv("VEDO_PRINTER", saved.c_str(), 1);
    else
        ::unsetenv("VEDO_PRINTER");
    // The environment has already been put back, so the sink must have taken its setting when it
    // was made.
    pdf->BeginRun();
    pdf->BeginSide(1);
    pdf->Write("  X\r\n");
    pdf->EndRun();
    EXPECT_EQ(ReadBytes(dir / "form.pdf").substr(0, 5), "%PDF-");

    // A FIFO that nobody reads is off line, not a hang.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    auto fifo = MakePrinterSink((dir / "fifo").string(), dir);
    EXPECT_EQ(FailureCode([&] { run(*fifo, "x"); }), failure::PrinterFault);
    std::filesystem::remove_all(dir);
}

TEST(PrintPrinter, PipeDestinationFeedsTheCommandOneRunAtATime) {
    const std::filesystem::path dir = MakeScratchDirectory();
    const std::string out = (dir / "piped.txt").string();
    // The command reaches the shell as one argument, quotes and all.
    auto sink = MakePrinterSink("|cat >> '" + out + "'", dir);
    // Both writes belong to one run and so reach a single command, joined as "first run".
    sink->BeginRun();
    sink->Write("first ");
    sink->Write("run\r\n");
    sink->EndRun();
    auto other = MakePrinterSink("pipe:cat >> '" + out + "'", dir);
    other->BeginRun();
    other->Write("second\r\n");
    other->EndRun();
    // The file is read straight after EndRun, which therefore has to wait until the command has
    // finished.
    EXPECT_EQ(ReadBytes(out), "first run\r\nsecond\r\n");

    struct Case {
        const char* setting;
        int code;
    } failures[] = {
        {"|exit 3", failure::PrinterFault},                    // a refusal is not a silent loss
        {"|no-such-command-for-vedo", failure::PrinterFault},  // 127 from the shell
        {"|", failure::PrinterFault},
    };
    for (const Case& c : failures) {
        auto failing = MakePrinterSink(c.setting, dir);
        // All three calls are inside, since a command that exits at once may be noticed at a write
        // or only when the run ends.
        EXPECT_EQ(FailureCode([&] {
                      failing->BeginRun();
                      failing->Write("x\r\n");
                      failing->EndRun();
                  }),
                  c.code)
            << c.setting;
    }

    // A command that stops reading: the writes fail as an off-line printer and the program
    // is not killed by SIGPIPE.
    auto quitter = MakePrinterSink("|exec 0<&-; sleep 0.2", dir);
    // The command closes its input but lives on for a moment, so the fault comes from the pipe and
    // not from an exit status. Starting the run must still succeed, which is why this call stands
    // outside FailureCode.
    quitter->BeginRun();
    EXPECT_EQ(FailureCode([&] {
                  // 200 writes of 4096 bytes make 819200, far more than a pipe holds by default,
                  // so the loop cannot end with everything merely buffered.
                  for (int i = 0; i < 200; ++i) quitter->Write(std::string(4096, 'x'));
              }),
              failure::PrinterFault);
    // The failure was already reported by the write, so ending the run does not report it again.
    EXPECT_EQ(FailureCode([&] { quitter->EndRun(); }), 0);
    std::filesystem::remove_all(dir);
}

}  // namespace vedo::test
