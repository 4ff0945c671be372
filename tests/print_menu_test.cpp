// The print menu: the entry, the refusal without a report, the prompts, line feed, alignment,
// F8 and F10 during a run, and the printer error handler with real destinations.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/frame.h"
#include "platform/failure.h"
#include "platform/printer_sinks.h"
#include "tests/harness.h"
#include "ui/boxes.h"

namespace vedo::test {

namespace {

// These values go in through Key::Extended or Ext, not Type: as plain characters 66 and 68 are the
// letters B and D, and B is itself a choice at the print menu.
constexpr std::uint8_t F8 = 66, F10 = 68;

// A destination that keeps the bytes and can press a key once a number of lines has gone out,
// which is how the user's F8 lands in the middle of a run.
struct WatchingSink : MemorySink {
    // Not owned. It must be set before pressAfterLines is armed, because Write uses it without a
    // null check.
    HeadlessBackend* io = nullptr;
    // A negative value means that no key is waiting to be pressed. Write puts it back to -1 after
    // the press, so the key goes in once.
    int pressAfterLines = -1;
    Key key{};
    int ends = 0;
    // The bytes are stored before the count is compared, so with 10 the key is pressed as soon as
    // the tenth line is complete. The comparison is for equality: a single write that carried the
    // count past the value would not press the key.
    void Write(std::string_view b) override {
        MemorySink::Write(b);
        if (pressAfterLines >= 0 && Lines() == pressAfterLines) {
            io->Press(key);
            pressAfterLines = -1;
        }
    }
    // Counted so that a test can tell that a run was closed even when a key cut it short.
    void EndRun() override { ++ends; }
    // Counts finished lines, that is "\r\n" pairs, over everything received so far. Text still
    // waiting for its line end does not count, and empty input gives 0.
    int Lines() const {
        int n = 0;
        for (std::size_t i = bytes.find("\r\n"); i != std::string::npos;
             i = bytes.find("\r\n", i + 2))
            ++n;
        return n;
    }
};

// A program at the main menu with a report in memory (rights code `rights`), independent of the
// installed settings, definitions and default report.
struct PrintScenario : Scenario {
    // Only a view of the sink that p.printerSink owns. A test that puts another sink there must
    // not use this pointer afterwards.
    WatchingSink* sink = nullptr;

