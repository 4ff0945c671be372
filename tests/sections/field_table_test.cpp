// One field of a field table on a bare toolkit: drawn from the report, edited, and stored by its
// entry's rule with its entry's width.
#include "sections/field_table.h"

#include <gtest/gtest.h>

#include <string>

#include "console/headless.h"

namespace vedo {

namespace {

struct Bench {
    HeadlessBackend io;
    Ui ui{io, Files{}};
    Report r;
    Bench() {
        ui.console.Color(7, 1, 1);
        ui.console.Clear();
        ui.standardTraps = true;
    }
};

constexpr FieldEntry Probe(EntryRule rule, int width) {
    return Text("test.probe", Member::SiteText, 1, rule, width, "A field to try a rule on");
}
constexpr FieldEntry kPlain = Probe(EntryRule::FieldText, 5);
constexpr FieldEntry kDotEmpties = Probe(EntryRule::FieldTextDotEmpties, 5);
constexpr FieldEntry kDotAtEnd = Probe(EntryRule::FieldTextDotEmptiesOnLeaving, 5);

}  // namespace

TEST(FieldTable, OneFieldIsStoredByItsEntrysRuleAndWidth) {
    struct Case {
        const FieldEntry* entry;
        const char* typed;
        const char* result;
    } cases[] = {
        {&kPlain, "a,b:c\r", "a;b|c"}, {&kPlain, "\r", "old"},
        {&kPlain, ".\r", "."},         {&kPlain, "abcdefg\r", "abcde"},  // the entry's width
        {&kDotEmpties, ".\r", ""},     {&kDotEmpties, "\r", "old"},
        {&kDotEmpties, "x,\r", "x;"},  {&kDotAtEnd, ".\r", ""},  // emptied once the table is done
        {&kDotAtEnd, "\r", "old"},     {&kDotAtEnd, "..\r", ".."},
    };
    for (const Case& c : cases) {
        Bench b;
        b.r.SiteText[1] = "old";
        const std::array<Field, 1> table{{{3, 1, "L|", c.entry}}};
        b.io.Type(c.typed);
        FieldTable(b.ui, table, b.r);
        EXPECT_EQ(b.r.SiteText[1], c.result) << c.typed;
    }
}

// The stored text is shown cut to the entry's width, the fill running one column further; a
// shown width of its own replaces that.
TEST(FieldTable, DrawsTheStoredTextToItsWidth) {
    Bench b;
    b.r.SiteText[1] = "abcdefgh";
    b.r.SiteText[2] = "ab";
    constexpr FieldEntry second =
        Text("test.second", Member::SiteText, 2, EntryRule::FieldText, 4, "A second field");
    const std::array<Field, 2> table{
        {{3, 1, "L|", &kPlain},
         {.Row = 4, .Column = 1, .Label = "M|", .Entry = &second, .Shown = 3}}};
    DrawFields(b.ui, table, b.r);
    EXPECT_EQ(b.ui.console.RowText(3, 1, 10), "L|abcde_  ");
    EXPECT_EQ(b.ui.console.RowText(4, 1, 10), "M|ab_     ");
}

// Leaving a table early (Esc) leaves a "." its rule keeps for the end where it is, as before the
// screen was completed.
TEST(FieldTable, ADotKeptForTheEndStaysWhenTheTableIsLeftEarly) {
    Bench b;
    b.r.SiteText[1] = "old";
    constexpr FieldEntry second = Text("test.second", Member::SiteText, 2,
                                       EntryRule::FieldTextDotEmptiesOnLeaving, 4, "Second");
    const std::array<Field, 2> table{{{3, 1, "L|", &kDotAtEnd}, {4, 1, "M|", &second}}};
    b.io.Type(".\r\x1b");
    EXPECT_THROW(FieldTable(b.ui, table, b.r), Abandon);
    EXPECT_EQ(b.r.SiteText[1], ".");
}

}  // namespace vedo
