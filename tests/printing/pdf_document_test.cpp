// The blank form under the text: a form made here with the PDF library (boxes and captions at
// known places, two pages) and pictures made from it, printed under a report's sides and read
// back as a reader and a printer would see them; every form that cannot be used gives its box.
#include "printing/pdf_document.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/frame.h"
#include "cli/command_line.h"
#include "printing/page_sinks.h"
#include "printing/print_setup.h"
#include "printing/printer_sinks.h"
#include "tests/support/env_guard.h"
#include "tests/support/harness.h"
#include "tests/support/hostile_forms.h"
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

// Each way a form can be made to exhaust its reader, refused by the limit it passes, named in the
// reason, before anything is printed; forms just inside the limits, and an honest colour scan of
// a legal page at 300 dots to the inch, are taken.
TEST_F(FormFixture, AFormPastALimitIsRefusedWithTheLimitItPassed) {
    WriteFlateBomb(dir / "bomb.pdf", 64u << 20);
    WriteFlateBomb(dir / "dense.pdf", 15u << 20);
    WritePdfWithObjects(dir / "many.pdf", 100001);
    WritePdfWithObjects(dir / "some.pdf", 5000);
    WritePdfWithImage(dir / "image.pdf", 20000, 20000);
    WritePdfWithImage(dir / "photo.pdf", 5100, 8400);
    WritePngOfSize(dir / "huge.png", 14000, 14000, false);
    WriteJpegOfSize(dir / "huge.jpg", 10000, 10000);
    WriteLegalScan300(dir / "scan300.png");
    const std::string more = ", more than the 50,000,000 a form may have";
    struct Case {
        const char* file;
        std::string reason;
    } const cases[] = {
        {"bomb.pdf", "bomb.pdf draws more than 16 MB of content on its page, more than a form may"},
        {"many.pdf", "many.pdf has more than 100,000 objects, more than a form may have"},
        {"image.pdf", "image.pdf has an image of 20000 x 20000 pixels" + more},
        {"huge.png", "huge.png has an image of 14000 x 14000 pixels" + more},
        {"huge.jpg", "huge.jpg has an image of 10000 x 10000 pixels" + more},
        {"dense.pdf", ""},
        {"some.pdf", ""},
        {"photo.pdf", ""},
        {"scan300.png", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormProblem(SideForm{dir / c.file, 1, {}}), c.reason) << c.file;
        Setup("side1_form = " + std::string(c.file) + "\n");
        fs::remove(dir / "out.pdf");
        if (c.reason.empty()) {
            EXPECT_NO_THROW(PrintBothSides(dir, dir / "out.pdf")) << c.file;
            EXPECT_TRUE(fs::exists(dir / "out.pdf")) << c.file;
            continue;
        }
        // Printing with it anyway (a form changed since it was looked at) fails the same way.
        try {
            PrintBothSides(dir, dir / "out.pdf");
            ADD_FAILURE() << c.file << " printed";
        } catch (const PlatformError& e) {
            EXPECT_EQ(e.what(), c.reason) << c.file;
        }
        EXPECT_FALSE(fs::exists(dir / "out.pdf")) << c.file;
    }
    const std::vector<PdfWord> words = ReadWords(dir / "out.pdf");
    EXPECT_NE(Find(words, 1, "SMITH"), nullptr) << "the text over the 300 dpi scan";
}

namespace {

// The information dictionary of a PDF as pdfinfo reads it: "Title", "Producer", "CreationDate".
std::string Info(const fs::path& pdf, const std::string& key) {
    const std::string all = "\n" + CommandOutput("TZ=UTC pdfinfo -isodates '" + pdf.string() + "'");
    const std::size_t at = all.find("\n" + key + ":");
    if (at == std::string::npos) return {};
    std::size_t start = all.find_first_not_of(' ', at + key.size() + 2);
    return all.substr(start, all.find('\n', start) - start);
}

}  // namespace

TEST(PdfInformation, TitleProducerAndDateAndTheSameBytesForTheSameReport) {
    REQUIRE_POPPLER();
    const fs::path dir = MakeScratchDirectory();
    const EnvGuard noEpoch("SOURCE_DATE_EPOCH", std::nullopt);
    auto print = [&](const DocumentInfo& info, const fs::path& out) {
        auto sink = MakePdfSink(out.string(), dir);
        sink->SetDocumentInfo(info);
        sink->BeginRun();
        sink->BeginSide(1);
        sink->Write("\r\n\r\n\r\n          SMITH\r\n");
        sink->EndRun();
    };
    // The title in code page 437, as the program's names are: an accented letter comes out as
    // itself.
    print({"CAF\x90.RPT, both sides", 1700000000}, dir / "a.pdf");
    EXPECT_EQ(Info(dir / "a.pdf", "Title"), "CAFÉ.RPT, both sides");
    EXPECT_EQ(Info(dir / "a.pdf", "Producer"), std::string("VEDO ") + VedoVersion());
    EXPECT_EQ(Info(dir / "a.pdf", "CreationDate"), "2023-11-14T22:13:20Z");
    print({"CAF\x90.RPT, both sides", 1700000000}, dir / "b.pdf");
    EXPECT_EQ(ReadBytes(dir / "a.pdf"), ReadBytes(dir / "b.pdf"));
    // No time known: no date rather than the time of printing.
    print({"SMITH.RPT, side one", std::nullopt}, dir / "c.pdf");
    EXPECT_EQ(Info(dir / "c.pdf", "CreationDate"), "");
    EXPECT_EQ(Info(dir / "c.pdf", "Title"), "SMITH.RPT, side one");
    {
        const EnvGuard epoch("SOURCE_DATE_EPOCH", "86400");
        EXPECT_EQ(CreationTime(1700000000), 86400);
        EXPECT_EQ(CreationTime(std::nullopt), 86400);
    }
    for (const char* bad : {"", "soon", "-5", "12x"}) {
        const EnvGuard epoch("SOURCE_DATE_EPOCH", std::string(bad));
        EXPECT_EQ(CreationTime(42), 42) << bad;
    }
    fs::remove_all(dir);
}

