// The main menu's table of entries against the menu page and the keys, and the section letters.
#include "ui/menu_entries.h"

#include <gtest/gtest.h>

#include <string>

#include "app/frame.h"
#include "tests/support/harness.h"
#include "ui/section_letters.h"

namespace vedo::test {

// The start-up screen is read once for all the rows, while each key gets a scenario of its own, so
// that no case depends on what an earlier one left.
TEST(MainMenu, EachEntryStandsOnItsRowAndItsKeyInEitherCaseLeadsToItsCommand) {
    struct Case {
        char key;
        int row;
        Place place;
        std::string title;  // as the menu page shows it; empty: free wording
    };
    const Case cases[] = {
        {'Q', 8, Place::Quit, "QUIT"},
        {'L', 9, Place::Load, "LOAD FILE"},
        {'S', 10, Place::Save, "SAVE FILE"},
        {'C', 11, Place::SelectorNext, ""},
        {'P', 12, Place::PrintEntry, ""},
        {'D', 13, Place::DefaultSettings, "DEFAULT SETTINGS"},
        {'R', 14, Place::Restart, "RESTART PROGRAM"},
        {'K', 15, Place::Kill, "KILL FILE"},
        {'E', 16, Place::Shell, "EXIT TO DOS SHELL"},
    };
    Scenario menu;
    ASSERT_TRUE(menu.Run());  // start-up to the main menu
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.key));
        EXPECT_EQ(MenuRow(c.place), c.row);
        EXPECT_EQ(menu.At(c.row, 31, 1), std::string(1, c.key));
        // C and P have no fixed title, so for them only the row, the letter in column 31 and the
        // keys are checked.
        if (!c.title.empty()) {
            EXPECT_EQ(menu.At(c.row, 31, static_cast<int>(c.title.size())), c.title);
            // A command lights exactly the text the page shows.
            Console lit;
            // A fresh console, so that the text found on it was put there by LightMenuEntry and
            // not by the menu page.
            LightMenuEntry(lit, c.place);
            EXPECT_EQ(lit.RowText(c.row, 31, static_cast<int>(c.title.size())), c.title);
            EXPECT_EQ(lit.CellForeground(c.row, 31), 4);
            EXPECT_EQ(lit.CellBackground(c.row, 31), 7);
        }
        // 'Q' is 16 past 'A', and 16 past 'a' is 'q'.
        for (const char key : {c.key, static_cast<char>(c.key - 'A' + 'a')}) {
            Scenario s(/*withRunFiles=*/false);
            s.Type(std::string(1, key));
            EXPECT_EQ(MainMenu(s.p), Destination::To(c.place)) << key;
        }
    }
}

TEST(SectionLetters, LettersAndNumbers) {
    EXPECT_EQ(kSectionCount, 25);
    // The loop goes one past the 25 sections, to Z as number 26.
    for (int n = 1; n <= kMainMenuSection; ++n) {
        EXPECT_EQ(SectionLetter(n), 'A' + n - 1);
        EXPECT_EQ(SectionNumber(SectionLetter(n)), n);
        EXPECT_EQ(SectionNumber(static_cast<char>(SectionLetter(n) - 'A' + 'a')), n);
    }
    EXPECT_EQ(SectionLetter(kSectionCount), 'Y');
    EXPECT_EQ(SectionNumber('Z'), kMainMenuSection);
    // The first four stand just outside A to Z and a to z, where a range check off by one would
    // let them in.
    for (const char other : {'@', '[', '`', '{', '?', '1', ' ', '\r', '\0', '\xC1'})
        EXPECT_EQ(SectionNumber(other), 0) << static_cast<int>(other);
}

}  // namespace vedo::test
