// The report file's text: the writer against a golden file, the reader's item rules, round trips
// of many reports, and the mending of texts that would break the format.
#include "report/report_format.h"

#include <cfloat>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "console/failure.h"
#include "core/number_text.h"
#include "tests/support/harness.h"
#include "tests/support/report_samples.h"

namespace vedo::test {

namespace {

std::vector<std::string> SplitCrLf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = text.find("\r\n", pos);
        if (end == std::string::npos) {
            lines.push_back(text.substr(pos));
            break;
        }
        lines.push_back(text.substr(pos, end - pos));
        pos = end + 2;
    }
    return lines;
}

// Which block a line (1..218) belongs to, for the messages.
std::string BlockOf(int line) {
    static const int ends[] = {18, 32, 41, 89, 98, 103, 113, 139, 217, 218};
    for (int b = 0; b < 10; ++b)
        if (line <= ends[b])
            return "block " + std::to_string(b + 1) + ", line " + std::to_string(line);
    return "beyond the file";
}

const std::filesystem::path kGolden =
    std::filesystem::path(VEDO_SOURCE_DIR) / "tests" / "golden" / "report_full.rpt";

}  // namespace

TEST(ReportWriter, FullReportMatchesTheGoldenFileLineByLine) {
    const std::string written = WriteReportText(FullReport());
    if (std::getenv("VEDO_UPDATE_GOLDEN")) WriteBytes(kGolden, written);
    const std::string golden = ReadBytes(kGolden);
    ASSERT_FALSE(golden.empty()) << kGolden;
    const std::vector<std::string> want = SplitCrLf(golden), got = SplitCrLf(written);
    ASSERT_EQ(want.size(), 218u);
    ASSERT_EQ(got.size(), 218u);
    for (std::size_t i = 0; i < want.size(); ++i)
        EXPECT_EQ(got[i], want[i]) << BlockOf(static_cast<int>(i) + 1);
    EXPECT_EQ(written, golden) << "line ends";
}

TEST(ReportWriter, ShapeOfTheFile) {
    Report r = FullReport();
    const std::string text = WriteReportText(r);
    // Every line ends in CR LF; no other CR or LF.
    std::size_t crlf = 0, cr = 0, lf = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "\r\n") == 0) ++crlf;
        cr += text[i] == '\r';
        lf += text[i] == '\n';
    }
    EXPECT_EQ(crlf, 218u);
    EXPECT_EQ(cr, 218u);
    EXPECT_EQ(lf, 218u);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    const std::vector<std::string> lines = SplitCrLf(text);
    EXPECT_EQ(lines.front().substr(0, 7), "Text 1,");          // bare SubjectText(1)
    EXPECT_EQ(lines.front().substr(7, 12), "\"Quoted, 19\"");  // quoted NeighborhoodText(1)
    EXPECT_EQ(lines.back().front(), '"');
    // An empty report writes every block all the same.
    EXPECT_EQ(SplitCrLf(WriteReportText(Report{})).size(), 218u);
    EXPECT_EQ(SplitCrLf(WriteReportText(Report{}))[0], ",\"\" 0  0 ");
}

TEST(ReportWriter, BlockTenZonesStartEveryFourteenColumns) {
    struct Case {
        std::string date, value;
        float first;
        std::string line;  // the start of block 10
    };
    const std::vector<Case> cases = {
        // 4 + 3 characters: seven blanks take the next number to column 15.
        {"", "", 0, "\"\"\"\" 0 " + std::string(7, ' ') + " 0 " + std::string(11, ' ') + " 0 "},
        // A first number that ends exactly at column 14: the zone after it begins at column 29.
        {"a", "", 1234567,
         "\"a\"\"\" 1234567 " + std::string(14, ' ') + " 0 " + std::string(11, ' ')},
        // Past the first zone already: the next zone boundary after the text.
        {"12/21/2026", " 245000", -5,
         "\"12/21/2026\"\" 245000\"-5 " + std::string(4, ' ') + " 0 " + std::string(11, ' ')},
    };
    for (const Case& c : cases) {
        Report r;
        r.AppraisalDate = c.date;
        r.EstimatedValueText = c.value;
        r.IndicatedMarketValue = c.first;
        const std::string last = SplitCrLf(WriteReportText(r)).back();
        EXPECT_EQ(last.substr(0, c.line.size()), c.line) << c.date;
        // The seventh number (CarCount) always starts at a zone boundary.
        std::size_t pos = last.find(" 0 ,");
        ASSERT_NE(pos, std::string::npos);
        EXPECT_EQ(pos % 14, 0u) << last;
    }
}

