#include "console/console.h"

#include <gtest/gtest.h>

namespace vedo {

TEST(Console, WritesWrapsAndScrolls) {
    Console c;
    c.Color(15, 1);
    c.Locate(3, 79);
    c.Print("abc");  // past column 80 continues on the next row
    EXPECT_EQ(c.RowText(3, 79, 2), "ab");
    EXPECT_EQ(c.Char(4, 1), 'c');
    EXPECT_EQ(c.Attr(4, 1), 0x1F);

    // A full row written without a line end leaves the cursor waiting in column 80: no scroll.
    c.Locate(24, 1);
    c.Print(std::string(80, 'z'));
    EXPECT_EQ(c.CursorRow(), 24);
    EXPECT_EQ(c.CursorColumn(), 80);
    EXPECT_EQ(c.Char(3, 79), 'a');
    // A line end on row 24 scrolls rows 1 to 24 and leaves row 25 alone.
    c.Locate(25, 1);
    c.Print("K");
    c.Locate(24, 1);
    c.PrintLine("last");
    EXPECT_EQ(c.Char(2, 79), 'a');
    EXPECT_EQ(c.RowText(23, 1, 4), "last");
    EXPECT_EQ(c.Char(25, 1), 'K');
    EXPECT_EQ(c.CursorRow(), 24);
}

TEST(Console, TabAndCursorLeft) {
    Console c;
    c.Locate(5, 1);
    c.Print("abc");
    c.Tab(10);
    EXPECT_EQ(c.CursorColumn(), 10);
    c.Tab(4);  // already past column 4: the line ends first
    EXPECT_EQ(c.CursorRow(), 6);
    EXPECT_EQ(c.CursorColumn(), 4);
    c.Print(
        "xy\x1D"
        "z");
    EXPECT_EQ(c.RowText(6, 4, 2), "xz");
}

TEST(Console, ColoursAndBlink) {
    Console c;
    c.Color(20, 7);
    c.Locate(1, 1);
    c.Print("!");
    EXPECT_EQ(c.CellForeground(1, 1), 20);
    EXPECT_EQ(c.CellBackground(1, 1), 7);
    c.Color(3);  // only a foreground keeps the background
    c.Print("?");
    EXPECT_EQ(c.CellBackground(1, 2), 7);
    c.Color(7, 1);
    c.Clear();
    EXPECT_EQ(c.Attr(25, 80), 0x17);
    EXPECT_EQ(c.CursorRow(), 1);
}

TEST(Console, ScreenImagesLoadAtThePageWhateverTheOffset) {
    Console c;
    c.Locate(1, 1);
    c.Print("page zero");
    std::string image = c.SaveImage();
    ASSERT_EQ(image.size(), 7u + 4096u);
    EXPECT_EQ(static_cast<unsigned char>(image[0]), 0xFD);
    image[3] = '\x00', image[4] = '\x20';  // claims offset 8192
    Console d;
    ASSERT_TRUE(d.LoadImage(2, image));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(d.Page(2)), 1), "p");
    d.CopyPage(2, 0);
    EXPECT_EQ(d.RowText(1, 1, 9), "page zero");
    EXPECT_FALSE(d.LoadImage(1, "not an image"));
}

}  // namespace vedo

namespace vedo {

// A notice stands over the places of the keys without labels, never over a label, and leaves the
// row 80 wide.
TEST(Console, AKeyLineNoticeStandsOverTheKeysWithoutLabels) {
    KeyLine keys;
    keys.labels = {"=Help ", "", "", "", "", "", "", "", "=Next ", "=Menu"};
    EXPECT_EQ(keys.Row().substr(0, 18), "1=Help  2       3 ");
    keys.notice = "Recovery File Not Written: Disk Full";
    EXPECT_EQ(keys.Row().substr(0, 48), "1=Help  Recovery File Not Written: Disk Full    ");
    EXPECT_EQ(keys.Row().substr(64), "9=Next  10=Menu ");
    keys.notice = std::string(100, 'x');
    EXPECT_EQ(keys.Row().substr(8, 56), std::string(55, 'x') + " ");
    EXPECT_EQ(keys.Row().size(), 80u);
    keys.labels = {};
    keys.labels[7] = "=Stop";  // while printing
    EXPECT_EQ(keys.Row().substr(8, 49), std::string(47, 'x') + " 8");
}

}  // namespace vedo
