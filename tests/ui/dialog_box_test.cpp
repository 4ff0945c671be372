// The one box every dialog and message is drawn in: the edge, the body rows, the lines in them
// and the shadow, for each shape the program draws it in.
#include "ui/dialog_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vedo::test {

namespace {

struct Shape {
    const char* name;
    DialogBox box;
    std::vector<std::string> lines;
};

}  // namespace

TEST(DialogBox, EdgeBodyLinesAndShadowOfEveryShape) {
    const Shape shapes[] = {
        {"message box", MessageBoxAt(11, 27, 27), {}},
        {"message box with a narrow shadow", MessageBoxAt(11, 37, 7, 1), {}},
        {"dialog at the top left", CornerDialog(46, 3), {}},
        {"list of lines",
         DialogBox{.top = 6, .column = 20, .width = 14, .rows = 3, .shadow = 1},
         {"first", "second line", ""}},
        // A line wider than the body is cut to it: the shadow stays where the box ends.
        {"line wider than the box",
         DialogBox{.top = 4, .column = 5, .width = 8, .rows = 1},
         {"far too long for it"}},
    };
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.name);
        const DialogBox& b = s.box;
        Console c;
        c.Color(7, 1, 1);
        c.Clear();
        b.Draw(c, s.lines);
        const int right = b.column + b.width;  // the first column after the body
        EXPECT_EQ(c.RowText(b.top, b.column, b.width), std::string(b.width, '\xDF'));
        EXPECT_EQ(c.CellForeground(b.top, b.column), 4);
        EXPECT_EQ(c.CellBackground(b.top, right - 1), 7);
        EXPECT_EQ(c.CellBackground(b.top, right), 1);
        for (int i = 0; i < b.rows; ++i) {
            const int row = b.top + 1 + i;
            std::string text = "  ";
            if (i < static_cast<int>(s.lines.size())) text += s.lines[i];
            text.resize(b.width, ' ');
            EXPECT_EQ(c.RowText(row, b.column, b.width), text) << "row " << row;
            EXPECT_EQ(c.CellForeground(row, b.column + 2), b.colours.*b.Body);
            EXPECT_EQ(c.CellBackground(row, right - 1), 7);
            EXPECT_EQ(c.CellBackground(row, right), 0);
            EXPECT_EQ(c.CellBackground(row, right + b.shadow - 1), 0);
            EXPECT_EQ(c.CellBackground(row, right + b.shadow), 1);
        }
        const int under = b.top + 1 + b.rows;
        EXPECT_EQ(c.CellBackground(under, b.column + b.shadowIndent - 1), 1);
        EXPECT_EQ(c.CellBackground(under, b.column + b.shadowIndent), 0);
        EXPECT_EQ(c.CellBackground(under, right + b.shadow - 1), 0);
        EXPECT_EQ(c.CellBackground(under, right + b.shadow), 1);
        EXPECT_EQ(c.CursorRow(), under);
        EXPECT_EQ(c.CursorColumn(), right + b.shadow);
        EXPECT_EQ(c.Foreground(), 0);
        EXPECT_EQ(c.Background(), 0);
        EXPECT_EQ(c.Border(), 1);
    }
}

TEST(DialogBox, SaysALineTwoColumnsInAndLeavesItsColoursInForce) {
    Console c;
    c.Color(7, 1, 1);
    c.Clear();
    const DialogBox box = MessageBoxAt(8, 30, 20);
    box.Draw(c);
    box.Say(c, 0, "blinking words", &DialogPalette::Urgent);
    EXPECT_EQ(c.RowText(9, 32, 14), "blinking words");
    EXPECT_EQ(c.CellForeground(9, 32), 20);
    EXPECT_EQ(c.CellForeground(9, 31), 4);  // the message box's blank body keeps the edge's colour
    EXPECT_EQ(c.CursorColumn(), 46);
    EXPECT_EQ(c.Foreground(), 20);
    EXPECT_EQ(c.Background(), 7);
}

}  // namespace vedo::test
