// The print menu: the entry, the refusal without a report, the prompts, line feed, alignment,
// F8 and F10 during a run, and the printer error handler with real destinations.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>

#include "app/frame.h"
#include "console/failure.h"
#include "printing/page_sinks.h"
#include "printing/printer_sinks.h"
#include "tests/support/harness.h"
#include "tests/support/print_scenario.h"
#include "ui/boxes.h"

namespace vedo::test {

namespace {

constexpr std::uint8_t F8 = 66, F10 = 68;

}  // namespace

TEST(PrintMenu, EntryShowsTheMenuWithItsKeyLabelAndStatusLine) {
    PrintScenario s;
    s.Type("P");
    EXPECT_TRUE(s.RunFromMainMenu());
    EXPECT_TRUE(s.AtPrintMenu());
    EXPECT_EQ(s.At(1, 55, 16), "File:  SMITH.RPT");
    EXPECT_EQ(s.Fg(1, 55), 3);
    EXPECT_EQ(s.Fg(1, 62), 14);
    EXPECT_EQ(s.p.ui.console.Keys().labels,
              (std::array<std::string, 10>{"", "", "", "", "", "", "", "=Stop", "", ""}));
    EXPECT_TRUE(s.p.ui.f8Trapped);
    EXPECT_EQ(s.p.PrintMark[1], "X");
    EXPECT_EQ(s.p.PrintMark[2], " ");

    PrintScenario d;
    d.p.CurrentFileName = "DEFAULT.RPT";
    d.Type("P");
    d.RunFromMainMenu();
    EXPECT_TRUE(d.AtPrintMenu());
    EXPECT_FALSE(d.ScreenHas("File:  "));
}

TEST(PrintMenu, WithoutAReportOnlyMAndEscGoOn) {
    for (char key : std::string("12BLAVUblavu")) {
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
        EXPECT_EQ(printed.sink->runs, 1) << c.key;
        EXPECT_EQ(printed.sink->ends, 1) << c.key;
        EXPECT_EQ(printed.p.ui.MessageText, c.status) << c.key;
    }
}

TEST(PrintMenu, LineFeedSendsOneEmptyLineWithoutRedrawing) {
    PrintScenario s;
    s.Type("PLl");
    s.RunFromMainMenu();
    EXPECT_EQ(s.sink->bytes, "\r\n\r\n");
    EXPECT_EQ(s.sink->runs, 2);
    EXPECT_EQ(s.sink->ends, 2);
    EXPECT_TRUE(s.AtPrintMenu());
}

TEST(PrintMenu, AlignmentMovesInwardsOverThreeTriesAndStartsAgainOnANewEntry) {
    PrintScenario s;
    // Four lines in one visit, back to the menu, out to the main menu, in again, one more line.
    s.Type("PA").Type("A ").Type("a ").Type("A ").Enter().Type("M").Type("PA");
    s.RunFromMainMenu();
    auto mark = [](int left, int right) {
        return std::string(static_cast<std::size_t>(left - 1), ' ') + "X" +
               std::string(static_cast<std::size_t>(right - left - 1), ' ') + "X\r\n";
    };
    EXPECT_EQ(s.sink->bytes, mark(2, 76) + mark(3, 75) + mark(4, 74) + mark(2, 76) + mark(2, 76));
    EXPECT_EQ(s.sink->runs, 5);
    EXPECT_TRUE(s.ScreenHas("To align again, press <A>.  Press <RETURN> for MENU"));

    PrintScenario turn;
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
    EXPECT_FALSE(s.p.ui.f8Trapped);

    PrintScenario menu;  // F8 at the print menu shows it again
    menu.Type("P").Ext(F8);
    menu.RunFromMainMenu();
    EXPECT_TRUE(menu.AtPrintMenu());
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
        auto scenario = [&](std::string_view keys, bool thenF8 = false) {
            auto s = std::make_unique<PrintScenario>();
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
        EXPECT_EQ(s->io.KeysLeft(), 0u) << c.what;
    }
}

TEST(PrintMenu, AFailedLineFeedBringsTheMenuBack) {
    PrintScenario s;
    s.p.printerSink = MakePrinterSink("/dev/full", s.dir);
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
            if (!failed) {
                failed = true;
                throw PlatformError(code);
            }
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
        int lines = 0;
        for (std::size_t i = sink->bytes.find("\r\n"); i != std::string::npos;
             i = sink->bytes.find("\r\n", i + 2))
            ++lines;
        EXPECT_EQ(lines, 84) << code;
    }
}