TEST(ReportReader, ItemRules) {
    struct Case {
        const char* line;
        const char* kinds;  // t text, n number
        std::vector<std::string> items;
    };
    const std::vector<Case> cases = {
        {"   leading blanks dropped,next", "tt", {"leading blanks dropped", "next"}},
        {"trailing blanks kept  ,x", "tt", {"trailing blanks kept  ", "x"}},
        {"\"  quoted, with: all\"  ,after", "tt", {"  quoted, with: all", "after"}},
        {"\"a\"\"b\" 12  -3.5 ", "ttnn", {"a", "b", "12", "-3.5"}},
        {",,", "ttt", {"", "", ""}},
        {"", "tn", {"", "0"}},
        {" 7 ,text", "nt", {"7", "text"}},
        {"1.5E+07 2", "nn", {"1.5E+07", "2"}},
        {"abc,12abc", "nn", {"0", "12"}},
        {"\"no closing quote, here", "tt", {"no closing quote, here", ""}},
        {"1E+39 -1E+39", "nn", {"3.402823E+38", "-3.402823E+38"}},
    };
    for (const Case& c : cases) {
        ItemReader in(c.line);
        for (std::size_t i = 0; c.kinds[i]; ++i) {
            const std::string got = c.kinds[i] == 't' ? in.Text() : NumberDigits(in.Number());
            EXPECT_EQ(got, c.items[i]) << '"' << c.line << "\" item " << i;
        }
    }
}

TEST(ReportReader, ItemsAcrossLinesForTheDefinitionsFile) {
    ItemReader in("one,\"two, quoted\"\r\n  three\n\"four\"\r\n\r\nsix,\"seven\",eight");
    const std::vector<std::string> want = {"one", "two, quoted", "three", "four",
                                           "",    "six",         "seven", "eight"};
    for (const std::string& w : want) {
        ASSERT_FALSE(in.AtEnd());
        EXPECT_EQ(in.Text(), w);
    }
    EXPECT_TRUE(in.AtEnd());
}

TEST(ReportReader, LfOnlyLinesAndAnEndMarkReadTheSame) {
    const Report full = FullReport();
    const std::string crlf = WriteReportText(full);
    std::string lf;
    for (char c : crlf)
        if (c != '\r') lf += c;
    Report a, b, c;
    ReadReportText(crlf, a);
    ReadReportText(lf, b);
    ReadReportText(crlf + "\x1a", c);  // a DOS end-of-file mark after the last line
    EXPECT_EQ(a.SiteText[26], full.SiteText[26]);
    EXPECT_EQ(a.FhaVaExplanation2, full.FhaVaExplanation2);
    EXPECT_TRUE(b == a);
    EXPECT_TRUE(c == a);
    // Lines after the 218th are not read.
    Report d;
    ReadReportText(crlf + "extra,line\r\n", d);
    EXPECT_TRUE(d == a);
}

TEST(ReportReader, BlockEightCostCommentWinsOverBlockTwo) {
    Report r;
    r.CostComment[3] = "block eight";
    std::string text = WriteReportText(r);
    // Put another text into block 2's copy (line 18 + 3).
    std::vector<std::string> lines = SplitCrLf(text);
    ASSERT_EQ(lines[20].substr(0, 11), "block eight");
    lines[20] = "block two" + lines[20].substr(11);
    std::string edited;
    for (const std::string& l : lines) edited += l + "\r\n";
    Report back;
    ReadReportText(edited, back);
    EXPECT_EQ(back.CostComment[3], "block eight");
}

TEST(ReportReader, AForeignLineWithAnExtraItemShiftsNothingElse) {
    // Another copy of the program may have written a comma into a bare text: the line still
    // gives its own items, and every later line keeps its place.
    Report r;
    r.SiteText[1] = "first";
    r.SiteText[2] = "second";
    std::vector<std::string> lines = SplitCrLf(WriteReportText(r));
    ASSERT_EQ(lines[113], ",,first");
    lines[113] = ",,Level, corner lot";
    std::string foreign;
    for (const std::string& l : lines) foreign += l + "\r\n";
    Report back;
    ReadReportText(foreign, back);
    EXPECT_EQ(back.SiteText[1], "Level");
    EXPECT_EQ(back.SiteText[2], "second");
    EXPECT_EQ(back.CostComment[2], "");
}

