// Screens D to H, the neighbourhood rating, the comment lines, the site data and the site
// improvements, on the headless backend: what each draws, what its keys store in the report,
// and where it leaves for.
#include <string>
#include <vector>

#include "app/frame.h"
#include "core/number_text.h"
#include "tests/support/harness.h"
#include "tests/support/screens.h"
#include "ui/boxes.h"

namespace vedo::test {

// ---------------------------------------------------------------------------------------------
// D: neighbourhood rating

TEST(SectionD, ShowsTheTwelveRatingsWithTheLegend) {
    // The labels stand in the order of the ratings, so label i - 1 belongs to
    // NeighborhoodRating[i] and is looked for in row i + 1, rows 2 to 13.
    const std::vector<std::string> labels = {"EMPLOYMENT STABILITY",
                                             "CONVENIENCE TO EMPLOYMENT",
                                             "CONVENIENCE TO SHOPPING",
                                             "CONVENIENCE TO SCHOOLS",
                                             "PUBLIC TRANSPORTATION",
                                             "RECREATIONAL FACILITIES",
                                             "UTILITIES",
                                             "COMPATIBILITY",
                                             "PROTECTION FROM DETRIMENTAL COND.",
                                             "POLICE AND FIRE",
                                             "APPEARANCE OF PROPERTIES",
                                             "APPEAL TO MARKET"};
    SectionScreen s;  // ratings as start-up leaves them: 2 (Average)
    ASSERT_TRUE(s.Open(4));
    for (int i = 1; i <= 12; ++i) {
        const std::string& label = labels[static_cast<std::size_t>(i - 1)];
        // Four columns for the rating come first, so the label begins in column 6. The blank
        // expected after it shows that nothing longer stands there.
        EXPECT_EQ(s.At(i + 1, 2, 4 + static_cast<int>(label.size()) + 1), " 2  " + label + " ")
            << i;
        EXPECT_EQ(s.Fg(i + 1, 6), 7);
    }
    // The legend is indented by two blanks, which is why its colour is read at column 3.
    EXPECT_EQ(s.Row(16).substr(0, 48), "  1=Good   2=Average   3=Fair   4=Poor   5=None ");
    EXPECT_EQ(s.Fg(16, 3), 14);
    EXPECT_EQ(static_cast<int>(s.p.ui.console.Char(2, 1)), 16);  // the pointer on the first item
    EXPECT_EQ(s.Fg(2, 1), 22);
}

// The keys are queued before Open, which then plays them. A digit from 1 to 5 stores the rating
// and moves on by itself, with no Enter. Enter and Down move on without changing it, and Up goes
// back one item.
TEST(SectionD, DigitsOneToFiveRateAndOtherKeysDoNothing) {
    SectionScreen s;
    Report& r = s.p.report;
    // This slot holds a value no key here can type, so a screen that ran past its twelfth item
    // would show up in the check below.
    r.NeighborhoodRating[13] = 7;                 // outside the screen's twelve
    s.Type("6x0!").Type("1");                     // item 1: only the 1 counts
    s.Enter();                                    // 2 keeps
    s.Ext(keys::Down);                            // 3 keeps
    s.Type("5");                                  // 4
    s.Ext(keys::Up);                              // from 5 back to 4
    // Item 4 was rated 5 a moment ago. Coming back with Up and typing 3 replaces that, so the 5
    // appears nowhere in the expected ratings.
    s.Type("3");                                  // 4 again
    // Left and Home must not move the item. If either did, the 4 would land somewhere other than
    // item 5.
    s.Ext(keys::Left).Ext(keys::Home).Type("4");  // 5
    // Item 5's digit has moved on to item 6, so six Enters keep items 6 to 11 and the last digit
    // falls on item 12, which ends the screen.
    s.Enters(6);
    s.Type("1");  // 12
    ASSERT_TRUE(s.Open(4));
    // Index 0 is only a filler that lets the indices match the item numbers; the loop starts at 1.
    // The 2s are start-up ratings that were passed over.
    const float after[13] = {0, 1, 2, 2, 3, 4, 2, 2, 2, 2, 2, 2, 1};
    for (std::size_t i = 1; i <= 12; ++i) EXPECT_EQ(r.NeighborhoodRating[i], after[i]) << i;
    EXPECT_EQ(r.NeighborhoodRating[13], 7);
    // Keys that do not count are dropped silently, without the refusal tone that the comment lines
    // give.
    EXPECT_EQ(s.io.Tones().size(), 0u);
    // Row 5 is item 4, so the list has been drawn again with the second rating typed there.
    EXPECT_EQ(s.At(5, 2, 3), " 3 ");
    EXPECT_EQ(s.Offer(), Offering('E'));
}

// ---------------------------------------------------------------------------------------------
// E and H: comment lines

struct CommentCase {
    // The section number is 5 for E and 8 for H. The two vectors run in parallel, and their size
    // is also the number of lines on the screen, so both need one entry per line.
    int section;
    char next;
    std::vector<int> rules;   // underscores under line i
    std::vector<int> widths;  // most characters of line i
};
const std::vector<CommentCase> kCommentScreens = {
    {5, 'F', {70, 78, 78, 78}, {69, 77, 77, 77}},
    {8, 'I', {30, 77, 77}, {30, 77, 77}},
};
// Returns the report's own array, not a copy, so tests can fill it before Open and read what the
// keys stored through the same reference. Any section other than 5 gives the site comments.
Texts<11>& CommentLines(Report& r, int section) {
    return section == 5 ? r.NeighborhoodComment : r.SiteComment;
}

TEST(SectionsEH, CommentLinesShowTheirRulesAndTakeTheirWidths) {
    for (const CommentCase& c : kCommentScreens) {
        SCOPED_TRACE(c.section);
        const std::size_t lines = c.rules.size();
        {
            // Drawing and typing each get a fresh screen, because the keys typed in the second
            // part would replace the long line that the first part is about.
            SectionScreen s;  // drawing: a line longer than its width is shown cut
            Texts<11>& text = CommentLines(s.p.report, c.section);
            text[1] = "FIRST";
            text[2] = std::string(100, 'L');
            ASSERT_TRUE(s.Open(c.section));
            for (std::size_t i = 1; i <= lines; ++i) {
                const int row = static_cast<int>(i) + 2;
                const int rule = c.rules[i - 1];
                const std::string shown =
                    text[i].substr(0, static_cast<std::size_t>(c.widths[i - 1]));
                EXPECT_EQ(s.At(row, 1, rule + 1),
                          shown + Under(rule - static_cast<int>(shown.size())) + " ")
                    << i;
                // The line stands in the white of its rule.
                if (!shown.empty()) {
                    EXPECT_EQ(s.Fg(row, 1), 7);
                }
                // When the text covers the whole rule, the last column holds a letter rather than
                // an underscore, so there is no fill colour to read.
                if (static_cast<int>(shown.size()) < rule) {
                    EXPECT_EQ(s.Fg(row, rule), 7);
                }
            }
            // The row straight below the last line must be empty, which proves that no further
            // line is drawn.
            EXPECT_EQ(s.Row(static_cast<int>(lines) + 3), std::string(80, ' '));
            // Only the picture is cut: the stored text still has all its 100 characters.
            EXPECT_EQ(text[2], std::string(100, 'L'));
        }
        {
            SectionScreen s;  // typing one character too many into every line
            for (std::size_t i = 1; i <= lines; ++i)
                s.Type(std::string(static_cast<std::size_t>(c.widths[i - 1]) + 1,
                                   'a' + static_cast<char>(i)))
                    .Enter();
            ASSERT_TRUE(s.Open(c.section));
            Texts<11>& text = CommentLines(s.p.report, c.section);
            for (std::size_t i = 1; i <= lines; ++i)
                EXPECT_EQ(text[i], std::string(static_cast<std::size_t>(c.widths[i - 1]),
                                               'a' + static_cast<char>(i)));
            // Each line has exactly one character too many, so there is one tone per line: four on
            // E and three on H.
            EXPECT_EQ(s.TonesOf(tone::Refused), static_cast<int>(lines));
            EXPECT_EQ(s.Offer(), Offering(c.next));
        }
    }
}

TEST(SectionsEH, EscOnTheThirdLineKeepsTheLinesBeforeItAsEdited) {
    for (const CommentCase& c : kCommentScreens) {
        SCOPED_TRACE(c.section);
        SectionScreen s;
        Texts<11>& text = CommentLines(s.p.report, c.section);
        // Slot 0 belongs to no line, and slot 4 is the line after the one left with Esc on E and
        // past the last line on H. Both are filled to show that they stay untouched.
        for (std::size_t i = 0; i <= 4; ++i) text[i] = "OLD" + std::to_string(i);
        s.Type("NEW, ONE: ").Enter();
        s.Enter();
        s.Type("NEW3").Esc();
        ASSERT_TRUE(s.Open(c.section));
        EXPECT_EQ(text[0], "OLD0");
        // In storage a comma becomes a semicolon and a colon becomes a bar; the blank typed at the
        // end is kept.
        EXPECT_EQ(text[1], "NEW; ONE| ");
        EXPECT_EQ(text[2], "OLD2");
        EXPECT_EQ(text[3], "OLD3");
        EXPECT_EQ(text[4], "OLD4");
        EXPECT_EQ(s.At(3, 1, 10), "NEW, ONE: ");  // typed over the old line
        EXPECT_EQ(s.Fg(3, 1), 11);
        // Counting from A, section 5 leads to F and section 8 to I, so Esc offers the same next
        // letter as finishing the screen.
        EXPECT_EQ(s.Offer(), Offering(static_cast<char>('A' + c.section)));
    }
}

// ---------------------------------------------------------------------------------------------
// F: site data

TEST(SectionF, ElevenLabelledFieldsWithTheirWidths) {
    // Each label is 17 characters including its bar, so the text begins in column 18. The width is
    // the most characters that can be typed.
    struct Field {
        std::string label;
        int width;
    };
    const std::vector<Field> fields = {
        {"DIMENSIONS      |", 42}, {"SITE AREA       |", 25}, {"CORNER          |", 10},
        {"ZONING CLASS    |", 19}, {"COMPLIANCE      |", 7},  {"HIGH/BEST USE   |", 10},
        {"ELECTRIC        |", 10}, {"GAS             |", 10}, {"WATER           |", 10},
        {"SAN. SEWER      |", 10}, {"STORM SEWER     |", 10}};
    SectionScreen s;
    Report& r = s.p.report;
    r.SiteText[1] = "60 X 120";
    r.SiteText[2] = "7200 SF";
    r.SiteText[6] = std::string(14, 'H');  // longer than its field
    ASSERT_TRUE(s.Open(6));
    for (std::size_t i = 1; i <= 11; ++i) {
        const Field& f = fields[i - 1];
        const int row = static_cast<int>(i) + 2;
        const std::string shown = r.SiteText[i].substr(0, static_cast<std::size_t>(f.width));
        // The fill runs one underscore past the width. For the dimensions, 8 characters of text
        // and 35 underscores make 43 columns for a width of 42, and a blank follows.
        EXPECT_EQ(s.At(row, 1, 17 + f.width + 2),
                  f.label + shown + Under(f.width + 1 - static_cast<int>(shown.size())) + " ")
            << i;
        EXPECT_EQ(s.Fg(row, 1), 7);
        if (!shown.empty()) {
            EXPECT_EQ(s.Fg(row, 18), 15);
        }
        // This is the extra underscore behind the field, which is there even when the text fills
        // the whole width, as in field 6.
        EXPECT_EQ(s.Fg(row, 17 + f.width + 1), 7);
    }
    EXPECT_EQ(s.p.ui.console.CursorRow(), 3);
    EXPECT_EQ(s.p.ui.console.CursorColumn(), 18);

    SectionScreen t;
    // The second screen starts from the same texts, including the 14 characters in field 6 that
    // are longer than its width of 10.
    t.p.report.SiteText = r.SiteText;
    t.Type("65 X 130").Enter();     // 1
    t.Enter();                      // 2 keeps
    t.Type("YES, INSIDE").Enter();  // 3: ten characters
    t.Type("R-1: SINGLE").Enter();  // 4
    t.Type("LEGAL NO").Enter();     // 5: seven characters
    t.Enter();                      // 6 keeps the long text
    t.Type("PUBLIC").Enter();       // 7
    t.Enters(4);
    ASSERT_TRUE(t.Open(6));
    const Report& after = t.p.report;
    EXPECT_EQ(after.SiteText[1], "65 X 130");
    EXPECT_EQ(after.SiteText[2], "7200 SF");
    EXPECT_EQ(after.SiteText[3], "YES; INSID");
    EXPECT_EQ(after.SiteText[4], "R-1| SINGLE");
    EXPECT_EQ(after.SiteText[5], "LEGAL N");
    EXPECT_EQ(after.SiteText[6], std::string(14, 'H'));
    EXPECT_EQ(after.SiteText[7], "PUBLIC");
    EXPECT_EQ(after.SiteText[8], "");
    // One tone each for the last letter of INSIDE and of NO. The zoning text has 11 characters in
    // a field of 19, so it is taken without one.
    EXPECT_EQ(t.TonesOf(tone::Refused), 2);
    EXPECT_EQ(t.Offer(), Offering('G'));
}

// ---------------------------------------------------------------------------------------------
// G: site improvements

TEST(SectionG, DrawsTheCodedListTheTypesAndTheFeatures) {
    SectionScreen s;
    Report& r = s.p.report;
    // Codes are set for items 1, 2 and 5 only; items 3 and 4 stay as start-up leaves them and are
    // drawn as 0.
    r.SiteImprovementCode[1] = 1, r.SiteImprovementCode[2] = 2, r.SiteImprovementCode[5] = 4;
    // SiteText is shared with screen F: slots 1 to 11 are F's fields, 12 to 16 the type texts of
    // items 1 to 5 here, and 17 to 26 the ten features.
    r.SiteText[12] = "ASPHALT";
    r.SiteText[13] = std::string(12, 'C');  // longer than the type's ten
    r.SiteText[17] = "LEVEL";
    r.SiteText[26] = "ZONE X";
    ASSERT_TRUE(s.Open(7));
    EXPECT_EQ(s.At(1, 1, 44), "G:   SITE IMPROVEMENTS                 TYPE ");
    EXPECT_EQ(s.Fg(1, 40), 15);
    const std::vector<std::string> labels = {"STREET", "CURB/GUTTER", "SIDEWALK", "STREET LIGHTS",
                                             "ALLEY"};
    const std::vector<std::string> codes = {" 1 ", " 2 ", " 0 ", " 0 ", " 4 "};
    const std::vector<std::string> types = {"ASPHALT___", "CCCCCCCCCC", "__________", "__________",
                                            "__________"};
    for (std::size_t i = 0; i < 5; ++i) {
        const int row = static_cast<int>(i) + 2;
        EXPECT_EQ(s.At(row, 2, 4 + static_cast<int>(labels[i].size()) + 1),
                  codes[i] + "|" + labels[i] + " ");
        EXPECT_EQ(s.At(row, 40, 11), types[i] + " ");
    }
    EXPECT_EQ(s.Fg(2, 40), 7);  // type texts and features in white, like their fills
    // ASPHALT covers columns 40 to 46, so column 47 is the first underscore of its fill.
    EXPECT_EQ(s.Fg(2, 47), 7);
    EXPECT_EQ(s.Fg(10, 25), 7);
    EXPECT_EQ(s.At(7, 1, 32), "1= Public  2= Private   3= None ");
    EXPECT_EQ(s.Fg(7, 1), 14);
    EXPECT_EQ(s.Row(8), std::string(79, '\xCD') + " ");
    const std::vector<std::string> features = {"TOPOGRAPHY",
                                               "SIZE",
                                               "SHAPE",
                                               "DRAINAGE",
                                               "VIEW",
                                               "LANDSCAPING",
                                               "DRIVEWAY",
                                               "APPARENT EASEMENTS",
                                               "FEMA FLOOD HAZARD AREA",
                                               "FEMA MAP ZONE"};
    for (std::size_t k = 17; k <= 26; ++k) {
        const std::string& label = features[k - 17];
        const std::string shown =
            r.SiteText[k] + Under(15 - static_cast<int>(r.SiteText[k].size()));
        // Feature k stands in row k - 7, so 17 is in row 10 and 26 in row 19. The label is padded
        // to 23 columns, the bar is in column 24 and the 15 columns of text start at 25.
        EXPECT_EQ(s.At(static_cast<int>(k) - 7, 1, 40),
                  label + std::string(23 - label.size(), ' ') + "|" + shown + " ")
            << k;
    }
    EXPECT_EQ(static_cast<int>(s.p.ui.console.Char(2, 1)), 16);
}

TEST(SectionG, CodesTypeTextsAndFeaturesAreCutAndReplaced) {
    SectionScreen s;
    Report& r = s.p.report;
    for (std::size_t i = 1; i <= 5; ++i) r.SiteImprovementCode[i] = 3;
    r.SiteText[13] = "CONCRETE";
    r.SiteText[18] = "TYPICAL";
    s.Ext(keys::Up);                              // item 1: Up is not accepted
    // The digit 4 is ignored here although "=" stores the code 4. An accepted code moves straight
    // on to the item's type text.
    s.Type("4!").Type("=");                       // only "=" counts: code 4
    s.Type("ABCDEFGHIJKLMNOPQRSTUVWXY").Enter();  // 25 characters: the first 10
    s.Type("2");                                  // item 2
    s.Type("a,b:c").Enter();
    s.Ext(keys::Up);                          // item 3 back to item 2's code
    s.Type("1");                              // item 2 again, then its type text
    s.Enter();                                // keeps "a;b|c"
    s.Enter().Enter();                        // item 3 keeps code and text
    s.Type("2").Type("X").Enter();            // item 4
    // On a code, Down keeps it and goes on to the type text just as Enter does; the Enter that
    // follows keeps that text.
    s.Ext(keys::Down).Enter();                // item 5
    s.Type("GENTLY ROLLING, SOUTH").Enter();  // 17: the first 15
    s.Enter();                                // 18 keeps
    s.Type("IRR:RECT").Enter();               // 19
    ASSERT_TRUE(s.Open(7));                   // the keys run out at 20
    EXPECT_EQ(r.SiteImprovementCode[1], 4);
    EXPECT_EQ(r.SiteImprovementCode[2], 1);
    EXPECT_EQ(r.SiteImprovementCode[3], 3);
    EXPECT_EQ(r.SiteImprovementCode[4], 2);
    EXPECT_EQ(r.SiteImprovementCode[5], 3);
    // The 15 surplus characters are dropped without a tone, unlike on screens E, F and H, as the
    // check for no tones below confirms.
    EXPECT_EQ(r.SiteText[12], "ABCDEFGHIJ");
    EXPECT_EQ(r.SiteText[13], "a;b|c");
    EXPECT_EQ(r.SiteText[14], "");
    EXPECT_EQ(r.SiteText[15], "X");
    // The comma is the fifteenth character, so it is the last one kept and is stored as a
    // semicolon.
    EXPECT_EQ(r.SiteText[17], "GENTLY ROLLING;");
    EXPECT_EQ(r.SiteText[18], "TYPICAL");
    EXPECT_EQ(r.SiteText[19], "IRR|RECT");
    // The list shows the codes; each field shows what was kept, and nothing typed beyond it.
    EXPECT_EQ(s.At(2, 2, 3), " 4 ");
    EXPECT_EQ(s.At(3, 2, 3), " 1 ");
    // The 41 columns reach the right edge of the screen, so this also shows that the 15 surplus
    // letters were wiped from it.
    EXPECT_EQ(s.At(2, 40, 41), "ABCDEFGHIJ" + std::string(31, ' '));
    EXPECT_EQ(s.At(3, 40, 11), "a;b|c_____ ");
    EXPECT_EQ(s.At(5, 40, 11), "X_________ ");
    EXPECT_EQ(s.At(10, 25, 16), "GENTLY ROLLING; ");
    EXPECT_EQ(s.At(11, 25, 15), "TYPICAL________");
    EXPECT_EQ(s.Fg(10, 25), 7);
    EXPECT_EQ(s.io.Tones().size(), 0u);
    // Feature 20 is in row 13, and its entry waits at the first column of the text in the colour
    // used for typing.
    EXPECT_EQ(s.p.ui.console.CursorRow(), 13);
    EXPECT_EQ(s.p.ui.console.CursorColumn(), 25);
    EXPECT_EQ(s.p.ui.console.Foreground(), 11);
}

TEST(SectionG, EmptyEntriesKeepEverythingAndTheScreenEndsAtH) {
    SectionScreen s;
    Report& r = s.p.report;
    // The codes become 1, 2, 3, 0 and 1, so an item with no code yet is passed with Enter as well
    // and must stay 0.
    for (std::size_t i = 1; i <= 5; ++i) r.SiteImprovementCode[i] = static_cast<float>(i % 4);
    for (std::size_t k = 12; k <= 26; ++k) r.SiteText[k] = "T" + std::to_string(k);
    const Report before = r;
    // Two Enters for each of the five coded items, code and type text, and one for each of the ten
    // features. One fewer would leave the screen waiting at the last feature.
    s.Enters(2 * 5 + 10);
    ASSERT_TRUE(s.Open(7));
    for (std::size_t i = 1; i <= 5; ++i)
        EXPECT_EQ(r.SiteImprovementCode[i], before.SiteImprovementCode[i]);
    // The whole array is compared, so screen F's slots are covered too.
    EXPECT_EQ(r.SiteText, before.SiteText);
    EXPECT_EQ(s.Offer(), Offering('H'));
}

TEST(SectionG, EscInThePickerLeavesKeepingWhatWasAccepted) {
    SectionScreen s;
    Report& r = s.p.report;
    r.SiteImprovementCode[3] = 3;
    r.SiteText[14] = "OLD";
    s.Type("1").Type("PAVED").Enter();
    // After Esc the entry is still open, so Q becomes item 2's type text. On the comment screens
    // Esc in a line leaves the screen instead.
    s.Type("2").Type("XYZ").Esc().Type("Q").Enter();  // in a line entry Esc clears the line
    s.Esc();                                          // at item 3's code
    ASSERT_TRUE(s.Open(7));
    EXPECT_EQ(r.SiteImprovementCode[1], 1);
    EXPECT_EQ(r.SiteText[12], "PAVED");
    EXPECT_EQ(r.SiteImprovementCode[2], 2);
    EXPECT_EQ(r.SiteText[13], "Q");
    EXPECT_EQ(r.SiteImprovementCode[3], 3);
    EXPECT_EQ(r.SiteText[14], "OLD");
    EXPECT_EQ(s.Offer(), Offering('H'));
}

}  // namespace vedo::test
