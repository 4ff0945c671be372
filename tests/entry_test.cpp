// The text field editor and the two line inputs, on a bare toolkit.
#include <gtest/gtest.h>

#include "platform/headless.h"
#include "ui/boxes.h"
#include "ui/entry.h"

namespace vedo {

namespace {

// The toolkit on a scripted backend: keys are queued with Type or Press before the call under
// test, and tones are recorded. The backend is declared first because the Ui is built on it.
struct Bench {
    HeadlessBackend io;
    Ui ui{io, Files{}};
    Bench() {
        ui.console.Color(7, 1, 1);
        ui.console.Clear();
        ui.standardTraps = true;
    }
    // Counts the recorded tones of one pitch; each comparison adds 0 or 1.
    int Tones(int hz) const {
        int n = 0;
        for (const ToneRecord& t : io.Tones()) n += t.hz == hz;
        return n;
    }
};

constexpr int kField = PositionCode(4, 1);  // label "OWNER|" at row 4: typing from column 7

}  // namespace

// The field takes at most its width: with width 3, "1234" gives "123" and one refusal tone.
// Backspace on an empty field sounds its own tone and changes nothing. Comma and colon come back
// as ";" and "|".
TEST(TextFieldEditor, TypingAndAccepting) {
    struct Case {
        const char* typed;
        int width;
        const char* result;
        int tooLong, emptyBackspace;
    } cases[] = {
        {"A,B:C\r", 30, "A;B|C", 0, 0},
        {"1234\r", 3, "123", 1, 0},
        {"\r", 30, "", 0, 0},
        {"\bAB\b\r", 30, "A", 0, 1},
        {"x\r", 0, "", 1, 0},
        {"\x84\xE9z\r", 5, "\x84\xE9z", 0, 0},  // codes 128..255 are printable
        {"a\tb\x01\r", 10, "ab", 0, 0},          // control characters are ignored
    };
    for (const Case& c : cases) {
        Bench b;
        b.io.Type(c.typed);
        EXPECT_EQ(TextFieldEditor(b.ui, "OWNER|", kField, c.width), c.result) << c.typed;
        EXPECT_EQ(b.Tones(tone::Refused), c.tooLong) << c.typed;
        EXPECT_EQ(b.Tones(tone::EmptyBackspace), c.emptyBackspace) << c.typed;
        // The caller's colour is back once the editor returns.
        EXPECT_EQ(b.ui.console.Foreground(), 7);
    }
}

TEST(TextFieldEditor, ScreenCursorAndColours) {
    Bench b;
    b.io.Type("1234");
    b.io.Type("AB\b");
    // The hook runs before a key is read, so with no keys read yet it sees the field as first
    // shown.
    b.io.beforeKey = [&](const Console& c) {
        if (b.io.KeysRead() == 0) {
            EXPECT_EQ(c.CursorRow(), 4);
            EXPECT_EQ(c.CursorColumn(), 7);
            EXPECT_TRUE(c.CursorVisible());
        }
    };
    // No Enter is typed, so the editor runs out of keys and the exception leaves the screen as it
    // was in mid-edit.
    EXPECT_THROW(TextFieldEditor(b.ui, "OWNER|", kField, 3), ScriptExhausted);
    // "123" typed (the 4 refused), then A and B refused too: Backspace leaves "12".
    EXPECT_EQ(b.ui.console.RowText(4, 7, 3), "12 ");
    // Two characters are left from column 7 on, so the cursor waits in column 9.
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
    // Esc arrives as character 27, the function keys as extended scan codes, so they are pressed
    // in different ways.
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
        if (c.isEsc) b.io.Press(Key::Char(c.key));
        else b.io.PressExtended(c.key);
        // A trapped key does not return a text: the editor is left by an Abandon carrying the
        // destination, and the typed "ab" is not handed back.
        try {
            TextFieldEditor(b.ui, "L|", kField, 5);
            ADD_FAILURE() << "the editor returned";
        } catch (const Abandon& a) {
            EXPECT_EQ(a.to.place, c.to);
        }
    }
}

// Outer blanks are dropped, quotes protect a comma, and an unquoted comma makes the entry ask
// again. An empty number is 0; "abc" and "1,200" are asked for again, not cut to their leading
// number.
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
        // An accepted entry on row 5 leaves the cursor on row 6. Each repeat takes two more rows,
        // so "a,b" followed by "ab" ends on row 8.
        EXPECT_EQ(b.ui.console.CursorRow(), 6 + 2 * c.askedAgain);
        EXPECT_EQ(b.ui.console.CursorColumn(), 1);
    }
    struct NumberCase {
        const char* typed;
        float value;
    } numbers[] = {{"12.5\r", 12.5f}, {"\r", 0}, {"abc\r-3\r", -3}, {" 7 \r", 7}, {"1,200\r1200\r", 1200}};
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
    // With the last argument true, Enter does not move to a new row: from column 30, "? " and
    // "650" take five columns and the cursor stays in column 35.
    EXPECT_EQ(ValueEntryNumber(b.ui, "", true), 650);
    EXPECT_EQ(b.ui.console.CursorRow(), 7);
    EXPECT_EQ(b.ui.console.CursorColumn(), 35);
}

// Commas and colons are kept and start no second question. The text begins in the cursor's own
// column, with no "? " before it.
TEST(WholeLineEntry, TakesEveryCharacterWithoutAQuestionMark) {
    Bench b;
    b.ui.console.Locate(2, 28);
    b.io.Type("Pat Smith, MAI: certified\r");
    EXPECT_EQ(WholeLineEntry(b.ui), "Pat Smith, MAI: certified");
    EXPECT_EQ(b.ui.console.RowText(2, 28, 3), "Pat");
    EXPECT_EQ(b.ui.console.CursorRow(), 3);
}

}  // namespace vedo