TEST(PrintMenu, OtherFailuresWhilePrintingEndAtThePrintMenu) {
    struct Refusing : PrinterSink {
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
    try {
        s.p.ui.Fail(57, 999);
    } catch (const Abandon& a) {
        EXPECT_EQ(a.to, Destination::To(Place::SelectorNext));
    }
    EXPECT_TRUE(s.ScreenHas("Error # 57 In Line  999"));
}

TEST(PrintMenu, TextsThatWillBeCutAreListedBeforeTheFirstLineGoesOut) {
    auto scenario = [](std::string_view keys) {
        auto s = std::make_unique<PrintScenario>();
        s->p.report.SubjectText[1] = std::string(10000, 'O');  // owner, side one line 4
        s->p.report.CostComment[3] = std::string(60, 'c');     // side two line 4
        s->Type("P").Type(keys);
        s->RunFromMainMenu();
        return s;
    };
    auto shown = scenario("BP");
    EXPECT_TRUE(shown->ScreenHas("These texts are longer than their places on the form"));
    EXPECT_TRUE(shown->ScreenHas("Side one, line 4:  subject.owner (section A)"));
    EXPECT_TRUE(shown->ScreenHas("Side two, line 4:  cost.comment[3] (section R)"));
    EXPECT_TRUE(shown->ScreenHas("Press <P> to print anyway, any other key for the print menu."));
    EXPECT_EQ(shown->sink->runs, 0);  // nothing has gone out yet

    auto back = scenario("BPx");
    EXPECT_TRUE(back->AtPrintMenu());
    EXPECT_EQ(back->sink->runs, 0);
    EXPECT_TRUE(back->sink->bytes.empty());

    auto anyway = scenario("BPp");
    EXPECT_EQ(anyway->sink->Lines(), 168);
    EXPECT_EQ(anyway->p.ui.MessageText, "Printing Both Sides.");

    auto sideTwo = scenario("2P");  // only the side to be printed is looked at
    EXPECT_FALSE(sideTwo->ScreenHas("Owner"));
    EXPECT_TRUE(sideTwo->ScreenHas("Side two, line 4:  cost.comment[3] (section R)"));

    // Nothing to cut: printing starts at once, as it always did.
    PrintScenario plain;
    plain.Type("P1P");
    plain.RunFromMainMenu();
    EXPECT_EQ(plain.sink->Lines(), 85);

    // More than the box holds: the first ones and how many more.
    PrintScenario many;
    for (std::size_t i = 1; i <= 14; ++i) many.p.report.CostComment[i] = std::string(79, 'c');
    many.Type("P2P");
    many.RunFromMainMenu();
    EXPECT_TRUE(many.ScreenHas("... and 2 more")) << many.Screen();
}

TEST(PrintMenu, LinesOfPrinterDatThatAreNotUnderstoodAreNamedOnceAtTheFirstPrint) {
    PrintScenario s;
    WriteBytes(s.dir / "printer.dat",
               "paper = letter\nside1_right = 12\n# offsets\nsde2_form = back.pdf\npaper = A4\n");
    s.p.printerSink = MakePdfSink("form.pdf", s.dir);
    std::vector<std::string> screens;
    s.io.beforeKey = [&](const Console&) { screens.push_back(s.Screen()); };
    // 1 P: the box, a key; then the side prints. 1 P again: no box.
    s.Type("P1Px1P");
    s.RunFromMainMenu();
    int boxes = 0;
    for (const std::string& screen : screens) {
        if (screen.find("These lines of printer.dat are not understood") == std::string::npos)
            continue;
        ++boxes;
        EXPECT_NE(screen.find("printer.dat line 4: sde2_form is not a setting; did you mean "
                              "side2_form?"),
                  std::string::npos)
            << screen;
        EXPECT_NE(screen.find("printer.dat line 5: paper: A4 is not a paper; legal or letter"),
                  std::string::npos)
            << screen;
        EXPECT_NE(screen.find("Press any key to go on."), std::string::npos);
    }
    EXPECT_EQ(boxes, 1) << "named once, at the first print";
    EXPECT_TRUE(s.AtPrintMenu());
    EXPECT_EQ(ReadBytes(s.dir / "form.pdf").rfind("%PDF-", 0), 0u) << "the print went on";

    // A new slip made between two prints is named at the next one.
    WriteBytes(s.dir / "printer.dat", "sde2_form = back.pdf\nside1_dwon = 4\n");
    screens.clear();
    s.Type("P1Px");
    s.RunFromMainMenu();
    bool named = false;
    for (const std::string& screen : screens)
        named = named ||
                (screen.find("printer.dat line 2: side1_dwon is not a setting; did you mean") !=
                     std::string::npos &&
                 screen.find("side1_down?") != std::string::npos);
    EXPECT_TRUE(named);

    // A destination that reads no settings file (a text file) names nothing.
    PrintScenario text;
    WriteBytes(text.dir / "printer.dat", "sde2_form = back.pdf\n");
    text.Type("P1P");
    text.RunFromMainMenu();
    EXPECT_EQ(text.sink->Lines(), 85);
}

namespace {

// A printer that does not take the text for a while: it keeps the run waiting, as a slow command
// or a busy device does, until the program gives up or `waits` rounds have gone by.
struct StallingSink : MemorySink {
    int waits = 0;
    int waited = 0;
    bool overSeen = false;
    void Write(std::string_view b) override {
        for (; waited < waits; ++waited) Waiting(std::chrono::milliseconds(1000 + 50 * waited));
        if (waited > 0 && !overSeen) overSeen = true, WaitOver();
        MemorySink::Write(b);
    }
    int cancels = 0;
    void CancelRun() override { ++cancels; }
};

}  // namespace

TEST(PrintMenu, APrinterThatDoesNotTakeTheTextIsToldAndF8StopsTheRun) {
    struct Case {
        const char* what;
        // While the printer waits; an ordinary key first, so the keys are not taken before the
        // run has begun.
        std::function<void(Scenario&)> keys;
        bool atPrintMenu;
    } cases[] = {
        {"F8 stops the run", [](Scenario& s) { s.Type("x").Ext(F8); }, true},
        {"F10 goes to the main menu", [](Scenario& s) { s.Type("x").Ext(F10); }, false},
    };
    for (const Case& c : cases) {
        PrintScenario s;
        auto stalling = std::make_unique<StallingSink>();
        stalling->waits = 1000000;  // never, unless stopped
        StallingSink* sink = stalling.get();
        s.p.printerSink = std::move(stalling);
        Snapshots shots(s);
        s.Type("P1P");
        c.keys(s);
        s.RunFromMainMenu();
        EXPECT_EQ(s.AtPrintMenu(), c.atPrintMenu) << c.what;
        EXPECT_EQ(s.AtMainMenu(), !c.atPrintMenu) << c.what;
        EXPECT_EQ(s.io.KeysLeft(), 0u) << c.what;
        EXPECT_EQ(sink->cancels, 1) << c.what;
        EXPECT_TRUE(sink->bytes.empty()) << c.what;
        EXPECT_LT(sink->waited, 1000) << c.what;
        if (std::string(c.what) == "F8 stops the run") {
            // The x was read (and dropped) with the box saying why nothing prints.
            bool told = false;
            for (const Console& shot : shots.shots)
                told = told || shot.RowText(12).find(
                                   "The printer is not taking the text yet.  F8 stops.") !=
                                   std::string::npos;
            EXPECT_TRUE(told);
        }
    }
    // A printer that takes the text after a while: the run's own box comes back and it prints.
    PrintScenario s;
    auto stalling = std::make_unique<StallingSink>();
    stalling->waits = 40;
    StallingSink* sink = stalling.get();
    s.p.printerSink = std::move(stalling);
    s.Type("P1P");
    s.RunFromMainMenu();
    EXPECT_TRUE(sink->overSeen);
    EXPECT_EQ(sink->cancels, 0);
    EXPECT_EQ(s.p.ui.MessageText, "Printing Side One.");
    EXPECT_NE(sink->bytes.find("12 Oak Lane"), std::string::npos);
}

// Whether the process is gone (a zombie that nobody has reaped yet counts as gone).
bool ProcessGone(int pid) {
    if (::kill(pid, 0) != 0) return true;
    const std::string stat = ReadBytes("/proc/" + std::to_string(pid) + "/stat");
    const std::size_t close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'Z';
}

// The real thing: a print command that never ends. F8 ends it, and what its shell started, and
// the program goes on.
TEST(PrintMenu, F8EndsAPrintCommandThatNeverFinishes) {
    PrintScenario s;
    const std::filesystem::path shellPid = s.dir / "shell.pid", sleepPid = s.dir / "sleep.pid";
    s.p.printerSink =
        MakePrinterSink("|echo $$ > '" + shellPid.string() + "'; sleep 100 & echo $! > '" +
                            sleepPid.string() + "'; wait",
                        s.dir);
    // x is an ordinary key: it lets the lines go out, and is dropped while the command waits.
    s.Type("P1Px").Ext(F8);
    s.RunFromMainMenu();
    EXPECT_TRUE(s.AtPrintMenu());
    EXPECT_EQ(s.io.KeysLeft(), 0u);
    for (const auto& file : {shellPid, sleepPid}) {
        const std::string pid = ReadBytes(file);
        ASSERT_FALSE(pid.empty()) << file;
        bool gone = false;
        // The sleep is reaped by whoever adopted it: give that a moment.
        for (int i = 0; i < 200 && !gone; ++i) {
            gone = ProcessGone(std::stoi(pid));
            if (!gone) ::usleep(10000);
        }
        EXPECT_TRUE(gone) << file << " is still running";
    }
}

}  // namespace vedo::test
