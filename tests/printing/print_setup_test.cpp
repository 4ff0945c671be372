// The printer setup file: its settings read line by line, what it cannot understand passed over,
// a missing or odd file meaning legal paper and no offsets, and the forms it names.
#include "printing/print_setup.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/harness.h"

namespace vedo::test {

namespace {

namespace fs = std::filesystem;

}  // namespace

TEST(PrintSetupFile, ReadsItsSettingsAndPassesOverWhatItCannotUnderstand) {
    struct Case {
        const char* what;
        const char* text;
        PrintSetup want;
    };
    const Case cases[] = {
        {"empty", "", {}},
        {"all settings, any case, comments, CR LF",
         "# printer setup\r\nside1_right = 12\r\nside1_down=-5\r\nSIDE2_RIGHT = +3\r\n"
         "side2_down = 7   # measured on the form\r\npaper = Letter\r\n",
         {Paper::Letter, {SideOffset{12, -5}, SideOffset{3, 7}}}},
        {"bad lines are passed over, good ones kept",
         "side1_right = twelve\nside1_right 12\nside1_down = 1.5\nside2_right = 999\n= 5\n"
         "colour = blue\npaper = A4\n\xff\x01garbage\nside2_down = -200\n",
         {Paper::Legal, {SideOffset{0, 0}, SideOffset{0, -200}}}},
        {"the last of two lines wins",
         "side1_right = 4\nside1_right = 6\n",
         {Paper::Legal, {SideOffset{6, 0}, SideOffset{}}}},
    };
    for (const Case& c : cases) EXPECT_EQ(ParsePrintSetup(c.text), c.want) << c.what;
}

TEST(PrintSetupFile, EachLinePassedOverIsNamedWithWhatWasWrong) {
    struct Case {
        const char* line;
        const char* note;  // after "printer.dat line 2: "; empty when the line is taken
    };
    const Case cases[] = {
        {"side2_down = 7", ""},
        {"SIDE1_FORM = Forms/Blank.pdf  # comment", ""},
        {"side1_form =", ""},
        {"sde2_form = back.pdf", "sde2_form is not a setting; did you mean side2_form?"},
        {"side1-right = 4", "side1-right is not a setting; did you mean side1_right?"},
        {"side2_form_pgae = 2", "side2_form_pgae is not a setting; did you mean side2_form_page?"},
        {"Paper = A4", "paper: A4 is not a paper; legal or letter"},
        {"colour = blue", "colour is not a setting"},
        {"side1_right = twelve",
         "side1_right: twelve is not a whole number of hundredths of an inch"},
        {"side1_down = 1.5", "side1_down: 1.5 is not a whole number of hundredths of an inch"},
        {"side2_right = 999", "side2_right: 999 is beyond two inches (200 hundredths either way)"},
        {"side2_right = -99999999999",
         "side2_right: -99999999999 is beyond two inches (200 hundredths "
         "either way)"},
        {"side1_form_down =", "side1_form_down: a number of hundredths of an inch is wanted"},
        {"side2_form_page = 0", "side2_form_page: 0 is not a page number (1, 2, ...)"},
        {"side1_right 12", "side1_right has no = before its value"},
        {"= 5", "a value without a key"},
        {"hello", "\"hello\" is not a setting: settings are written key = value"},
        {"\x1b[2Jpaper", "\"?[2Jpaper\" is not a setting: settings are written key = value"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> notes;
        ParsePrintSetup(std::string("# first line\n") + c.line + "\r\n", &notes);
        if (*c.note == '\0') {
            EXPECT_TRUE(notes.empty()) << c.line << ": " << (notes.empty() ? "" : notes[0]);
        } else {
            ASSERT_EQ(notes.size(), 1u) << c.line;
            EXPECT_EQ(notes[0], std::string("printer.dat line 2: ") + c.note) << c.line;
        }
    }
    // Every line of a file is named in order, and what the others set still holds.
    std::vector<std::string> notes;
    const PrintSetup setup =
        ParsePrintSetup("sde2_form = x\nside1_right = 5\n\npaper = A4\n", &notes);
    EXPECT_EQ(notes, (std::vector<std::string>{
                         "printer.dat line 1: sde2_form is not a setting; did you mean side2_form?",
                         "printer.dat line 4: paper: A4 is not a paper; legal or letter"}));
    EXPECT_EQ(setup.ForSide(1), (SideOffset{5, 0}));
}

TEST(PrintSetupFile, MissingOrOddFilesMeanLegalPaperAndNoOffsets) {
    const auto dir = MakeScratchDirectory();
    EXPECT_EQ(ReadPrintSetup(dir), PrintSetup{});
    EXPECT_EQ(ReadPrintSetup(dir / "no such directory"), PrintSetup{});
    std::filesystem::create_directory(dir / "printer.dat");
    EXPECT_EQ(ReadPrintSetup(dir), PrintSetup{});
    std::filesystem::remove(dir / "printer.dat");
    WriteBytes(dir / "PRINTER.DAT", "side2_down = 9\n");  // found without regard to case
    EXPECT_EQ(ReadPrintSetup(dir).ForSide(2), (SideOffset{0, 9}));
    EXPECT_EQ(ReadPrintSetup(dir).ForSide(0), (SideOffset{0, 0}));
    std::filesystem::remove_all(dir);
}

TEST(PrintSetupFile, FormNamesKeepTheirCaseAndACommentStartsOnlyAtALineOrAfterABlank) {
    const PrintSetup setup = ParsePrintSetup(
        "# the county's forms\n"
        "side1_form = Forms/Blank#1 Side One.PDF   # front\n"
        "SIDE2_FORM=Back.png\n"
        "side2_form_page = 1\n"
        "side1_form_page = 0\n"  // no page 0: the default stays
        "side1_form_right = -12\nside1_form_down = 7 # down a little\n"
        "side2_form_right = 300\n"  // past two inches: a slip, passed over
        "paper = Letter#nocomment\n"
        "side1_right = 5#6\n");
    EXPECT_EQ(setup.forms[0].file, "Forms/Blank#1 Side One.PDF");
    EXPECT_EQ(setup.forms[0].page, 1);
    EXPECT_EQ(setup.forms[0].shift, (SideOffset{-12, 7}));
    EXPECT_EQ(setup.forms[1].file, "Back.png");
    EXPECT_EQ(setup.forms[1].page, 1);
    EXPECT_EQ(setup.forms[1].shift, (SideOffset{0, 0}));
    // "#" inside a value is part of it, so these are values that name nothing.
    EXPECT_EQ(setup.paper, Paper::Legal);
    EXPECT_EQ(setup.sides[0].right, 0);
    // Without the keys: no forms, pages 1 and 2.
    const PrintSetup none = ParsePrintSetup("paper = letter\n");
    EXPECT_TRUE(none.forms[0].file.empty());
    EXPECT_EQ(none.forms[0].page, 1);
    EXPECT_EQ(none.forms[1].page, 2);
    // A relative name is taken from the folder of printer.dat.
    const fs::path dir = MakeScratchDirectory();
    WriteBytes(dir / "PRINTER.DAT", "side2_form = Back.png\n");
    EXPECT_EQ(ReadPrintSetup(dir).forms[1].file, dir / "Back.png");
}

// The manual page is where a user looks a key up: every key the reader knows is named in its
// section on the printer's settings, so a key added to the reader without a word there fails here.
TEST(PrintSetupFile, TheManualPageNamesEveryKey) {
    const std::string page = ReadBytes(fs::path(VEDO_SOURCE_DIR) / "doc" / "vedo.1");
    const std::size_t from = page.find(".SH \"PRINTER SETTINGS\"");
    ASSERT_NE(from, std::string::npos);
    const std::size_t to = page.find("\n.SH ", from + 1);
    const std::string section = page.substr(from, to - from);
    ASSERT_FALSE(PrintSetupKeys().empty());
    for (const std::string_view key : PrintSetupKeys()) {
        // As a word of its own: side1_form must not pass for being part of side1_form_page.
        bool named = false;
        for (std::size_t at = section.find(key); at != std::string::npos && !named;
             at = section.find(key, at + 1)) {
            const std::size_t end = at + key.size();
            named = (end == section.size() ||
                     !(std::isalnum(static_cast<unsigned char>(section[end])) ||
                       section[end] == '_')) &&
                    (at == 0 || section[at - 1] != '_');
        }
        EXPECT_TRUE(named) << key << " is not in the manual page's PRINTER SETTINGS";
    }
}

}  // namespace vedo::test