    // Zero rights put the program in the state without a report, in which the menu refuses to
    // print.
    explicit PrintScenario(float rights = 1) {
        Console& con = p.ui.console;
        EXPECT_TRUE(con.LoadImage(1, ReadBytes(dir / "menu1.scr")));
        EXPECT_TRUE(con.LoadImage(2, ReadBytes(dir / "menu2.scr")));
        EXPECT_TRUE(con.LoadImage(3, ReadBytes(dir / "HELP.SCR")));
        con.Keys().shown = true;
        StandardKeyLabels(p.ui);
        // The general handler is in place before the print menu is entered; the last test relies
        // on this to see it come back.
        InstallGeneralErrorHandler(p);
        p.BlankLine = std::string(79, ' ');
        p.BarString = std::string(10, '|');
        p.CurrentFileName = "SMITH.RPT";
        p.report.PropertyRightsCode = rights;
        p.report.SubjectText[5] = "12 Oak Lane";
        auto memory = std::make_unique<WatchingSink>();
        memory->io = &io;
        // The plain pointer is taken before the move, since `memory` is null afterwards.
        sink = memory.get();
        p.printerSink = std::move(memory);
    }
    // Tests queue their keys first, then call this and examine the screen, the sink and the
    // program state that the keys led to.
    bool RunFromMainMenu() { return Run(Destination::To(Place::MainMenu)); }
    bool AtPrintMenu() const { return ScreenHas("P R I N T   M E N U"); }
    bool AtMainMenu() const { return ScreenHas("M A I N   M E N U"); }
};

}  // namespace

TEST(PrintMenu, EntryShowsTheMenuWithItsKeyLabelAndStatusLine) {
    PrintScenario s;
    s.Type("P");
    EXPECT_TRUE(s.RunFromMainMenu());
    EXPECT_TRUE(s.AtPrintMenu());
    EXPECT_EQ(s.At(1, 55, 16), "File:  SMITH.RPT");
    EXPECT_EQ(s.Fg(1, 55), 3);
    // "File:  " is seven characters long, so the name starts at column 55 + 7 = 62 and has its own
    // colour there.
    EXPECT_EQ(s.Fg(1, 62), 14);
    // The labels are indexed from 0, so the one for F8 is the eighth entry, at index 7.
    EXPECT_EQ(s.p.ui.console.Keys().labels,
              (std::array<std::string, 10>{"", "", "", "", "", "", "", "=Stop", "", ""}));
    EXPECT_TRUE(s.p.ui.f8Trapped);
    EXPECT_EQ(s.p.PrintMark[1], "X");
    EXPECT_EQ(s.p.PrintMark[2], " ");

    // With the default report in memory the menu appears without the file name.
    PrintScenario d;
    d.p.CurrentFileName = "DEFAULT.RPT";
    d.Type("P");
    d.RunFromMainMenu();
    EXPECT_TRUE(d.AtPrintMenu());
    EXPECT_FALSE(d.ScreenHas("File:  "));
}

TEST(PrintMenu, WithoutAReportOnlyMAndEscGoOn) {
    // Both cases of each letter are tried, each in a fresh scenario so that beeps and idle time
    // start from zero.
    for (char key : std::string("12BLAbla")) {
        PrintScenario s(0);
        s.Type("P").Type(std::string(1, key));
        EXPECT_TRUE(s.RunFromMainMenu());
        EXPECT_EQ(s.p.ui.MessageText, "No File In Memory") << key;
        EXPECT_EQ(s.io.Beeps(), 1) << key;
        EXPECT_EQ(s.io.Idled(), 5000) << key;
        EXPECT_TRUE(s.AtPrintMenu()) << key;  // shown again after the pause
        EXPECT_EQ(s.sink->runs, 0) << key;
        EXPECT_TRUE(s.sink->bytes.empty()) << key;
    }
    for (bool esc : {false, true}) {
        PrintScenario s(0);
        s.Type("P");
        if (esc)
            s.Esc();
        else
            s.Type("m");
        EXPECT_TRUE(s.RunFromMainMenu());
        EXPECT_TRUE(s.AtMainMenu());
        EXPECT_EQ(s.io.Beeps(), 0);
    }
    // Any other key does nothing, without a sound.
    PrintScenario s(0);
    // After P has opened the menu, the other three keys are read and dropped; MessageText stays
    // empty because no refusal is shown.
    s.Type("Pxz9");
    EXPECT_TRUE(s.RunFromMainMenu());
    EXPECT_TRUE(s.AtPrintMenu());
    EXPECT_EQ(s.io.Beeps(), 0);
    EXPECT_TRUE(s.io.Tones().empty());
    EXPECT_EQ(s.p.ui.MessageText, "");
}

TEST(PrintMenu, PromptsPrintTheirSidesOrGoBackOnAnotherKey) {
    struct Case {
        char key;
        const char* prompt;
        const char* status;
        std::size_t lines;
        const char* sides;
    } cases[] = {
        {'1', "Ready Side One.  When Ready, Press <P>", "Printing Side One.", 85, "1"},
        {'2', "Ready Side Two.  When Ready, Press <P>", "Printing Side Two.", 83, "2"},
        {'b', "Ready Both Sides.  When Ready, Press <P>", "Printing Both Sides.", 168, "12"},
    };
    for (const Case& c : cases) {
        PrintScenario prompt;
        prompt.Type("P").Type(std::string(1, c.key));
        prompt.RunFromMainMenu();
        // The box position depends on the length of the text: the prompt for one side has 38
        // characters and the one for both sides 40. The text itself starts two columns to the
        // right of the box column.
        const int column = BoxColumn(static_cast<int>(std::string(c.prompt).size()));
        EXPECT_EQ(prompt.At(12, column + 2, static_cast<int>(std::string(c.prompt).size())),
                  c.prompt);
        EXPECT_EQ(prompt.Fg(12, column + 2), 1);

        PrintScenario other;  // any key but P: back to the menu, nothing printed
        other.Type("P").Type(std::string(1, c.key)).Type("x");
        other.RunFromMainMenu();
        EXPECT_TRUE(other.AtPrintMenu()) << c.key;
        EXPECT_EQ(other.sink->runs, 0) << c.key;
        EXPECT_TRUE(other.sink->bytes.empty()) << c.key;

        PrintScenario printed;
        printed.Type("P").Type(std::string(1, c.key)).Type("p");
        printed.RunFromMainMenu();
        EXPECT_TRUE(printed.AtPrintMenu()) << c.key;
        EXPECT_EQ(static_cast<std::size_t>(printed.sink->Lines()), c.lines) << c.key;
        EXPECT_EQ(printed.sink->sides, c.sides) << c.key;
        // Both sides together are one run: the last case sends 85 + 83 = 168 lines, yet still
        // expects one run and one end.
        EXPECT_EQ(printed.sink->runs, 1) << c.key;
        EXPECT_EQ(printed.sink->ends, 1) << c.key;
        // The status text is still in MessageText after the menu has been drawn again, which lets
        // the test check it at this point.
        EXPECT_EQ(printed.p.ui.MessageText, c.status) << c.key;
    }
}

TEST(PrintMenu, LineFeedSendsOneEmptyLineWithoutRedrawing) {
    PrintScenario s;
    s.Type("PLl");
    s.RunFromMainMenu();
    EXPECT_EQ(s.sink->bytes, "\r\n\r\n");
    // Each L is a run of its own, opened and closed for its single empty line.
    EXPECT_EQ(s.sink->runs, 2);
    EXPECT_EQ(s.sink->ends, 2);
    EXPECT_TRUE(s.AtPrintMenu());
}

TEST(PrintMenu, AlignmentMovesInwardsOverThreeTriesAndStartsAgainOnANewEntry) {
    PrintScenario s;
    // Four lines in one visit, back to the menu, out to the main menu, in again, one more line.
    s.Type("PA").Type("A ").Type("a ").Type("A ").Enter().Type("M").Type("PA");
    s.RunFromMainMenu();
    // Builds the expected line from columns counted from 1. For mark(2, 76) that is one space, X,
    // 76 - 2 - 1 = 73 spaces and X, so the second X lands in column 76.
    auto mark = [](int left, int right) {
        return std::string(static_cast<std::size_t>(left - 1), ' ') + "X" +
               std::string(static_cast<std::size_t>(right - left - 1), ' ') + "X\r\n";
    };
    // The fourth try wraps round to columns 2 and 76. The fifth line has the same columns because
    // entering the menu again resets the position; without the reset it would be mark(3, 75).
    EXPECT_EQ(s.sink->bytes, mark(2, 76) + mark(3, 75) + mark(4, 74) + mark(2, 76) + mark(2, 76));
    EXPECT_EQ(s.sink->runs, 5);
    EXPECT_TRUE(s.ScreenHas("To align again, press <A>.  Press <RETURN> for MENU"));

    PrintScenario turn;
    // The second A leaves the paper prompt waiting for its key, so the position is already 2
    // although the second line has not been sent.
    turn.Type("PAA");
    turn.RunFromMainMenu();
    EXPECT_TRUE(turn.ScreenHas("Turn paper back one line and press any key."));
    EXPECT_EQ(turn.p.AlignPosition, 2);
}

TEST(PrintMenu, F8StopsARunBetweenTwoLinesAndF10GoesToTheMainMenu) {
    for (const char* keys : {"1p", "bp"}) {
        PrintScenario s;
        s.sink->pressAfterLines = 10;
        s.sink->key = Key::Extended(F8);
        s.Type("P").Type(keys);
        s.RunFromMainMenu();
        EXPECT_EQ(s.sink->Lines(), 10) << keys;
        EXPECT_EQ(s.sink->sides, "1") << keys;  // side two did not follow
        EXPECT_EQ(s.sink->ends, 1) << keys;     // the run was closed for the destination
        EXPECT_TRUE(s.AtPrintMenu()) << keys;
    }
    PrintScenario s;
    s.sink->pressAfterLines = 90;  // during side two of both sides
    s.sink->key = Key::Extended(F10);
    s.Type("PBP");
    s.RunFromMainMenu();
    EXPECT_EQ(s.sink->Lines(), 90);
    EXPECT_EQ(s.sink->ends, 1);
    EXPECT_TRUE(s.AtMainMenu());
    // Leaving through F10 must also release the F8 trap that was set on entry.
    EXPECT_FALSE(s.p.ui.f8Trapped);

    PrintScenario menu;  // F8 at the print menu shows it again
    menu.Type("P").Ext(F8);
    menu.RunFromMainMenu();
    EXPECT_TRUE(menu.AtPrintMenu());
    // P and F8 are the two keys read.
    EXPECT_EQ(menu.io.KeysRead(), 2u);
}

TEST(PrintMenu, PrinterFailuresShowTheirMessagesAndGoOnWithTheNextLine) {
    struct Case {
        const char* what;
        std::function<std::string(const std::filesystem::path&)> destination;
        const char* message;
    } cases[] = {
        {"a directory that does not exist",
         [](const std::filesystem::path& dir) {
             return (dir / "no-such-dir" / "PRINTER.TXT").string();
         },
         "Printer Off Line"},
        {"a full device", [](const std::filesystem::path&) { return std::string("/dev/full"); },
         "Out Of Paper"},
    };
    for (const Case& c : cases) {
        // `keys` are the answers given once the printing of side one has failed: none leaves the
        // error box up, one space brings the message, and two spaces lead on to the next line.
        // Each call starts a new scenario.
        auto scenario = [&](std::string_view keys, bool thenF8 = false) {
            auto s = std::make_unique<PrintScenario>();
            // From here on the scenario's `sink` pointer is no longer valid. On Linux, /dev/full
            // can be opened but every write to it fails for lack of space.
            s->p.printerSink = MakePrinterSink(c.destination(s->dir), s->dir);
            s->Type("P1P").Type(keys);
            if (thenF8) s->Ext(F8);
            s->RunFromMainMenu();
            return s;
        };
        const int code = std::string(c.message) == "Printer Off Line" ? 25 : 27;
        const std::string first = "Error # " + std::to_string(code) + " in line #  5101";
        auto s = scenario("");
        EXPECT_TRUE(s->ScreenHas(first)) << c.what << "\n" << s->Screen();
        EXPECT_EQ(s->Fg(12, BoxColumn(static_cast<int>(first.size())) + 2), 20);
        s = scenario(" ");
        EXPECT_TRUE(s->ScreenHas(c.message)) << c.what;
        // A key: "Printing..." and the run goes on with line 2, which fails the same way.
        s = scenario("  ");
        const std::string second = "Error # " + std::to_string(code) + " in line #  5102";
        EXPECT_TRUE(s->ScreenHas(second)) << c.what << "\n" << s->Screen();
        // F8 at the message stops the run.
        s = scenario(" ", true);
        EXPECT_TRUE(s->AtPrintMenu()) << c.what;
        // An empty key queue shows that F8 was really read and did not merely remain unread.
        EXPECT_EQ(s->io.KeysLeft(), 0u) << c.what;
    }
}

TEST(PrintMenu, AFailedLineFeedBringsTheMenuBack) {
    PrintScenario s;
    s.p.printerSink = MakePrinterSink("/dev/full", s.dir);
    // The first space answers the error box and the second the message; then the menu returns,
    // since a line feed has no further line to go on with.
    s.Type("PL  ");
    s.RunFromMainMenu();
    EXPECT_EQ(s.p.ui.MessageText, "  Printing...   ");
    EXPECT_TRUE(s.AtPrintMenu());
}

TEST(PrintMenu, AfterAFailureTheRunGoesOnWithoutTheFailedLine) {
    // A printer that is off line once, then back.
    struct Flaky : MemorySink {
        Console* console = nullptr;
        int code = 0;
        bool failed = false;
        bool printingShown = false;
        void Write(std::string_view b) override {
            // Throwing before anything is stored is what makes the first line disappear from
            // `bytes`.
            if (!failed) {
                failed = true;
                throw PlatformError(code);
            }
            // Checked only at the first write that gets through, while the status box should still
            // be on the screen.
            if (bytes.empty())
                printingShown = console->RowText(12).find("  Printing...   ") != std::string::npos;
            MemorySink::Write(b);
        }
    };
    for (int code : {25, 27}) {
        PrintScenario s;
        auto flaky = std::make_unique<Flaky>();
        flaky->console = &s.p.ui.console;
        flaky->code = code;
        Flaky* sink = flaky.get();
        s.p.printerSink = std::move(flaky);
        s.Type("P1P  ");
        s.RunFromMainMenu();
        EXPECT_TRUE(sink->printingShown) << code;
        EXPECT_TRUE(s.AtPrintMenu()) << code;
        // Line 1 is lost; line 2 comes first and the side has 84 lines.
        EXPECT_EQ(sink->bytes.substr(0, sink->bytes.find("\r\n")), std::string(47, ' ')) << code;
        // Counted by hand because Flaky derives from MemorySink and lacks the Lines() of
        // WatchingSink.
        int lines = 0;
        for (std::size_t i = sink->bytes.find("\r\n"); i != std::string::npos;
             i = sink->bytes.find("\r\n", i + 2))
            ++lines;
        EXPECT_EQ(lines, 84) << code;
    }
}

TEST(PrintMenu, OtherFailuresWhilePrintingEndAtThePrintMenu) {
    struct Refusing : PrinterSink {
        // 57 is neither 25 nor 27, so it takes the path that ends the run. Every write fails, so
        // an attempt at another line would raise a further error.
        void Write(std::string_view) override { throw PlatformError(57); }
    };
    PrintScenario s;
    s.p.printerSink = std::make_unique<Refusing>();
    s.Type("P2P");
    s.RunFromMainMenu();
    EXPECT_TRUE(s.ScreenHas("Error # 57 in line #  5301"));

    PrintScenario after;  // the handler's key, then the menu: the rest of the side is not tried
    after.p.printerSink = std::make_unique<Refusing>();
    after.Type("P2P ");
    after.RunFromMainMenu();
    EXPECT_TRUE(after.AtPrintMenu());
    EXPECT_EQ(after.p.ui.MessageText, "Error # 57 in line #  5301");
}

TEST(PrintMenu, MainMenuPutsTheGeneralHandlerBack) {
    PrintScenario s;
    s.Type("PM");
    s.RunFromMainMenu();
    EXPECT_TRUE(s.AtMainMenu());
    // A failure now goes to the general handler: the selector's box, not the print status box.
    s.Type(" ");
    // The space is queued before the call because the handler waits for a key, then leaves by
    // throwing Abandon with the place to go to.
    try {
        s.p.ui.Fail(57, 999);
    } catch (const Abandon& a) {
        EXPECT_EQ(a.to, Destination::To(Place::SelectorNext));
    }
    // The wording tells the handlers apart: this one writes "In Line", the one for printing "in
    // line #".
    EXPECT_TRUE(s.ScreenHas("Error # 57 In Line  999"));
}

}  // namespace vedo::test
