// The help page as the build makes it (HELP.SCR in the run directory): every line inside the
// page's width, every topic ended as a sentence, and every key of the program on it; and the help
// screen on the headless backend.
#include "ui/help.h"

#include <cstring>
#include <string>
#include <vector>

#include "app/frame.h"
#include "tests/support/harness.h"
#include "ui/boxes.h"

namespace vedo::test {

namespace {

constexpr int kTextColumn = 18;  // where a topic's text starts; its label stands before it

std::string Text(const Console& c, int row, int column, int count) {
    return c.RowText(row, column, count);
}

// The page's rows with trailing blanks removed.
std::vector<std::string> HelpRows() {
    Scenario s;
    Console con;
    EXPECT_TRUE(con.LoadImage(0, ReadBytes(s.dir / "HELP.SCR")));
    std::vector<std::string> rows;
    for (int row = 1; row <= Console::kRows; ++row) {
        std::string text = con.RowText(row);
        text.erase(text.find_last_not_of(' ') + 1);
        rows.push_back(text);
    }
    return rows;
}

// The topics between the two rules: each label's text with its continuation lines.
std::vector<std::vector<std::string>> Topics(const std::vector<std::string>& rows) {
    std::vector<std::vector<std::string>> topics;
    for (std::size_t i = 2; i + 2 < rows.size(); ++i) {
        const std::string& row = rows[i];
        if (row.size() < kTextColumn) continue;
        if (row[2] != ' ' || topics.empty()) topics.emplace_back();
        topics.back().push_back(row.substr(kTextColumn - 1));
    }
    return topics;
}

}  // namespace

TEST(HelpPage, NoLineIsCutAndEveryTopicEndsWithItsSentence) {
    const std::vector<std::string> rows = HelpRows();
    ASSERT_EQ(rows.size(), 25u);
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_LE(rows[i].size(), 79u) << "row " << i + 1 << " passes column 79: " << rows[i];
    const auto topics = Topics(rows);
    ASSERT_GE(topics.size(), 8u);
    for (const auto& lines : topics) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            // A line of a topic holds whole words: it neither starts nor ends with a blank, and a
            // word cut at the line's end would leave the topic's sentence unfinished below.
            EXPECT_NE(line.front(), ' ') << line;
            if (i + 1 < lines.size()) {
                EXPECT_NE(lines[i + 1].front(), ' ') << lines[i + 1];
            }
        }
        EXPECT_EQ(lines.back().back(), '.') << "the topic ends inside a sentence: " << lines.back();
    }
}

TEST(HelpPage, NamesEveryKeyOfTheProgram) {
    std::string page;
    for (const std::string& row : HelpRows()) page += row + "\n";
    // The keys as the page words them: the main menu, the selector, the entries, the grids, the
    // market data screen, the print menu (with its preview) and the function keys with their
    // Alt stand-ins.
    const char* mentions[] = {
        "Q quits",
        "L loads",
        "S saves",
        "C chooses",
        "P prints",
        "D sets",
        "R restarts",
        "K deletes",
        "E then D",
        "A to Y",
        "Enter",
        "Z",
        "? shows",
        "Backspace",
        "Esc",
        "Down",
        "Up",
        "\".\"",
        "Arrows",
        "Home",
        "PgUp",
        "PgDn",
        "End",
        "1 to 3",
        "E the value",
        "1, 2 or B",
        "then P",
        "V previews",
        "L feeds",
        "A aligns",
        "U writes",
        "M or Esc",
        "F8 stops",
        "F1 help",
        "F9",
        "F10",
        "Alt+1 to Alt+9",
        "Alt+0 F10",
        "? lists",
        "Press  Esc  to return",
        "F7 finds a sale",
    };
    for (const char* m : mentions) EXPECT_NE(page.find(m), std::string::npos) << m;
}

TEST(HelpScreen, RestoresTheScreenCellForCellWithItsBoxes) {
    Scenario s;
    Snapshots snaps(s);
    s.Type("C");
    s.F(1);
    s.Type("xq");
    s.F(2);
    s.Esc();
    ASSERT_TRUE(s.Run());
    // Keys: C (menu), F1 (selector), x, q, F2, Esc (help page), then the selector again.
    ASSERT_EQ(snaps.shots.size(), 7u);
    const Console& help = snaps.shots[2];
    EXPECT_NE(Text(help, 1, 1, 80).find("H E L P"), std::string::npos);
    EXPECT_FALSE(help.Keys().shown);
    EXPECT_EQ(0, std::memcmp(snaps.shots[1].Page(0), s.p.ui.console.Page(0), 4000));
    EXPECT_EQ(s.p.ui.console.CursorRow(), 12);
    EXPECT_EQ(s.p.ui.console.CursorColumn(), 30);
    EXPECT_TRUE(s.p.ui.console.Keys().shown);
    // Page 1 holds the menu again, loaded from the file whatever the case of its name.
    EXPECT_EQ(0, std::memcmp(s.p.ui.console.Page(1), snaps.shots[0].Page(0), 4000));
}

TEST(HelpScreen, ItsScratchFileIsGoneWhileThePageIsShown) {
    // Removed once read back, so that a kill or a crash on the help page leaves nothing behind.
    Scenario s;
    std::vector<bool> scratchThere;
    bool helpShown = false;
    s.io.beforeKey = [&](const Console& c) {
        helpShown = helpShown || Text(c, 1, 1, 80).find("H E L P") != std::string::npos;
        scratchThere.push_back(
            std::filesystem::exists(std::filesystem::symlink_status(s.dir / "HELP0.TMP")));
    };
    s.Type("C").F(1).Esc().F(1).Esc();
    ASSERT_TRUE(s.Run());
    EXPECT_TRUE(helpShown);
    EXPECT_EQ(scratchThere, std::vector<bool>(scratchThere.size(), false));
    EXPECT_FALSE(std::filesystem::exists(s.dir / "HELP0.TMP"));
}

}  // namespace vedo::test
