// The text field editor and the two line inputs, on a bare toolkit.
#include "ui/entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/headless.h"
#include "ui/boxes.h"

namespace vedo {

namespace {

struct Bench {
    HeadlessBackend io;
    Ui ui{io, Files{}};
    Bench() {
        ui.console.Color(7, 1, 1);
        ui.console.Clear();
        ui.standardTraps = true;
    }
    int Tones(int hz) const {
        int n = 0;
        for (const ToneRecord& t : io.Tones()) n += t.hz == hz;
        return n;
    }
};

constexpr int kField = PositionCode(4, 1);  // label "OWNER|" at row 4: typing from column 7

}  // namespace

TEST(TextFieldEditor, TypingAndAccepting) {
    struct Case {
        const char* typed;
        int width;
        const char* result;
        int tooLong, emptyBackspace;
    } cases[] = {
        {"A,B:C\r", 30, "A,B:C", 0, 0},  // as typed: the field's rule mends it where it is stored
        {"1234\r", 3, "123", 1, 0},
        {"\r", 30, "", 0, 0},
        {"\bAB\b\r", 30, "A", 0, 1},
        {"x\r", 0, "", 1, 0},
        {"\x84\xE9z\r", 5, "\x84\xE9z", 0, 0},  // codes 128..255 are printable
        {"a\tb\x01\r", 10, "ab", 0, 0},         // control characters are ignored
    };
    for (const Case& c : cases) {
        Bench b;
        b.io.Type(c.typed);
        EXPECT_EQ(TextFieldEditor(b.ui, "OWNER|", kField, c.width), c.result) << c.typed;
        EXPECT_EQ(b.Tones(tone::Refused), c.tooLong) << c.typed;
        EXPECT_EQ(b.Tones(tone::EmptyBackspace), c.emptyBackspace) << c.typed;
        EXPECT_EQ(b.ui.console.Foreground(), 7);
    }
}

TEST(TextFieldEditor, ScreenCursorAndColours) {
    Bench b;
    b.io.Type("1234");
    b.io.Type("AB\b");
    b.io.beforeKey = [&](const Console& c) {
        if (b.io.KeysRead() == 0) {
            EXPECT_EQ(c.CursorRow(), 4);
            EXPECT_EQ(c.CursorColumn(), 7);
            EXPECT_TRUE(c.CursorVisible());
        }
    };
    EXPECT_THROW(TextFieldEditor(b.ui, "OWNER|", kField, 3), ScriptExhausted);
    // "123" typed (the 4 refused), then A and B refused too: Backspace leaves "12".
    EXPECT_EQ(b.ui.console.RowText(4, 7, 3), "12 ");
    EXPECT_EQ(b.ui.console.CursorColumn(), 9);
    EXPECT_EQ(b.ui.console.CellForeground(4, 7), 11);
}

TEST(TextFieldEditor, ExtendedKeysAreIgnoredAndTrapsApply) {
    {
        Bench b;
        for (std::uint8_t scan : {keys::Up, keys::Left, keys::Home, keys::Del, keys::F2})
            b.io.PressExtended(scan);
        b.io.Type("x\r");
        EXPECT_EQ(TextFieldEditor(b.ui, "L|", kField, 5), "x");
    }
    struct Case {
        std::uint8_t key;
        bool isEsc;
        Place to;
    } cases[] = {{27, true, Place::SelectorNext},
                 {keys::F9, false, Place::SelectorNext},
                 {keys::F10, false, Place::MainMenu}};
    for (const Case& c : cases) {
        Bench b;
        b.io.Type("ab");
        if (c.isEsc)
            b.io.Press(Key::Char(c.key));
        else
            b.io.PressExtended(c.key);
        try {
            TextFieldEditor(b.ui, "L|", kField, 5);
            ADD_FAILURE() << "the editor returned";
        } catch (const Abandon& a) {
            EXPECT_EQ(a.to.place, c.to);
        }
    }
}

TEST(ValueEntry, TextAndNumberRules) {
    struct Case {
        const char* typed;
        const char* text;
        int askedAgain;
    } cases[] = {
        {"  smith  \r", "smith", 0},
        {"\"a, b\"\r", "a, b", 0},
        {"a,b\rab\r", "ab", 1},
        {"\r", "", 0},
    };
    for (const Case& c : cases) {
        Bench b;
        b.ui.console.Locate(5, 16);
        b.io.Type(c.typed);
        EXPECT_EQ(ValueEntryText(b.ui, ""), c.text) << c.typed;
        EXPECT_EQ(b.ui.console.RowText(5, 16, 2), "? ");
        // A refused entry is asked again in its own place, not on the rows below.
        EXPECT_EQ(b.ui.console.CursorRow(), 6);
        EXPECT_EQ(b.ui.console.CursorColumn(), 1);
        EXPECT_EQ(b.Tones(tone::Refused), c.askedAgain) << c.typed;
    }
    struct NumberCase {
        const char* typed;
        float value;
    } numbers[] = {
        {"12.5\r", 12.5f}, {"\r", 0}, {"abc\r-3\r", -3}, {" 7 \r", 7}, {"1,200\r1200\r", 1200}};
    for (const NumberCase& c : numbers) {
        Bench b;
        b.ui.console.Locate(3, 1);
        b.io.Type(c.typed);
        EXPECT_EQ(ValueEntryNumber(b.ui, "Rent"), c.value) << c.typed;
        EXPECT_EQ(b.ui.console.RowText(3, 1, 6), "Rent? ");
    }
    Bench b;  // staying on the line
    b.ui.console.Locate(7, 30);
    b.io.Type("650\r");
    EXPECT_EQ(ValueEntryNumber(b.ui, "", true), 650);
    EXPECT_EQ(b.ui.console.CursorRow(), 7);
    EXPECT_EQ(b.ui.console.CursorColumn(), 35);
}

// What a refused entry shows: its reason in a box clear of the entry's row until the next key,
// which starts the new entry at the same place. The labels around the entry stay, and once the
// box is gone nothing of it or of the refused text is left.
TEST(ValueEntry, ARefusalTakesNothingFromTheScreenAndAsksAgainInPlace) {
    struct Case {
        int row;
        bool number;
        const char* refused;
        const char* reason;
        int boxRow;  // the row that holds the reason
    } cases[] = {
        {3, true, "abc", "That is not a number: type digits, please", 17},
        {20, true, "1e2s", "That is not a number: type digits, please", 6},
        {12, false, "1,2", "One value only, please: put a text with commas in double quotes", 17},
        {13, false, "1,2", "One value only, please: put a text with commas in double quotes", 6},
    };
    for (const Case& c : cases) {
        Bench b;
        Console& con = b.ui.console;
        for (int row = 1; row <= 24; ++row) {
            con.Locate(row, 1);
            con.Print("Label of row " + std::to_string(row) + " |");
        }
        con.Locate(c.row, 40);
        con.Print("old value");
        const Console before = con;
        std::vector<Console> shots;
        b.io.beforeKey = [&](const Console& shown) { shots.push_back(shown); };
        b.io.Type(std::string(c.refused) + "\r12\r");
        con.Locate(c.row, 29);
        if (c.number)
            EXPECT_EQ(ValueEntryNumber(b.ui, "", true), 12.0f);
        else
            EXPECT_EQ(ValueEntryText(b.ui, "", true), "12");
        EXPECT_EQ(b.Tones(tone::Refused), 1);

        // While the box is up (the key after the refused Enter), the entry's row is untouched.
        const Console& boxed = shots.at(std::string(c.refused).size() + 1);
        EXPECT_NE(boxed.RowText(c.boxRow).find(c.reason), std::string::npos) << c.row;
        EXPECT_EQ(boxed.RowText(c.row).substr(0, 28), before.RowText(c.row).substr(0, 28));
        EXPECT_EQ(boxed.CursorRow(), c.row);
        EXPECT_EQ(boxed.CursorColumn(), 31);  // the next key starts the new entry

        // Afterwards every row is as it was, but for the new entry in its old place.
        for (int row = 1; row <= 24; ++row) {
            if (row == c.row) continue;
            EXPECT_EQ(con.RowText(row), before.RowText(row)) << "row " << row;
        }
        EXPECT_EQ(con.RowText(c.row, 1, 28), before.RowText(c.row, 1, 28));
        EXPECT_EQ(con.RowText(c.row, 29, 4), "? 12");
        EXPECT_EQ(con.RowText(c.row, 40, 9), "old value");
        EXPECT_EQ(con.CursorRow(), c.row);
    }
}

TEST(WholeLineEntry, TakesEveryCharacterWithoutAQuestionMark) {
    Bench b;
    b.ui.console.Locate(2, 28);
    b.io.Type("Pat Smith, MAI: certified\r");
    EXPECT_EQ(WholeLineEntry(b.ui), "Pat Smith, MAI: certified");
    EXPECT_EQ(b.ui.console.RowText(2, 28, 3), "Pat");
    EXPECT_EQ(b.ui.console.CursorRow(), 3);
}

// "⌂" (127) is typed like every character from 32 up; a character the program cannot take is
// refused with the refusal tone, in the field editor as in the line entries, and takes nothing.
TEST(Entries, TakeTheHouseGlyphAndRefuseWhatTheCodePageLacks) {
    const Key foreign = Key::Extended(keys::NotInCodePage);
    {
        Bench b;
        b.io.Type("a\x7f");
        b.io.Press(foreign);
        b.io.Type("b\r");
        EXPECT_EQ(TextFieldEditor(b.ui, "OWNER|", kField, 10),
                  "a\x7f"
                  "b");
        EXPECT_EQ(b.Tones(tone::Refused), 1);
        EXPECT_EQ(b.ui.console.RowText(4, 7, 4),
                  "a\x7f"
                  "b ");
    }
    for (int which = 0; which < 3; ++which) {
        Bench b;
        b.io.Type("a\x7f");
        b.io.Press(foreign);
        b.io.Press(foreign);
        b.io.Type("2\r5\r");  // a number entry asks again, and takes the 5
        b.ui.console.Locate(6, 10);
        if (which == 0)
            EXPECT_EQ(WholeLineEntry(b.ui),
                      "a\x7f"
                      "2");
        if (which == 1)
            EXPECT_EQ(ValueEntryText(b.ui, ""),
                      "a\x7f"
                      "2");
        if (which == 2) EXPECT_EQ(ValueEntryNumber(b.ui, ""), 5.0f);
        EXPECT_EQ(b.Tones(tone::Refused), which == 2 ? 3 : 2) << which;
        if (which < 2) {
            const int at = which == 0 ? 10 : 12;
            EXPECT_EQ(b.ui.console.RowText(6, at, 4),
                      "a\x7f"
                      "2 ")
                << which;
        }
    }
}

// A line entry has no length of its own: past the end of the row the line scrolls in place within
// it, its end in columns up to 79 and the cursor waiting in column 80, and nothing is refused but
// what goes beyond kLongestLine. Backspace scrolls back; Esc clears what is shown.
TEST(WholeLineEntry, ALineLongerThanItsRowScrollsInPlaceWithinIt) {
    const std::string typed = "abcdefghijklmnopqrstuvwxyz0123";  // 30, the row has 20 from 60
    Bench b;
    Console& con = b.ui.console;
    con.Locate(5, 1);
    con.Print(std::string(60, '.'));
    con.Locate(6, 1);
    con.Print("the next row");
    std::vector<Console> shots;
    b.io.beforeKey = [&](const Console& shown) { shots.push_back(shown); };
    b.io.Type(typed + std::string(10, '\b') + "\b" + "!\r");
    con.Locate(5, 60);
    EXPECT_EQ(WholeLineEntry(b.ui), "abcdefghijklmnopqrs!");
    EXPECT_EQ(b.Tones(tone::Refused), 0);
    EXPECT_EQ(b.io.Beeps(), 0);
    struct Shot {
        std::size_t keys;   // typed before the shot
        const char* shown;  // columns 60 to 80
        int cursor;
    } expected[] = {
        {19, "abcdefghijklmnopqrs  ", 79},
        {20, "abcdefghijklmnopqrst ", 80},  // the row's 20 columns are full
        {21, "bcdefghijklmnopqrstu ", 80},  // from here on the end scrolls in place
        {30, "klmnopqrstuvwxyz0123 ", 80},
        {39, "bcdefghijklmnopqrstu ", 80},  // nine back
        {40, "abcdefghijklmnopqrst ", 80},
        {41, "abcdefghijklmnopqrs  ", 79},
    };
    for (const Shot& e : expected) {
        const Console& shot = shots.at(e.keys);
        EXPECT_EQ(shot.RowText(5, 60, 21), e.shown) << e.keys;
        EXPECT_EQ(shot.RowText(5, 1, 59), std::string(59, '.')) << e.keys;
        EXPECT_EQ(shot.RowText(6, 1, 12), "the next row") << e.keys;
        EXPECT_EQ(shot.CursorRow(), 5) << e.keys;
        EXPECT_EQ(shot.CursorColumn(), e.cursor) << e.keys;
    }

    Bench esc;  // Esc blanks what the row shows of the line and starts it again
    esc.io.Type(typed + "\x1bok\r");
    esc.ui.console.Locate(5, 60);
    EXPECT_EQ(WholeLineEntry(esc.ui), "ok");
    EXPECT_EQ(esc.ui.console.RowText(5, 60, 21), "ok" + std::string(19, ' '));

    Bench full;  // the longest line, and a number typed past the row
    full.io.Type(std::string(kLongestLine + 3, '7') + "\r");
    full.ui.console.Locate(5, 70);
    EXPECT_EQ(WholeLineEntry(full.ui), std::string(kLongestLine, '7'));
    EXPECT_EQ(full.Tones(tone::Refused), 3);
    Bench number;
    number.io.Type("123456789012345678\r");
    number.ui.console.Locate(7, 70);
    EXPECT_EQ(ValueEntryNumber(number.ui, "", true), 123456789012345678.0f);
    EXPECT_EQ(number.ui.console.RowText(7, 70, 11), "? 12345678 ");
    EXPECT_EQ(number.ui.console.CursorColumn(), 80);
}

}  // namespace vedo
