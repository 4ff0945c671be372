// The texts of setup.dat and vedo.def read from their bytes, with no program and no screen.
#include "report/settings_files.h"

#include <gtest/gtest.h>

#include <string>

#include "console/failure.h"

namespace vedo::test {

namespace {

// One row of the table below: the bytes of a file and the two texts expected from them, with a
// label printed when a check fails.
struct SettingsCase {
    const char* what;
    std::string bytes;
    std::string name;
    std::string path;
};

// `count` items "T1", "T2", ... one to a line.
std::string DefinitionItems(int count) {
    // Each item carries its own place in the file, so a check on a slot tells which item landed
    // there. A count of 0 gives an empty text.
    std::string text;
    for (int i = 1; i <= count; ++i) text += "\"T" + std::to_string(i) + "\"\r\n";
    return text;
}

}  // namespace

TEST(SettingsText, TakesTheNameAndThePathWhole) {
    // The literals with the end mark are split after \x1A because a hex escape takes in all the
    // hex digits that follow: joined up, \x1AD would be one escape and the D of the path would be
    // lost.
    const SettingsCase cases[] = {
        {"CR LF lines", "Pat Smith\r\nC:\\DATA\\\r\n", "Pat Smith", "C:\\DATA\\"},
        {"LF lines", "Pat Smith\nC:\\DATA\\\n", "Pat Smith", "C:\\DATA\\"},
        {"commas and quotes stay", "Smith, \"Pat\"\r\nX\\\r\n", "Smith, \"Pat\"", "X\\"},
        {"no line end at the end", "Pat\r\nD\\", "Pat", "D\\"},
        {"cut short after the name", "Pat\r\n", "Pat", ""},
        {"empty file", "", "", ""},
        {"end mark stops the text",
         std::string("Pat\r\nD\\\r\n\x1A"
                     "junk\r\n"),
         "Pat", "D\\"},
        {"end mark before the path",
         std::string("Pat\r\n\x1A"
                     "D\\\r\n"),
         "Pat", ""},
        {"lines past the second ignored", "Pat\r\nD\\\r\nmore\r\n", "Pat", "D\\"},
    };
    for (const SettingsCase& c : cases) {
        const SettingsLines lines = ReadSettingsText(c.bytes);
        EXPECT_EQ(lines.AppraiserName, c.name) << c.what;
        EXPECT_EQ(lines.DataPath, c.path) << c.what;
    }
}

TEST(DefinitionsText, FillsTheChoicesColumnByColumnThenTheCaptions) {
    ImprovementChoices choice{};
    ImprovementCaptions caption{};
    // The 55 items are 9 x 5 choices, then 10 captions. Item (column - 1) * 9 + row lands in
    // choice[row][column], so choice[9][5] is 36 + 9 = T45, and caption[i] is item 45 + i.
    ReadDefinitionsText(DefinitionItems(55), choice, caption);
    EXPECT_EQ(choice[1][1], "T1");
    EXPECT_EQ(choice[9][1], "T9");
    EXPECT_EQ(choice[1][2], "T10");
    EXPECT_EQ(choice[9][5], "T45");
    EXPECT_EQ(caption[1], "T46");
    EXPECT_EQ(caption[10], "T55");
    // Index 0 of each range is never a definition.
    EXPECT_EQ(choice[0][1], "");
    EXPECT_EQ(choice[1][0], "");
    EXPECT_EQ(caption[0], "");
}

TEST(DefinitionsText, FewerThanFiftyFiveItemsIsInputPastEndWithWhatWasReadInPlace) {
    // 45 fills the choices and leaves the captions empty; 54 stops one item short.
    for (int count : {0, 1, 45, 54}) {
        ImprovementChoices choice{};
        ImprovementCaptions caption{};
        // EXPECT_THROW would not give access to the code inside the error, which is checked here
        // too.
        try {
            ReadDefinitionsText(DefinitionItems(count), choice, caption);
            ADD_FAILURE() << count << " items were taken as enough";
        } catch (const PlatformError& e) {
            EXPECT_EQ(e.code, failure::InputPastEnd) << count;
        }
        if (count >= 1) {
            EXPECT_EQ(choice[1][1], "T1") << count;
        }
        if (count == 54) {
            EXPECT_EQ(caption[9], "T54");
        }
        EXPECT_EQ(caption[10], "") << count;
    }
}

TEST(DefinitionsText, ItemsAfterTheFiftyFifthAndAfterTheEndMarkAreLeft) {
    ImprovementChoices choice{};
    ImprovementCaptions caption{};
    ReadDefinitionsText(DefinitionItems(56), choice, caption);
    EXPECT_EQ(caption[10], "T55");
    // These bytes hold 55 items, but the last stands behind the end mark, so the throw shows it is
    // not counted.
    ImprovementChoices cut{};
    ImprovementCaptions cutCaption{};
    EXPECT_THROW(
        ReadDefinitionsText(DefinitionItems(54) + "\x1A" + DefinitionItems(1), cut, cutCaption),
        PlatformError);
}

}  // namespace vedo::test