TEST(PdfHelperRequest, ReadsBackWhatWasSentAndNothingElse) {
    PdfRequest request;
    request.width = 612, request.height = 792;
    request.info = {"SMITH.RPT, both sides", 1700000000};
    request.pages.push_back({"BT /F1 12 Tf ET\n", std::nullopt});
    request.pages.push_back(
        {std::string("(\0\xFF)\n", 5), SideForm{"Forms/A b#1.PDF", 2, {-5, 7}}});
    const std::string bytes = EncodeRequest(request);
    const std::optional<PdfRequest> back = DecodeRequest(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 612);
    EXPECT_EQ(back->height, 792);
    EXPECT_EQ(back->info, request.info);
    ASSERT_EQ(back->pages.size(), 2u);
    EXPECT_EQ(back->pages[0].content, request.pages[0].content);
    EXPECT_FALSE(back->pages[0].form);
    EXPECT_EQ(back->pages[1].content, request.pages[1].content);
    EXPECT_EQ(back->pages[1].form, request.pages[1].form);
    // Cut short, with bytes after its end, or not a request at all: refused.
    for (const std::string& bad : {bytes.substr(0, bytes.size() - 1), bytes + "x",
                                   std::string("VEDO-PDF 2\n612 792 99999999\n"), std::string()})
        EXPECT_FALSE(DecodeRequest(bad)) << bad.size();
    const SideForm form{"scan.png", 1, {3, 4}};
    EXPECT_EQ(DecodeFormCheck(EncodeFormCheck(form)), form);
    EXPECT_FALSE(DecodeFormCheck(EncodeRequest(request)));
}

// The helper that fails is named with what happened to it, not as a printer that is off line.
TEST(PdfHelper, ItsFailuresAreNamedWithWhatHappened) {
    const fs::path dir = MakeScratchDirectory();
    struct Case {
        const char* script;
        std::string said;
    } const cases[] = {
        {"kill -SEGV $$", "vedo-pdf failed (signal 11)"},
        {"echo 'it broke' >&2; exit 5", "vedo-pdf failed (status 5): it broke"},
        {"cat > /dev/null; echo 'SCAN.PNG is a damaged PNG image' >&2; exit 1",
         "SCAN.PNG is a damaged PNG image"},
    };
    for (const Case& c : cases) {
        WriteScript(dir / "helper", c.script);
        const EnvGuard helper(kHelperVariable, (dir / "helper").string());
        EXPECT_EQ(FormProblem(SideForm{dir / "form.pdf", 1, {}}), c.said) << c.script;
        auto sink = MakePdfSink((dir / "out.pdf").string(), dir);
        sink->BeginRun();
        sink->Write("X\r\n");
        try {
            sink->EndRun();
            ADD_FAILURE() << c.script << ": no failure";
        } catch (const PlatformError& e) {
            EXPECT_EQ(e.what(), c.said) << c.script;
            EXPECT_EQ(e.code, failure::PrinterFault) << c.script;
        }
        EXPECT_FALSE(fs::exists(dir / "out.pdf")) << c.script;
    }
    // Named, it must be named whole: a relative name would be looked for in the working folder.
    for (const std::string& named : {std::string("vedo-pdf"), std::string("./bin/vedo-pdf"),
                                     (dir / "nothing-here").string()}) {
        const EnvGuard helper(kHelperVariable, named);
        const std::string said = FormProblem(SideForm{dir / "form.pdf", 1, {}});
        const std::string expected =
            named[0] == '/'
                ? "vedo-pdf is missing (looked in " + named + ", named by VEDO_PDF_HELPER)"
                : "VEDO_PDF_HELPER must name vedo-pdf by an absolute path, not " + named;
        EXPECT_EQ(said, expected);
    }
    fs::remove_all(dir);
}

