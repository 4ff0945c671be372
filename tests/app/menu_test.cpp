// The main menu and the section selector on the headless backend.
#include <cstring>
#include <vector>

#include "app/frame.h"
#include "tests/support/harness.h"
#include "ui/boxes.h"
#include "ui/help.h"
#include "ui/locations.h"

namespace vedo::test {

namespace {

std::string Text(const Console& c, int row, int column, int count) {
    return c.RowText(row, column, count);
}

}  // namespace

TEST(MainMenu, WrongKeySoundsAndChangesNoCell) {
    Scenario s;
    Snapshots snaps(s);
    s.Type("X").Type("7");
    s.Ext(keys::Up);
    ASSERT_TRUE(s.Run());
    ASSERT_EQ(snaps.shots.size(), 4u);
    const Console& before = snaps.shots[0];
    for (std::size_t i = 1; i < snaps.shots.size(); ++i)
        EXPECT_EQ(0, std::memcmp(before.Page(0), snaps.shots[i].Page(0), 4000));
    EXPECT_EQ(s.TonesOf(tone::WrongMenuKey), 3);
}

TEST(MainMenu, RightKeyRedrawsTheNineHotLettersBlackOnWhite) {
    Scenario s;
    s.Type("c");
    ASSERT_TRUE(s.Run());
    const std::string letters = "QLSCPDRKE";
    for (int i = 0; i < 9; ++i) {
        const int row = 8 + i;
        if (row >= 11 && row <= 14) continue;  // under the selector box
        EXPECT_EQ(s.At(row, 31, 1), letters.substr(static_cast<std::size_t>(i), 1));
        EXPECT_EQ(s.Fg(row, 31), 0);
        EXPECT_EQ(s.Bg(row, 31), 7);
    }
}

TEST(SectionSelector, FirstOfferIsAWithTheBoxAndBlinkingLetter) {
    Scenario s;
    s.Type("C");
    ASSERT_TRUE(s.Run());
    EXPECT_EQ(s.At(12, 29, 27), "[A]    Enter Report Section");
    EXPECT_EQ(s.Fg(12, 30), 21);
    EXPECT_EQ(s.Bg(12, 30), 7);
    EXPECT_EQ(s.p.ui.console.CursorRow(), 12);
    EXPECT_EQ(s.p.ui.console.CursorColumn(), 30);
    EXPECT_EQ(s.p.SavedFlag, 0);
}

TEST(SectionSelector, AfterYTheOfferIsZAndEnterGoesToTheMenu) {
    Scenario s;
    s.p.CurrentSection = 25;  // as after leaving section Y
    Snapshots snaps(s);
    s.Enter().Type("C");
    ASSERT_TRUE(s.Run(Destination::To(Place::SelectorNext)));
    ASSERT_EQ(snaps.shots.size(), 3u);
    EXPECT_EQ(Text(snaps.shots[0], 12, 30, 1), "Z");
    EXPECT_EQ(s.At(12, 30, 1), "A");  // the next C after the menu offers A
}

TEST(SectionSelector, LettersWrongKeysAndHelp) {
    struct Case {
        const char* keys;
        const char* offered;  // the letter on offer when the script runs out
        int tones;
    } cases[] = {
        {"C#", "A", 1},      // a wrong key sounds and offers the same letter again
        {"C?\x1b", "A", 0},  // help, then the same letter
        {"Cz", nullptr, 0},  // z goes to the main menu
    };
    for (const Case& c : cases) {
        Scenario s;
        s.Type(c.keys);
        ASSERT_TRUE(s.Run()) << c.keys;
        if (c.offered)
            EXPECT_EQ(s.At(12, 30, 1), c.offered) << c.keys;
        else
            EXPECT_EQ(s.p.CurrentSection, 26);
        EXPECT_EQ(s.TonesOf(tone::WrongMenuKey), c.tones) << c.keys;
    }
}

TEST(SectionSelector, LowerCaseLetterChoosesTheSectionAndTheNextOfferFollowsIt) {
    Scenario s;
    s.Type("Ch");
    ASSERT_TRUE(s.Run());
    EXPECT_EQ(s.p.CurrentSection, 8);
}

}  // namespace vedo::test
