// The boxes on the headless backend: the message boxes' geometry, the status line and the
// position codes.
#include "ui/boxes.h"

#include <cstring>
#include <vector>

#include "app/frame.h"
#include "tests/support/harness.h"
#include "ui/locations.h"

namespace vedo::test {

TEST(MessageBoxes, Geometry) {
    HeadlessBackend io;
    Ui ui(io, Files{});
    Console& c = ui.console;
    c.Color(7, 1);
    c.Clear();
    // The box is the text plus two columns on each side, 31 wide here: it fills columns 27 to 57,
    // the text starts at 29 and the shadow takes 58 and 59.
    CentreBox(ui, "[ ]    Enter Report Section");  // 27 characters
    EXPECT_EQ(c.RowText(11, 27, 31), std::string(31, '\xDF'));
    EXPECT_EQ(c.CellForeground(11, 27), 4);
    EXPECT_EQ(c.CellBackground(11, 27), 7);
    EXPECT_EQ(c.Char(11, 26), ' ');
    EXPECT_EQ(c.CellBackground(12, 57), 7);
    EXPECT_EQ(c.CellBackground(12, 58), 0);
    EXPECT_EQ(c.CellBackground(12, 59), 0);
    EXPECT_EQ(c.CellBackground(12, 60), 1);
    EXPECT_EQ(c.RowText(12, 29, 3), "[ ]");
    EXPECT_EQ(c.CellForeground(12, 29), 1);
    EXPECT_EQ(c.CellBackground(14, 27), 1);  // the bottom shadow starts one column in
    EXPECT_EQ(c.CellBackground(14, 28), 0);
    EXPECT_EQ(c.CellBackground(14, 59), 0);
    // This box leaves its own colours in force, 1 on 7, whereas UpperBox below returns to 7 on 1.
    EXPECT_EQ(c.Foreground(), 1);
    EXPECT_EQ(c.Background(), 7);

    c.Color(7, 1);
    c.Clear();
    // 20 characters make a box 24 wide, columns 30 to 53, with the shadow on 54 and 55, so 56 is
    // screen again.
    UpperBox(ui, std::string(20, 'e'));  // even length: column 30
    EXPECT_EQ(c.Char(8, 30), 0xDF);
    EXPECT_EQ(c.Char(8, 29), ' ');
    EXPECT_EQ(c.CellForeground(9, 32), 20);
    EXPECT_EQ(c.CellBackground(9, 55), 0);
    EXPECT_EQ(c.CellBackground(11, 55), 0);
    EXPECT_EQ(c.CellBackground(11, 56), 1);
    EXPECT_EQ(c.Foreground(), 7);
    EXPECT_EQ(c.Background(), 1);

    c.Clear();
    // The box is 11 wide and ends at column 47, which leaves 48 as the only shadow column.
    PromptBox(ui, "1234567");  // odd length 7: column 37, text at 39, one-column shadow
    EXPECT_EQ(c.Char(11, 37), 0xDF);
    EXPECT_EQ(c.RowText(12, 39, 7), "1234567");
    EXPECT_EQ(c.CellBackground(12, 48), 0);
    EXPECT_EQ(c.CellBackground(12, 49), 1);
    EXPECT_EQ(c.CellBackground(14, 48), 0);
    EXPECT_EQ(c.CellBackground(14, 49), 1);

    c.Clear();
    ui.MessageText = "No File In Memory";  // the box may be given MessageText itself
    PrintStatusBox(ui, ui.MessageText);
    EXPECT_EQ(c.RowText(12, 34, 17), "No File In Memory");

    c.Clear();
    PrintStatusBox(ui, "1234567");
    EXPECT_EQ(c.CellForeground(12, 39), 20);
    EXPECT_EQ(c.Foreground(), 7);
    EXPECT_EQ(c.Border(), 1);
}

TEST(StatusLineAndPositions, ColumnsAndCodes) {
    HeadlessBackend io;
    Ui ui(io, Files{});
    Console& c = ui.console;
    c.Color(7, 1);
    c.Clear();
    StatusLine(ui, "SMITH.RPT");
    EXPECT_EQ(c.RowText(1, 55, 7), "File:  ");
    EXPECT_EQ(c.CellForeground(1, 55), 3);
    EXPECT_EQ(c.RowText(1, 62, 9), "SMITH.RPT");
    EXPECT_EQ(c.CellForeground(1, 62), 14);
    EXPECT_EQ(c.Foreground(), 7);
    c.Clear();
    // The default report's name is not shown: the line stays blank over its whole width.
    StatusLine(ui, "DEFAULT.RPT");
    EXPECT_EQ(c.RowText(1, 1, 80), std::string(80, ' '));

    // The codes fit 64 to a row, with columns counted from 1: 411 is 6 times 64 plus 27, so row 6
    // and column 28, and 256 is 4 times 64 exactly, so row 4 and column 1.
    struct Case {
        int code, row, column;
    } cases[] = {{256, 4, 1}, {411, 6, 28}, {662, 10, 23}, {1192, 18, 41}};
    for (const Case& k : cases) {
        EXPECT_EQ(DecodePosition(k.code).FieldRow, k.row);
        EXPECT_EQ(DecodePosition(k.code).FieldColumn, k.column);
    }
}

}  // namespace vedo::test