TEST(ReportReader, NothingIsClearedFirstAndElementsOutsideTheFileKeepTheirValues) {
    std::mt19937 rng(7);
    Report memory;
    FillEverything(memory, rng);
    Report expected = memory;
    ForEachFileText(expected, [&](std::string& s, bool quoted) { s = SafeText(rng, quoted); });
    ForEachFileNumber(expected, [&](float& v) { v = SafeNumber(rng); });
    ReadReportText(WriteReportText(expected), memory);
    EXPECT_TRUE(memory == expected);
    // The elements no screen shows, and those beyond the file's ranges.
    EXPECT_EQ(memory.GeneralComment[20], expected.GeneralComment[20]);
    EXPECT_EQ(memory.SubjectText[0], expected.SubjectText[0]);
    EXPECT_EQ(memory.CompNetAdjustment[7], expected.CompNetAdjustment[7]);
}

TEST(ReportReader, AFileThatEndsEarlyKeepsWhatWasReadAndThrowsInputPastEnd) {
    const Report full = FullReport();
    const std::vector<std::string> lines = SplitCrLf(WriteReportText(full));
    for (int keep : {0, 1, 17, 120, 217}) {
        std::string cut;
        for (int i = 0; i < keep; ++i) cut += lines[static_cast<std::size_t>(i)] + "\r\n";
        Report r;
        r.SiteText[26] = "before";
        try {
            ReadReportText(cut, r);
            ADD_FAILURE() << keep << " lines read as a whole file";
        } catch (const PlatformError& e) {
            EXPECT_EQ(e.code, failure::InputPastEnd);
        }
        if (keep >= 1) {
            EXPECT_EQ(r.SubjectText[1], full.SubjectText[1]) << keep;
        }
        if (keep == 120) {  // in block 8: its first lines are in, the rest is not
            EXPECT_EQ(r.SiteText[1], full.SiteText[1]);
            EXPECT_EQ(r.SiteText[26], "before");
        }
    }
}

TEST(ReportRoundTrip, ManyReportsComeBackElementForElementAndByteForByte) {
    std::mt19937 rng(20261221);
    for (int n = 0; n < 300; ++n) {
        Report original;
        FillEverything(original, rng);
        Report memory = original;  // the same elements outside the file
        ForEachFileText(original, [&](std::string& s, bool quoted) { s = SafeText(rng, quoted); });
        ForEachFileNumber(original, [&](float& v) { v = SafeNumber(rng); });
        const std::string first = WriteReportText(original);
        ReadReportText(first, memory);
        ASSERT_TRUE(memory == original) << "report " << n;
        ASSERT_EQ(WriteReportText(memory), first) << "report " << n;
    }
}

TEST(ReportRoundTrip, TextsThatWouldBreakTheFormatAreMendedAndNoItemShifts) {
    std::mt19937 rng(99);
    for (int n = 0; n < 300; ++n) {
        Report original;
        ForEachFileText(original, [&](std::string& s, bool) { s = HostileText(rng); });
        ForEachFileNumber(original, [&](float& v) { v = SafeNumber(rng); });
        // What each text must read back as: mended, and a bare text without its leading blanks.
        Report expected = original;
        ForEachFileText(expected, [](std::string& s, bool quoted) {
            s = quoted ? TextForQuotedItem(s) : TextForBareItem(s);
            if (!quoted)
                s.erase(0, s.find_first_not_of(' ') == std::string::npos
                               ? s.size()
                               : s.find_first_not_of(' '));
        });
        const std::string first = WriteReportText(original);
        ASSERT_EQ(SplitCrLf(first).size(), 218u);
        Report back;
        ReadReportText(first, back);
        ASSERT_TRUE(back == expected) << "report " << n;
        // What came back is now plain: it goes round again unchanged.
        Report again;
        ReadReportText(WriteReportText(back), again);
        ASSERT_TRUE(again == back) << "report " << n;
    }
}

