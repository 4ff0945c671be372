// The blank form under the text: a form made here with the PDF library (boxes and captions at
// known places, two pages) and pictures made from it, printed under a report's sides and read
// back as a reader and a printer would see them; every form that cannot be used gives its box.
#include "platform/pdf_document.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/frame.h"
#include "platform/page_sinks.h"
#include "platform/print_setup.h"
#include "platform/printer_sinks.h"
#include "tests/support/harness.h"
#include "tests/support/pdf_form.h"
#include "tests/support/pdf_readback.h"
#include "ui/boxes.h"

namespace vedo::test {
namespace {

namespace fs = std::filesystem;

// Where the blank form's own marks are, in points from the top left corner of a legal page.
struct Caption {
    const char* text;
    double left, baselineFromTop;
};
constexpr Caption kCaptions[2][2] = {
    {{"SUBJECTBOX", 72, 60}, {"LENDERCAPTION", 400, 300}},
    {{"COSTBOX", 90, 80}, {"MARKETCAPTION", 300, 420}},
};
// A filled black box on each page: left, top, width, height.
constexpr double kBox[4] = {300, 500, 50, 20};

// Two legal pages with a frame, a filled box and two captions each.
void MakeBlankForm(const fs::path& file) {
    std::vector<std::string> pages;
    for (const auto& captions : kCaptions) {
        std::string c = "0 G 1 w 36 36 540 936 re S\n0 g " + std::to_string(kBox[0]) + " " +
                        std::to_string(1008 - kBox[1] - kBox[3]) + " " + std::to_string(kBox[2]) +
                        " " + std::to_string(kBox[3]) + " re f\n";
        for (const Caption& caption : captions)
            c += "BT /F1 10 Tf " + std::to_string(caption.left) + " " +
                 std::to_string(1008 - caption.baselineFromTop) + " Td (" + caption.text +
                 ") Tj ET\n";
        pages.push_back(c);
    }
    WriteFormPdf(file, pages);
}

// A picture of one page of the form (png or jpeg), at 72 dots to the inch: one dot a point.
fs::path Picture(const fs::path& form, int page, const char* format, const fs::path& stem) {
    const std::string p = std::to_string(page);
    // A failed run leaves no picture, which the reading after it tells.
    [[maybe_unused]] const int status =
        std::system(("pdftoppm -" + std::string(format) + " -r 72 -f " + p + " -l " + p +
                     " -singlefile '" + form.string() + "' '" + stem.string() + "' 2>/dev/null")
                        .c_str());
    return stem.string() + (std::string(format) == "png" ? ".png" : ".jpg");
}

// A run of both sides into a PDF, the way the print menu frames it.
void PrintBothSides(const fs::path& dir, const fs::path& out) {
    auto sink = MakePdfSink(out.string(), dir);
    sink->BeginRun();
    sink->BeginSide(1);
    sink->Write("\r\n\r\n\r\n          SMITH\r\n");
    sink->BeginSide(2);
    sink->Write(
        "\r\n\r\n                                                                        "
        "83250\r\n");
    sink->EndRun();
}

const PdfWord* Find(const std::vector<PdfWord>& words, int page, const std::string& text) {
    const auto found = std::find_if(words.begin(), words.end(), [&](const PdfWord& w) {
        return w.page == page && w.text == text;
    });
    return found == words.end() ? nullptr : &*found;
}

struct FormFixture : ::testing::Test {
    fs::path dir = MakeScratchDirectory();
    fs::path blank = dir / "Blank Form.pdf";
    void SetUp() override {
        REQUIRE_POPPLER();
        MakeBlankForm(blank);
    }
    void Setup(const std::string& text) { WriteBytes(dir / "printer.dat", text); }
};

}  // namespace

TEST_F(FormFixture, BothSidesPrintOnTheirPagesOfTheFormWithTheWordsAtTheirCells) {
    const std::vector<PdfWord> form = ReadWords(blank);
    // The printer's offsets are for pre-printed paper: they do not move text over a form.
    Setup(
        "side1_form = Blank Form.pdf\nside2_form = Blank Form.pdf\nside1_right = 30\n"
        "side2_down = 40\n");
    PrintBothSides(dir, dir / "out.pdf");
    std::vector<PdfPageSize> sizes;
    const std::vector<PdfWord> words = ReadWords(dir / "out.pdf", &sizes);
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_DOUBLE_EQ(sizes[0].height, 1008);
    for (int page : {1, 2}) {
        for (const Caption& caption : kCaptions[page - 1]) {
            const PdfWord* want = Find(form, page, caption.text);
            const PdfWord* got = Find(words, page, caption.text);
            ASSERT_TRUE(want && got) << caption.text;
            EXPECT_NEAR(got->xMin, want->xMin, kTolerance) << caption.text;
            EXPECT_NEAR(got->yMin, want->yMin, kTolerance) << caption.text;
        }
    }
    ExpectWordsAt(std::vector<PdfWord>{*Find(words, 1, "SMITH")}, 1, {{4, 11, "SMITH"}}, {},
                  "side one");
    ExpectWordsAt(std::vector<PdfWord>{*Find(words, 2, "83250")}, 2, {{3, 73, "83250"}}, {},
                  "side two");

    // Ink of both: the form's filled box and the report's word.
    const GreyPicture picture = RenderPage(dir / "out.pdf", 1, 72, dir / "page");
    ASSERT_EQ(picture.width, 612);
    EXPECT_LT(picture.At(static_cast<int>(kBox[0] + 25), static_cast<int>(kBox[1] + 10)), 64);
    int inkOfWord = 0;
    for (int y = 36; y < 48; ++y)
        for (int x = 72; x < 108; ++x) inkOfWord += picture.At(x, y) < 128;
    EXPECT_GT(inkOfWord, 10);

    // The same report and form give the same bytes.
    PrintBothSides(dir, dir / "again.pdf");
    EXPECT_EQ(ReadBytes(dir / "out.pdf"), ReadBytes(dir / "again.pdf"));
}

TEST_F(FormFixture, TheFormsShiftMovesOnlyTheForm) {
    Setup("side1_form = Blank Form.pdf\nside1_form_right = 50\nside1_form_down = -25\n");
    PrintBothSides(dir, dir / "out.pdf");
    const std::vector<PdfWord> form = ReadWords(blank);
    const std::vector<PdfWord> words = ReadWords(dir / "out.pdf");
    for (const Caption& caption : kCaptions[0]) {
        const PdfWord* want = Find(form, 1, caption.text);
        const PdfWord* got = Find(words, 1, caption.text);
        ASSERT_TRUE(want && got) << caption.text;
        EXPECT_NEAR(got->xMin, want->xMin + 36, kTolerance) << caption.text;
        EXPECT_NEAR(got->yMin, want->yMin - 18, kTolerance) << caption.text;
    }
    ExpectWordsAt(std::vector<PdfWord>{*Find(words, 1, "SMITH")}, 1, {{4, 11, "SMITH"}}, {},
                  "side one");
    // Side two has no form: its own offsets (none) and nothing of the form.
    EXPECT_EQ(Find(words, 2, "COSTBOX"), nullptr);
    EXPECT_EQ(Find(words, 2, "SUBJECTBOX"), nullptr);
}

TEST_F(FormFixture, AScanOfTheFormIsStretchedToThePaper) {
    for (const char* format : {"png", "jpeg"}) {
        const fs::path scan = Picture(blank, 1, format, dir / (std::string("scan-") + format));
        ASSERT_TRUE(fs::exists(scan)) << scan;
        Setup("side1_form = " + scan.filename().string() + "\nside1_form_right = 100\n");
        PrintBothSides(dir, dir / "out.pdf");
        const std::vector<PdfWord> words = ReadWords(dir / "out.pdf");
        ASSERT_NE(Find(words, 1, "SMITH"), nullptr) << format;
        ExpectWordsAt(std::vector<PdfWord>{*Find(words, 1, "SMITH")}, 1, {{4, 11, "SMITH"}}, {},
                      format);
        // The box of the scan, one inch to the right as the shift says.
        const GreyPicture picture = RenderPage(dir / "out.pdf", 1, 72, dir / "scanpage");
        const int x = static_cast<int>(kBox[0] + 25), y = static_cast<int>(kBox[1] + 10);
        EXPECT_LT(picture.At(x + 72, y), 64) << format;
        EXPECT_GT(picture.At(x - 40, y), 192) << format;
        // The scan is the picture as it came: the bytes repeat too.
        PrintBothSides(dir, dir / "again.pdf");
        EXPECT_EQ(ReadBytes(dir / "out.pdf"), ReadBytes(dir / "again.pdf")) << format;
    }
}

TEST_F(FormFixture, EveryFormThatCannotBeUsedIsNamedWithItsReason) {
    fs::create_directory(dir / "Folder.pdf");
    WriteBytes(dir / "notes.txt", "side one of the form\n");
    WriteBytes(dir / "broken.pdf", "%PDF-1.4\nthis is not the rest of a PDF\n");
    WriteBytes(dir / "broken.png", std::string("\x89PNG\r\n\x1a\n", 8) + "no chunks here");
    WriteBytes(dir / "broken.jpg", std::string("\xFF\xD8\xFF\xE0", 4) + "no markers here");
    struct Case {
        const char* file;
        int page;
        const char* reason;
    } cases[] = {
        {"MISSING.PDF", 1, "MISSING.PDF is not there"},
        {"Folder.pdf", 1, "Folder.pdf is not a file"},
        {"notes.txt", 1, "notes.txt is not a PDF, PNG or JPEG file"},
        {"broken.pdf", 1, "broken.pdf is a damaged PDF"},
        {"broken.png", 1, "broken.png is a damaged PNG image"},
        {"broken.jpg", 1, "broken.jpg is a damaged JPEG image"},
        {"Blank Form.pdf", 3, "Blank Form.pdf has no page 3"},
        {"Blank Form.pdf", 2, ""},
    };
    for (const Case& c : cases) {
        SideForm form{dir / c.file, c.page, {}};
        EXPECT_EQ(FormProblem(form), c.reason) << c.file;
        if (*c.reason == '\0') continue;
        // Printing with it is a printer fault, and no page is made.
        Setup("side1_form = " + std::string(c.file) +
              "\nside1_form_page = " + std::to_string(c.page) + "\n");
        fs::remove(dir / "out.pdf");
        EXPECT_THROW(PrintBothSides(dir, dir / "out.pdf"), PlatformError) << c.file;
        EXPECT_FALSE(fs::exists(dir / "out.pdf")) << c.file;
    }
}

namespace {

// The program at the main menu with a report in memory, printing into out.pdf in its folder.
struct FormPrinting : Scenario {
    FormPrinting() {
        Console& con = p.ui.console;
        EXPECT_TRUE(con.LoadImage(1, ReadBytes(dir / "menu1.scr")));
        EXPECT_TRUE(con.LoadImage(2, ReadBytes(dir / "menu2.scr")));
        EXPECT_TRUE(con.LoadImage(3, ReadBytes(dir / "HELP.SCR")));
        StandardKeyLabels(p.ui);
        InstallGeneralErrorHandler(p);
        p.CurrentFileName = "SMITH.RPT";
        p.report.PropertyRightsCode = 1;
        p.report.SubjectText[1] = "SMITH";
        p.printerSink = MakePrinterSink("pdf:out.pdf", dir);
        MakeBlankForm(dir / "Blank Form.pdf");
    }
    bool AtPrintMenu() const { return ScreenHas("P R I N T   M E N U"); }
};

}  // namespace

TEST(FormAtPrintTime, ABadFormIsNamedAndTheUserPrintsWithoutItOrNotAtAll) {
    REQUIRE_POPPLER();
    auto scenario = [](std::string_view keys) {
        auto s = std::make_unique<FormPrinting>();
        WriteBytes(s->dir / "printer.dat",
                   "side1_form = MISSING.PDF\nside2_form = Blank Form.pdf\nside2_form_page = 7\n");
        s->Type("P").Type(keys);
        s->Run(Destination::To(Place::MainMenu));
        return s;
    };
    auto asked = scenario("BP");
    EXPECT_TRUE(asked->ScreenHas("The blank form cannot be put under the text:"));
    EXPECT_TRUE(asked->ScreenHas("Side one:  MISSING.PDF is not there"));
    EXPECT_TRUE(asked->ScreenHas("Side two:  Blank Form.pdf has no page 7"));
    EXPECT_TRUE(
        asked->ScreenHas("Press <P> to print without them, any other key for the print menu."));
    EXPECT_EQ(asked->io.Beeps(), 1);

    auto not_at_all = scenario("BPx");
    EXPECT_TRUE(not_at_all->AtPrintMenu());
    EXPECT_FALSE(fs::exists(not_at_all->dir / "out.pdf"));

    auto without = scenario("BPp");
    EXPECT_TRUE(without->AtPrintMenu());
    const std::vector<PdfWord> words = ReadWords(without->dir / "out.pdf");
    EXPECT_NE(Find(words, 1, "SMITH"), nullptr);
    EXPECT_EQ(Find(words, 2, "COSTBOX"), nullptr);
    // The next run tries the forms again.
    without->Type("1P");
    without->Run(Destination::To(Place::PrintMenu));
    EXPECT_TRUE(without->ScreenHas("Side one:  MISSING.PDF is not there"));

    // One side printed: only its form is looked at.
    auto two = scenario("2P");
    EXPECT_TRUE(two->ScreenHas("Side two:  Blank Form.pdf has no page 7"));
    EXPECT_FALSE(two->ScreenHas("MISSING.PDF"));
    EXPECT_TRUE(two->ScreenHas("Press <P> to print without it, any other key for the print menu."));
}

// A form's name may be longer than the screen is wide: its line is cut inside the box, keeping
// the side and the reason, rather than running on into the next rows.
TEST(FormAtPrintTime, ALongFormNameStaysInsideItsBox) {
    REQUIRE_POPPLER();
    FormPrinting s;
    const std::string name(90, 'F');
    WriteBytes(s.dir / "printer.dat", "side1_form = " + name + ".PDF\n");
    s.Type("P1P");
    s.Run(Destination::To(Place::MainMenu));
    ASSERT_TRUE(s.ScreenHas("The blank form cannot be put under the text:"));
    int rows = 0;
    for (int row = 1; row <= Console::kRows; ++row) {
        const std::string text = s.Row(row);
        if (text.find("FFFF") == std::string::npos) continue;
        ++rows;
        EXPECT_NE(text.find("Side one:  FFFF"), std::string::npos) << text;
        EXPECT_NE(text.find(".PDF is not there"), std::string::npos) << text;
    }
    EXPECT_EQ(rows, 1);
    EXPECT_TRUE(s.ScreenHas("Press <P> to print without it, any other key for the print menu."));
}

TEST(FormAtPrintTime, TheAlignmentLineIsWrittenOnSideOnesForm) {
    REQUIRE_POPPLER();
    FormPrinting s;
    WriteBytes(s.dir / "printer.dat",
               "side1_form = Blank Form.pdf\nside1_right = 40\nside1_down = 40\n");
    s.Type("PA");
    s.Run(Destination::To(Place::MainMenu));
    EXPECT_TRUE(s.ScreenHas("To align again, press <A>.  Press <RETURN> for MENU"));
    const std::vector<PdfWord> words = ReadWords(s.dir / "out.pdf");
    ASSERT_NE(Find(words, 1, "SUBJECTBOX"), nullptr);
    std::vector<PdfWord> marks;
    for (const PdfWord& w : words)
        if (w.text == "X") marks.push_back(w);
    ExpectWordsAt(marks, 1, {{1, 2, "X"}, {1, 76, "X"}}, {}, "alignment marks over the form");

    // Without a form the alignment line is as it always was: the marks alone, with the offsets.
    FormPrinting plain;
    WriteBytes(plain.dir / "printer.dat", "side1_right = 40\n");
    plain.Type("PA");
    plain.Run(Destination::To(Place::MainMenu));
    const std::vector<PdfWord> alone = ReadWords(plain.dir / "out.pdf");
    ExpectWordsAt(alone, 1, {{1, 2, "X"}, {1, 76, "X"}}, {40, 0}, "alignment marks alone");
}

TEST(PdfHelperRequest, ReadsBackWhatWasSentAndNothingElse) {
    PdfRequest request;
    request.width = 612, request.height = 792;
    request.pages.push_back({"BT /F1 12 Tf ET\n", std::nullopt});
    request.pages.push_back(
        {std::string("(\0\xFF)\n", 5), SideForm{"Forms/A b#1.PDF", 2, {-5, 7}}});
    const std::string bytes = EncodeRequest(request);
    const std::optional<PdfRequest> back = DecodeRequest(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 612);
    EXPECT_EQ(back->height, 792);
    ASSERT_EQ(back->pages.size(), 2u);
    EXPECT_EQ(back->pages[0].content, request.pages[0].content);
    EXPECT_FALSE(back->pages[0].form);
    EXPECT_EQ(back->pages[1].content, request.pages[1].content);
    EXPECT_EQ(back->pages[1].form, request.pages[1].form);
    // Cut short, with bytes after its end, or not a request at all: refused.
    for (const std::string& bad : {bytes.substr(0, bytes.size() - 1), bytes + "x",
                                   std::string("VEDO-PDF 1\n612 792 99999999\n"), std::string()})
        EXPECT_FALSE(DecodeRequest(bad)) << bad.size();
    const SideForm form{"scan.png", 1, {3, 4}};
    EXPECT_EQ(DecodeFormCheck(EncodeFormCheck(form)), form);
    EXPECT_FALSE(DecodeFormCheck(EncodeRequest(request)));
}

}  // namespace vedo::test
