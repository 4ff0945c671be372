// The entry rules the in-place screens take their values by, and the catalogue's fields of S and
// T holding rules those screens carry out.
#include <string>
#include <string_view>

#include "report/entry_rules.h"
#include "report/field_catalogue.h"
#include "report/fields.h"
#include "tests/support/harness.h"

namespace vedo::test {

TEST(EntryRules, TextsKeepOnEmptyAndEmptyOnADotWhereTheRuleSays) {
    struct Case {
        EntryRule rule;
        std::string_view typed;
        std::string_view expected;  // from "old"
    };
    const Case cases[] = {
        {EntryRule::LineText, "", "old"},
        {EntryRule::LineText, ".", ""},
        {EntryRule::LineText, "new", "new"},
        {EntryRule::LineText, "..", ".."},
        {EntryRule::LineText, " . ", " . "},
        {EntryRule::LineTextAsTyped, "", "old"},
        {EntryRule::LineTextAsTyped, ".", "."},
        {EntryRule::LineTextAsTyped, "new", "new"},
        {EntryRule::ValueText, "", "old"},
        {EntryRule::ValueText, ".", "."},
        {EntryRule::ValueTextDotEmpties, ".", ""},
        {EntryRule::FieldText, ".", "."},
        {EntryRule::FieldTextDotEmpties, ".", ""},
        // A rule that lets no text in leaves it.
        {EntryRule::None, "new", "old"},
        {EntryRule::Derived, "new", "old"},
    };
    for (const Case& c : cases) {
        std::string stored = "old";
        StoreText(stored, c.typed, c.rule);
        EXPECT_EQ(stored, c.expected) << static_cast<int>(c.rule) << " '" << c.typed << "'";
    }
}

TEST(EntryRules, NumbersKeepOnZeroAndBoundWhereTheRuleSays) {
    struct Case {
        EntryRule rule;
        float entered;
        float expected;  // from 500
    };
    const Case cases[] = {
        {EntryRule::ValueNumber, 0.0f, 0.0f},
        {EntryRule::ValueNumber, -3.5f, -3.5f},
        {EntryRule::NumberZeroKeeps, 0.0f, 500.0f},
        {EntryRule::NumberZeroKeeps, -3.5f, -3.5f},
        {EntryRule::NumberNoneBelowZero, 0.0f, 500.0f},
        {EntryRule::NumberNoneBelowZero, -0.01f, 0.0f},
        {EntryRule::NumberNoneBelowZero, 0.01f, 0.01f},
        {EntryRule::NumberNoneBelowOne, 0.0f, 500.0f},
        {EntryRule::NumberNoneBelowOne, 0.99f, 0.0f},
        {EntryRule::NumberNoneBelowOne, -20.0f, 0.0f},
        {EntryRule::NumberNoneBelowOne, 1.0f, 1.0f},
        {EntryRule::NumberWholeUnits, 0.0f, 500.0f},
        {EntryRule::NumberWholeUnits, 1250.75f, 1250.0f},
        {EntryRule::NumberWholeUnits, -1250.75f, -1250.0f},
        // A fraction alone is a typed value, not an empty entry: it becomes none.
        {EntryRule::NumberWholeUnits, 0.5f, 0.0f},
        {EntryRule::Derived, 7.0f, 500.0f},
        {EntryRule::None, 7.0f, 500.0f},
    };
    for (const Case& c : cases) {
        float stored = 500.0f;
        StoreNumber(stored, c.entered, c.rule);
        EXPECT_EQ(stored, c.expected) << static_cast<int>(c.rule) << " " << c.entered;
    }
}

// Every field of the cost and sales sections that a user types has a rule these calls carry out:
// a value typed into it is taken. A rule added to the catalogue without its step here would leave
// the field unchanged whatever is typed.
TEST(EntryRules, EveryTypedFieldOfTheCostAndSalesScreensTakesWhatIsTyped) {
    int checked = 0;
    ForEachField([&](const FieldRef& f) {
        const std::string_view section = SectionOf(f.entry->name);
        const EntryRule rule = f.entry->rule;
        if ((section != "cost" && section != "sales") || rule == EntryRule::None ||
            rule == EntryRule::Derived || rule == EntryRule::Working)
            return;
        ++checked;
        if (f.entry->kind == FieldKind::Text) {
            std::string stored = "old";
            StoreText(stored, "typed", rule);
            EXPECT_EQ(stored, "typed") << f.Name();
        } else {
            float stored = 500.0f;
            StoreNumber(stored, 42.0f, rule);
            EXPECT_EQ(stored, 42.0f) << f.Name();
        }
    });
    EXPECT_GT(checked, 100);
}

// The rules the screens follow, as their catalogue entries give them.
TEST(EntryRules, TheCostAndSalesEntriesNameTheRulesTheirScreensFollow) {
    EXPECT_EQ(fields::kSalesComparableDesign.rule, EntryRule::LineText);
    EXPECT_EQ(fields::kCompProximity.rule, EntryRule::LineTextAsTyped);
    EXPECT_EQ(fields::kCompPrice.rule, EntryRule::NumberNoneBelowZero);
    EXPECT_EQ(fields::kSubjectPrice.rule, EntryRule::NumberNoneBelowZero);
    EXPECT_EQ(fields::kSalesComparableAgeAdjustment.rule, EntryRule::NumberWholeUnits);
    EXPECT_EQ(fields::kSalesIndicatedValue.rule, EntryRule::NumberZeroKeeps);
    EXPECT_EQ(fields::kDwellingArea1.rule, EntryRule::NumberNoneBelowOne);
    EXPECT_EQ(fields::kDwellingRate2.rule, EntryRule::NumberNoneBelowOne);
    EXPECT_EQ(fields::kCostGarageArea.rule, EntryRule::NumberZeroKeeps);
    EXPECT_EQ(fields::kCostExtras1.rule, EntryRule::NumberZeroKeeps);
    EXPECT_EQ(fields::kCostExtras1Description.rule, EntryRule::ValueText);
    EXPECT_EQ(fields::kWarrantyExpires.rule, EntryRule::ValueText);
}

}  // namespace vedo::test