TEST(ReportRoundTrip, TheMendingOfEachKindOfText) {
    EXPECT_EQ(TextForBareItem("Smith, John"), "Smith; John");
    EXPECT_EQ(TextForBareItem("\"Quoted\" at the front"), "'Quoted\" at the front");
    EXPECT_EQ(TextForBareItem("  \"after blanks"), "  'after blanks");
    EXPECT_EQ(TextForBareItem("a: b"), "a: b");
    EXPECT_EQ(TextForBareItem("cut\r\nhere\x1a"), "cut  here ");
    EXPECT_EQ(TextForQuotedItem("say \"yes\", then"), "say 'yes', then");
    Report r;
    r.SiteText[3] = "Corner, \"lot\"";
    r.SiteComment[1] = "the \"view\", west";
    r.EstimatedValueText = " 245000";
    r.SubjectText[1] = "   blanks in front";
    Report back;
    ReadReportText(WriteReportText(r), back);
    EXPECT_EQ(back.SiteText[3], "Corner; \"lot\"");
    EXPECT_EQ(back.SiteComment[1], "the 'view', west");
    EXPECT_EQ(back.EstimatedValueText, " 245000");  // quoted: its blank stays
    EXPECT_EQ(back.SubjectText[1], "blanks in front");
    EXPECT_EQ(back.SiteText[4], "");  // the next item is still in its place
}

TEST(ReportRoundTrip, NumbersBeyondSevenDigitsReadBackAsTheirWrittenText) {
    for (float v :
         {12345678.0f, -98765432.0f, 1.5e-9f, 3.0e38f, 0.1f, 1234567.8f, FLT_MAX, -0.000123f}) {
        Report r;
        r.CostFigure[9] = v;
        const std::string text = WriteReportText(r);
        Report back;
        ReadReportText(text, back);
        EXPECT_EQ(NumberText(back.CostFigure[9]), NumberText(v)) << v;
        EXPECT_EQ(WriteReportText(back), text) << v;
    }
}

// Beyond single precision a number reads as the largest single value of its sign, however far
// beyond, past double precision too (where it once read as the PC's overflow, 1.7E+38), in an
// item and in the text a figure is derived from.
TEST(ReportReader, NumbersBeyondSinglePrecisionReadAsTheLargestOfTheirSign) {
    const struct {
        const char* text;
        float value;
    } cases[] = {
        {"3.4E+38", 3.4e38f}, {"3.5E+38", FLT_MAX},  {"1E+308", FLT_MAX},   {"1E+309", FLT_MAX},
        {"1D+400", FLT_MAX},  {"-1E+308", -FLT_MAX}, {"-1E+309", -FLT_MAX}, {"1e99999", FLT_MAX},
        {"-2E+38", -2e38f},   {"1E-50", 0.0f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ItemReader(c.text).Number(), c.value) << c.text;
        EXPECT_EQ(FileNumberValue(c.text), c.value) << c.text;
        Report r;
        r.CompMarketText[14][1] = c.text;
        RecomputeAfterLoad(r, "");
        EXPECT_EQ(r.CompFigure[1], c.value) << c.text;
    }
    const std::string huge(400, '9');  // a whole number past double precision
    EXPECT_EQ(ItemReader(huge).Number(), FLT_MAX);
    EXPECT_EQ(ItemReader("-" + huge).Number(), -FLT_MAX);
}

TEST(ReportRecompute, CompFigureFromRowFourteenAndTheBarsOfRowsFourAndFive) {
    Report r;
    r.CompFigure = {9, 9, 9, 9, 9};
    r.SubjectMarketColumn[14] = "  1850 sf";
    r.CompMarketText[14][1] = "1720";
    r.CompMarketText[14][2] = "about 2000";
    r.CompMarketText[14][3] = "-12.5";
    r.SubjectMarketColumn[4] = "XXXXXXXX";
    RecomputeAfterLoad(r, "||||||||||");
    EXPECT_EQ(r.CompFigure[0], 1850.0f);
    EXPECT_EQ(r.CompFigure[1], 1720.0f);
    EXPECT_EQ(r.CompFigure[2], 0.0f);
    EXPECT_EQ(r.CompFigure[3], -12.5f);
    EXPECT_EQ(r.CompFigure[4], 9.0f);  // kept as read
    EXPECT_EQ(r.SubjectMarketColumn[4], "||||||||||");
    EXPECT_EQ(r.SubjectMarketColumn[5], "||||||||||");
}

TEST(InstalledData, DefaultReportIsOurWritersFreshReport) {
    Report fresh;
    for (int i = 1; i <= 12; ++i) fresh.NeighborhoodRating[static_cast<std::size_t>(i)] = 2;
    fresh.SubjectMarketColumn[4] = fresh.SubjectMarketColumn[5] = std::string(10, '|');
    const std::string installed =
        ReadBytes(std::filesystem::path(VEDO_SOURCE_DIR) / "data" / "DEFAULT.RPT");
    EXPECT_EQ(installed, WriteReportText(fresh));
    Report back;
    ReadReportText(installed, back);
    EXPECT_EQ(back.PropertyRightsCode, 0.0f);
}

}  // namespace vedo::test