// The real program, copied with and without its helper: the helper is taken only from beside it
// or from ../libexec/vedo/, never from PATH or the working folder.
TEST(PdfHelper, FoundOnlyBesideTheProgramOrInItsLibexecFolder) {
    const fs::path dir = MakeScratchDirectory();
    fs::create_directories(dir / "usr/bin");
    fs::create_directories(dir / "elsewhere");
    fs::create_directories(dir / "work");
    fs::copy_file(VEDO_BINARY, dir / "usr/bin/vedo");
    // Stand-ins where it must not look: they leave a mark if run.
    for (const fs::path& at : {dir / "elsewhere/vedo-pdf", dir / "work/vedo-pdf"})
        WriteScript(at, "touch '" + (dir / "wrong-helper-ran").string() + "'; exit 1");
    WriteBytes(dir / "work/A.RPT",
               ReadBytes(fs::path(VEDO_SOURCE_DIR) / "tests/e2e/golden/acceptance.RPT"));
    auto run = [&] {
        return CommandOutput("cd '" + (dir / "work").string() +
                             "' && env -u VEDO_PDF_HELPER PATH='" + (dir / "elsewhere").string() +
                             "::.:/usr/bin:/bin' '" + (dir / "usr/bin/vedo").string() +
                             "' print A.RPT --to pdf:a.pdf 2>&1; echo status=$?");
    };
    const std::string missing = run();
    EXPECT_NE(missing.find("vedo-pdf is missing (looked in " + (dir / "usr/bin").string() +
                           " and " + (dir / "usr/libexec/vedo").string() + ")"),
              std::string::npos)
        << missing;
    EXPECT_NE(missing.find("status=1"), std::string::npos) << missing;
    EXPECT_FALSE(fs::exists(dir / "wrong-helper-ran"));
    EXPECT_FALSE(fs::exists(dir / "work/a.pdf"));
    // Where the package puts it.
    fs::create_directories(dir / "usr/libexec/vedo");
    fs::copy_file(fs::path(VEDO_BINARY).parent_path() / "vedo-pdf",
                  dir / "usr/libexec/vedo/vedo-pdf");
    const std::string found = run();
    EXPECT_NE(found.find("status=0"), std::string::npos) << found;
    EXPECT_EQ(ReadBytes(dir / "work/a.pdf").rfind("%PDF-", 0), 0u);
    EXPECT_FALSE(fs::exists(dir / "wrong-helper-ran"));
    fs::remove_all(dir);
}

// Reading a form that takes long: the keys act meanwhile, F8 gives up on it at once and ends the
// helper, and nothing is printed.
TEST(FormAtPrintTime, F8StopsTheReadingOfAFormAndEndsTheHelper) {
    FormPrinting s;
    WriteBytes(s.dir / "printer.dat", "side1_form = Blank Form.pdf\n");
    const fs::path pidFile = s.dir / "helper.pid";
    WriteScript(s.dir / "slow-helper", "echo $$ > '" + pidFile.string() + "'; exec sleep 100");
    const EnvGuard helper(kHelperVariable, (s.dir / "slow-helper").string());
    // x is an ordinary key, read and dropped while the form is read; F8 after it.
    s.Type("P1Px").Ext(keys::F8);
    s.Run(Destination::To(Place::MainMenu));
    EXPECT_TRUE(s.AtPrintMenu());
    EXPECT_EQ(s.io.KeysLeft(), 0u);
    EXPECT_FALSE(fs::exists(s.dir / "out.pdf"));
    const std::string pid = ReadBytes(pidFile);
    ASSERT_FALSE(pid.empty()) << "the helper did not start";
    EXPECT_TRUE(ProcessGoneSoon(std::stoi(pid))) << "the helper is still running";
}

// The print menu's PDF names the report and the sides, and is dated as the report's file was
// when it was loaded (or SOURCE_DATE_EPOCH).
TEST(FormAtPrintTime, ThePdfNamesTheReportAndTheSidesAndIsDatedByTheReportsFile) {
    REQUIRE_POPPLER();
    for (const std::optional<std::string>& epoch :
         {std::optional<std::string>(), std::optional<std::string>("86400")}) {
        const EnvGuard date("SOURCE_DATE_EPOCH", epoch);
        Scenario s;
        WriteBytes(s.dir / "SMITH.RPT",
                   ReadBytes(fs::path(VEDO_SOURCE_DIR) / "tests/e2e/golden/acceptance.RPT"));
        const timespec times[2] = {{1600000000, 0}, {1600000000, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, (s.dir / "SMITH.RPT").c_str(), times, 0), 0);
        s.p.printerSink = MakePrinterSink("pdf:out.pdf", s.dir);
        s.Type("x").Type("L").Type("SMITH").Enter().Type("PBP");
        EXPECT_TRUE(s.Run());
        EXPECT_EQ(Info(s.dir / "out.pdf", "Title"), "SMITH.RPT, both sides");
        EXPECT_EQ(Info(s.dir / "out.pdf", "CreationDate"),
                  epoch ? "1970-01-02T00:00:00Z" : "2020-09-13T12:26:40Z");
    }
}

}  // namespace vedo::test
