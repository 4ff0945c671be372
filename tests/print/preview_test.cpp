// The preview of the print menu: a side shown as it prints, 23 lines at a time, both sides one
// after the other, and the texts that will be cut standing out.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/frame.h"
#include "printing/printer_sinks.h"
#include "tests/support/harness.h"
#include "tests/support/print_scenario.h"
#include "ui/boxes.h"

namespace vedo::test {

TEST(PrintPreview, ShowsASideAsItPrints23LinesAtATime) {
    constexpr std::uint8_t Up = 72, PgUp = 73, End = 79, Down = 80, PgDn = 81, Home = 71, F1 = 59;
    auto preview = [](std::string_view side, const std::function<void(Scenario&)>& keys,
                      const std::function<void(Program&)>& change = {}) {
        auto s = std::make_unique<PrintScenario>();
        s->p.report.SubjectText[1] = "Pat Owner";
        if (change) change(s->p);
        s->Type("PV").Type(side);
        if (keys) keys(*s);
        s->RunFromMainMenu();
        return s;
    };
    // What printing sends, line by line.
    PrintScenario printed;
    printed.p.report.SubjectText[1] = "Pat Owner";
    printed.Type("P1P");
    printed.RunFromMainMenu();
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; (end = printed.sink->bytes.find("\r\n", at)) != std::string::npos;
         at = end + 2)
        lines.push_back(printed.sink->bytes.substr(at, end - at));
    ASSERT_EQ(lines.size(), 85u);
    auto row = [&](std::size_t line) {
        return (lines[line - 1] + std::string(80, ' ')).substr(0, 80);
    };

    auto asked = preview("", {});
    EXPECT_TRUE(asked->ScreenHas("Preview which side?  Press <1>, <2> or <B>"));
    auto first = preview("1", {});
    EXPECT_EQ(first->Row(1), row(1));
    EXPECT_EQ(first->Row(4), row(4));
    EXPECT_EQ(first->Row(23), row(23));
    EXPECT_EQ(first->At(24, 1, 26), "Side one  lines 1-23 of 85");
    EXPECT_EQ(first->Fg(4, 11), 0);
    EXPECT_EQ(first->Bg(4, 11), 7);
    EXPECT_TRUE(printed.sink->runs == 1 && first->sink->runs == 0);  // nothing goes out

    struct Case {
        const char* what;
        std::function<void(Scenario&)> keys;
        const char* status;
        std::size_t topLine;
    } cases[] = {
        {"PgDn", [&](Scenario& s) { s.Ext(PgDn); }, "Side one  lines 24-46 of 85", 24},
        {"Down twice, Up once", [&](Scenario& s) { s.Ext(Down).Ext(Down).Ext(Up); },
         "Side one  lines 2-24 of 85", 2},
        {"End shows the last line at the bottom", [&](Scenario& s) { s.Ext(End); },
         "Side one  lines 63-85 of 85", 63},
        {"not past the end", [&](Scenario& s) { s.Ext(End).Ext(PgDn).Ext(Down); },
         "Side one  lines 63-85 of 85", 63},
        {"PgUp and Home", [&](Scenario& s) { s.Ext(PgDn).Ext(PgDn).Ext(PgUp); },
         "Side one  lines 24-46 of 85", 24},
        {"Home", [&](Scenario& s) { s.Ext(End).Ext(Home).Ext(Up); }, "Side one  lines 1-23 of 85",
         1},
        {"F1 shows help and comes back", [&](Scenario& s) { s.Ext(PgDn).Ext(F1).Esc(); },
         "Side one  lines 24-46 of 85", 24},
    };
    for (const Case& c : cases) {
        auto s = preview("1", c.keys);
        EXPECT_EQ(s->At(24, 1, static_cast<int>(std::string(c.status).size())), c.status) << c.what;
        EXPECT_EQ(s->Row(1), row(c.topLine)) << c.what;
        EXPECT_EQ(s->Row(23), row(c.topLine + 22)) << c.what;
    }
    auto esc = preview("1", [](Scenario& s) { s.Ext(PgDn).Esc(); });
    EXPECT_TRUE(esc->AtPrintMenu());
    auto other = preview("x", {});
    EXPECT_TRUE(other->AtPrintMenu());
    auto f10 = preview("1", [](Scenario& s) { s.F(10); });
    EXPECT_TRUE(f10->AtMainMenu());
}

TEST(PrintPreview, BothSidesFollowEachOtherAndCutTextsStandOut) {
    constexpr std::uint8_t End = 79, PgDn = 81, Up = 72;
    PrintScenario both;
    both.Type("PVB").Ext(PgDn).Ext(PgDn).Ext(PgDn).Ext(Up).Ext(Up).Ext(Up).Ext(Up).Ext(Up);
    both.RunFromMainMenu();
    // The window from line 65 of side one: its last 21 lines, then side two's first 2.
    EXPECT_EQ(both.At(24, 1, 55), "Side one  lines 65-85 of 85   Side two  lines 1-2 of 83");
    PrintScenario end;
    end.Type("PVb").Ext(End);
    end.RunFromMainMenu();
    EXPECT_EQ(end.At(24, 1, 27), "Side two  lines 61-83 of 83");
    EXPECT_TRUE(end.ScreenHas("Side two  lines 61-83 of 83"));

    // A cut text in the cut colours over the columns it was given, the rest as paper.
    PrintScenario cut;
    cut.p.report.SubjectText[1] = std::string(60, 'O');
    cut.Type("PV1");
    cut.RunFromMainMenu();
    EXPECT_EQ(cut.At(4, 11, 38), std::string(38, 'O'));
    for (int column : {11, 30, 48}) {
        EXPECT_EQ(cut.Fg(4, column), 15) << column;
        EXPECT_EQ(cut.Bg(4, column), 4) << column;
    }
    EXPECT_EQ(cut.Bg(4, 49), 7);
    EXPECT_EQ(cut.Bg(4, 10), 7);

    // Side two's "Equal" cells are shown, and the report keeps its empty cells.
    PrintScenario equal;
    equal.p.report.CompMarketText[4][1].clear();
    equal.Type("PV2").Ext(PgDn);
    equal.RunFromMainMenu();
    EXPECT_EQ(equal.At(32 - 23, 25, 5), "Equal");
    EXPECT_EQ(equal.p.report.CompMarketText[4][1], "");
    EXPECT_EQ(equal.sink->runs, 0);
}

// The preview shows what the destination prints: a page printer (pdf: or lp) has "#" where the
// text has its shades, "|" and "+" for its lines, and the accented letters as they are; a text
// destination prints the text's own characters.
TEST(PrintPreview, ShowsTheCharactersTheDestinationPrints) {
    const std::string owner = "A\xB0\xB1\xB2\xB3\xDA\x82\xFB\x9F\xED";  // A░▒▓│┌é√ƒφ
    struct Case {
        const char* destination;
        std::string shown;
    };
    const Case cases[] = {
        {"", owner},
        {"pdf:form.pdf", "A###|+\x82v\x9F\xED"},
        {"lp:NoSuchQueue", "A###|+\x82v\x9F\xED"},
    };
    for (const Case& c : cases) {
        PrintScenario s;
        if (*c.destination) s.p.printerSink = MakePrinterSink(c.destination, s.dir);
        s.p.report.SubjectText[1] = owner;
        s.Type("PV1");
        s.RunFromMainMenu();
        EXPECT_EQ(s.At(4, 11, static_cast<int>(owner.size())), c.shown) << c.destination;
        EXPECT_FALSE(std::filesystem::exists(s.dir / "form.pdf"));  // nothing printed
    }
}

}  // namespace vedo::test
