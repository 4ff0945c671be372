// What an entry does to its field, rule by rule, without a screen.
#include "report/entry_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "report/fields.h"

namespace vedo {

namespace {

const char* NameOf(EntryRule rule) {
    switch (rule) {
        case EntryRule::None:
            return "None";
        case EntryRule::Derived:
            return "Derived";
        case EntryRule::Working:
            return "Working";
        case EntryRule::FieldText:
            return "FieldText";
        case EntryRule::FieldTextDotEmpties:
            return "FieldTextDotEmpties";
        case EntryRule::FieldTextDotEmptiesOnLeaving:
            return "FieldTextDotEmptiesOnLeaving";
        case EntryRule::LineText:
            return "LineText";
        case EntryRule::LineTextAsTyped:
            return "LineTextAsTyped";
        case EntryRule::ValueText:
            return "ValueText";
        case EntryRule::ValueTextDotEmpties:
            return "ValueTextDotEmpties";
        case EntryRule::WholeLine:
            return "WholeLine";
        case EntryRule::QuotedLine:
            return "QuotedLine";
        case EntryRule::ValueNumber:
            return "ValueNumber";
        case EntryRule::NumberZeroKeeps:
            return "NumberZeroKeeps";
        case EntryRule::PickedCode:
            return "PickedCode";
        case EntryRule::TypedCode:
            return "TypedCode";
        case EntryRule::GridCell:
            return "GridCell";
    }
    return "?";
}

}  // namespace

TEST(EntryRules, WhatATypedTextDoesToTheStoredOne) {
    using R = EntryRule;
    struct Case {
        EntryRule rule;
        const char* stored;
        const char* typed;
        const char* result;
    } cases[] = {
        // The text field editor's fields: mended, and an empty entry keeps.
        {R::FieldText, "old", "a,b:c", "a;b|c"},
        {R::FieldText, "old", "", "old"},
        {R::FieldText, "old", ".", "."},
        {R::FieldText, "old", " x ", " x "},
        {R::FieldTextDotEmpties, "old", ".", ""},
        {R::FieldTextDotEmpties, "old", "..", ".."},
        {R::FieldTextDotEmpties, "old", "", "old"},
        {R::FieldTextDotEmpties, "old", ",", ";"},
        // The "." stands until the screen is done (EmptyLeftDot).
        {R::FieldTextDotEmptiesOnLeaving, "old", ".", "."},
        {R::FieldTextDotEmptiesOnLeaving, "old", "", "old"},
        {R::FieldTextDotEmptiesOnLeaving, "old", "a:b", "a|b"},
        // Whole lines typed on their row.
        {R::LineText, "old", ".", ""},
        {R::LineText, "old", "", "old"},
        {R::LineText, "old", "1,2", "1;2"},
        {R::LineTextAsTyped, "old", ".", "."},
        {R::LineTextAsTyped, "old", "", "old"},
        {R::LineTextAsTyped, "old", "x:y", "x|y"},
        // The "? " entries: a quoted value may hold commas.
        {R::ValueText, "old", "", "old"},
        {R::ValueText, "old", "a,b", "a;b"},
        {R::ValueText, "old", ".", "."},
        {R::ValueTextDotEmpties, "old", ".", ""},
        {R::ValueTextDotEmpties, "old", "", "old"},
        {R::ValueTextDotEmpties, "old", "1:2", "1|2"},
        // Every character up to Enter, an empty line too.
        {R::WholeLine, "old", "a,b:c", "a,b:c"},
        {R::WholeLine, "old", "", ""},
        // A quoted item's line keeps its commas; a double quote would end the item early.
        {R::QuotedLine, "old", "May 1, 1990 10:00", "May 1, 1990 10:00"},
        {R::QuotedLine, "old", "", "old"},
        {R::QuotedLine, "old", ".", "."},
        {R::QuotedLine, "old", "5\" x 3\"", "5' x 3'"},
        // A grid cell is what it was typed over with, an emptied one too.
        {R::GridCell, "old", "", ""},
        {R::GridCell, "old", "2,5", "2;5"},
        // Working copies and worked-out values are not typed: nothing typed changes them.
        {R::Working, "old", "a,b", "old"},
        {R::Derived, "old", "", "old"},
        // What no entry fills is left alone.
        {R::None, "old", "new", "old"},
        {R::ValueNumber, "old", "new", "old"},
        {R::NumberZeroKeeps, "old", "new", "old"},
        {R::PickedCode, "old", "1", "old"},
        {R::TypedCode, "old", "1", "old"},
    };
    for (const Case& c : cases) {
        std::string stored = c.stored;
        StoreText(stored, c.typed, c.rule);
        EXPECT_EQ(stored, c.result) << NameOf(c.rule) << " typed \"" << c.typed << "\"";
    }
}

TEST(EntryRules, WhatAnEnteredNumberDoesToTheStoredOne) {
    using R = EntryRule;
    struct Case {
        EntryRule rule;
        float stored, entered, result;
    } cases[] = {
        {R::ValueNumber, 5, 0, 0},
        {R::ValueNumber, 5, 7.5f, 7.5f},
        {R::ValueNumber, 5, -1, -1},
        {R::NumberZeroKeeps, 5, 0, 5},
        {R::NumberZeroKeeps, 5, 3, 3},
        {R::NumberZeroKeeps, 5, -0.0f, 5},
        {R::None, 5, 3, 5},
    };
    for (const Case& c : cases) {
        float stored = c.stored;
        StoreNumber(stored, c.entered, c.rule);
        EXPECT_EQ(stored, c.result) << NameOf(c.rule) << " entered " << c.entered;
    }
}

// Through a field, the rule is its entry's; a "." left for the end goes only under its own rule.
TEST(EntryRules, AFieldIsStoredByItsEntrysRule) {
    Report r;
    StoreText(r, {&fields::kLandUseVacant}, ".");
    StoreText(r, {&fields::kInteriorFloors}, ".");
    StoreText(r, {&fields::kSubjectOwner}, ".");
    StoreText(r, {&fields::kCostComments, 14}, "a,b");
    EXPECT_EQ(r.LandUseText[6], "");
    EXPECT_EQ(r.InteriorFinish[1], ".");
    EXPECT_EQ(r.SubjectText[1], ".");
    EXPECT_EQ(r.CostComment[14], "a;b");
    for (const FieldEntry* e : {&fields::kInteriorFloors, &fields::kSubjectOwner})
        EmptyLeftDot(r, {e});
    EXPECT_EQ(r.InteriorFinish[1], "");
    EXPECT_EQ(r.SubjectText[1], ".");

    StoreNumber(r, {&fields::kRatingEconomicLife}, 40);
    StoreNumber(r, {&fields::kRatingEconomicLife}, 0);
    EXPECT_EQ(r.PropertyRating[11], 40);
}

}  // namespace vedo
