// Screens K to P, interior finish, heating and cooling, the coded lists and the property rating,
// on the headless backend, entered directly as the section selector leaves them.
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "app/frame.h"
#include "tests/support/harness.h"
#include "tests/support/screens.h"
#include "ui/boxes.h"

namespace vedo::test {

namespace {

// ---- Screens K and L ------------------------------------------------------------------------

TEST(SectionKFinish, DrawsLabelsValuesAndFillToColumn25) {
    // No keys are queued, so the run stops at the screen's first wait and the checks see the page
    // as it was first drawn.
    Scenario s;
    s.p.report.InteriorFinish[1] = "CARPET";
    // Ten characters fill the field exactly. Row 11 must still show one "_" behind them in column
    // 25, so the fill is one column wider than the text may be.
    s.p.report.InteriorFinish[9] = "0123456789";
    ASSERT_TRUE(RunScreen(s, 'K'));
    EXPECT_EQ(s.At(1, 1, 19), "K:  INTERIOR FINISH");
    EXPECT_EQ(s.Fg(1, 1), 15);
    // The label and its bar take columns 1 to 14, text and fill share the eleven columns 15 to 25,
    // and a blank closes the field. CARPET is six letters, which leaves five "_".
    EXPECT_EQ(s.At(3, 1, 26), "FLOORS       |CARPET_____ ");
    EXPECT_EQ(s.Fg(3, 1), 7);
    EXPECT_EQ(s.Fg(3, 15), 15);
    // CARPET ends in column 20, so column 21 is the first fill character and has the label's
    // colour 7, not the value's 15.
    EXPECT_EQ(s.Fg(3, 21), 7);
    EXPECT_EQ(s.At(4, 1, 26), "WALLS        |___________ ");
    EXPECT_EQ(s.At(7, 1, 14), "BATH WAINSCOT|");
    EXPECT_EQ(s.At(11, 1, 26), "FIREPLACE    |0123456789_ ");
    // The editor waits on FLOORS, typing from column 15.
    EXPECT_EQ(s.p.ui.console.CursorRow(), 3);
    EXPECT_EQ(s.p.ui.console.CursorColumn(), 15);
}

// A lone "." asks for an empty field, but it is stored as typed and turned into an empty text only
// once the ninth field has been passed. Leaving earlier with Esc keeps the "." in the report.
TEST(SectionKFinish, DotEmptiesOnlyWhenTheScreenIsCompleted) {
    struct Case {
        const char* name;
        bool completed;
        std::string walls;
    };
    for (const Case& c :
         {Case{"all nine passed", true, ""}, Case{"Esc on a later field", false, "."}}) {
        Scenario t;
        t.p.report.InteriorFinish[2] = "PLASTER";
        t.p.report.InteriorFinish[5] = "TILE";
        // Enter keeps field 1, then "." goes into field 2 and OAK into field 3, so both cases go
        // on from field 4.
        t.Enter().Type(".").Enter().Type("OAK").Enter();
        if (c.completed) {
            for (int i = 4; i <= 9; ++i) t.Enter();
        } else {
            // Enter passes field 4 and Esc leaves from field 5, whose TILE must survive.
            t.Enter().Esc();
        }
        ASSERT_TRUE(RunScreen(t, 'K')) << c.name;
        EXPECT_EQ(t.p.report.InteriorFinish[2], c.walls) << c.name;
        EXPECT_EQ(t.p.report.InteriorFinish[3], "OAK") << c.name;
        EXPECT_EQ(t.p.report.InteriorFinish[5], "TILE") << c.name;
        ExpectSelectorOffers(t, 'L');
    }
}

TEST(SectionKFinish, EnterKeepsAndTheEleventhCharacterIsRefused) {
    Scenario s;
    // A different text in each field makes a value that lands one field too far show up in the
    // checks below.
    for (int i = 1; i <= 9; ++i)
        s.p.report.InteriorFinish[static_cast<std::size_t>(i)] = "V" + std::to_string(i);
    // The field is full after J, so both K and the comma are refused, one tone for each. The comma
    // counts too: a full field takes no further character, whatever it is.
    s.Type("ABCDEFGHIJK,").Enter();
    for (int i = 2; i <= 9; ++i) s.Enter();
    ASSERT_TRUE(RunScreen(s, 'K'));
    EXPECT_EQ(s.p.report.InteriorFinish[1], "ABCDEFGHIJ");
    EXPECT_EQ(s.TonesOf(tone::Refused), 2);
    for (int i = 2; i <= 9; ++i)
        EXPECT_EQ(s.p.report.InteriorFinish[static_cast<std::size_t>(i)], "V" + std::to_string(i));
}

// Elements 1 to 4 sit on rows 3 to 6 and elements 6 to 9 on rows 8 to 11. Row 7 belongs to element
// 5, which is neither shown nor edited: the subheading stands there whatever the element holds.
TEST(SectionLHeating, SkipsElement5UnderTheCoolingSubheading) {
    for (const std::string five : {"", ".", "KEEP"}) {
        Scenario t;
        Report& r = t.p.report;
        r.HeatingCooling[5] = five;
        r.HeatingCooling[6] = "CENT";
        // Two typed entries and two bare Enters pass elements 1 to 4. The script ends there, with
        // the editor waiting on the field after the subheading.
        t.Type("FA").Enter().Type("GAS").Enter().Enter().Enter();
        ASSERT_TRUE(RunScreen(t, 'L'));
        EXPECT_EQ(t.At(1, 1, 11), "L:  HEATING");
        EXPECT_EQ(t.At(6, 1, 17), "ADEQUACY |______ ");
        EXPECT_EQ(t.At(7, 1, 12), "    COOLING ");
        EXPECT_EQ(t.Fg(7, 5), 15);
        EXPECT_EQ(t.At(8, 1, 17), "CENTRAL  |CENT__ ");
        EXPECT_EQ(t.At(11, 1, 10), "ADEQUACY |");
        // After ADEQUACY the editor waits on CENTRAL, row 8, column 11.
        EXPECT_EQ(t.p.ui.console.CursorRow(), 8);
        EXPECT_EQ(t.p.ui.console.CursorColumn(), 11);
        EXPECT_EQ(r.HeatingCooling[1], "FA");
        EXPECT_EQ(r.HeatingCooling[2], "GAS");
    }
    for (const std::string five : {"", ".", "KEEP"}) {
        Scenario t;
        Report& r = t.p.report;
        r.HeatingCooling[5] = five;
        r.HeatingCooling[7] = "FAN";
        // Eight entries complete the nine elements, because the editor goes from 4 straight to 6.
        // The dots fall on 6 and 7, and the sixth letter of ABCDEF is refused by the
        // five-character field 8.
        t.Enter()
            .Enter()
            .Enter()
            .Enter()
            .Type(".")
            .Enter()
            .Type(".")
            .Enter()
            .Type("ABCDEF")
            .Enter()
            .Enter();
        ASSERT_TRUE(RunScreen(t, 'L'));
        // Completing the screen empties the dots in 6 and 7 but must pass over element 5, so even
        // a "." stored there stays as it was.
        EXPECT_EQ(r.HeatingCooling[5], five);
        EXPECT_EQ(r.HeatingCooling[6], "");
        EXPECT_EQ(r.HeatingCooling[7], "");
        EXPECT_EQ(r.HeatingCooling[8], "ABCDE");
        EXPECT_EQ(t.TonesOf(tone::Refused), 1);
        ExpectSelectorOffers(t, 'M');
    }
}

// ---- Screens M, N and O ----------------------------------------------------------------------

TEST(SectionsMNOCodes, DrawTheirListsWithTheLegend) {
    struct Case {
        char letter;
        std::string title;
        int items;
        std::string first, last;
    };
    for (const Case& c : {Case{'M', "M:  KITCHEN EQUIPMENT ", 9, "REFRIGERATOR", "INTERCOM"},
                          Case{'N', "N:  ATTIC", 7, "NONE", "FINISHED"},
                          Case{'O', "O:  CARPORT DATA", 12, "GARAGE", "BASEMENT ENTRY"}}) {
        Scenario t;
        ASSERT_TRUE(RunScreen(t, c.letter));
        // The extra blank behind the title proves that nothing follows it directly.
        EXPECT_EQ(t.At(1, 1, static_cast<int>(c.title.size()) + 1), c.title + " ") << c.letter;
        EXPECT_EQ(t.At(2, 2, 4 + static_cast<int>(c.first.size())), " 0 |" + c.first) << c.letter;
        // Item i stands on row i + 1 with its label from column 6. For the seven items of N, the
        // last label is on row 8 and row 9 must hold no further code.
        EXPECT_EQ(t.At(c.items + 1, 6, static_cast<int>(c.last.size())), c.last) << c.letter;
        EXPECT_EQ(t.At(c.items + 2, 2, 4), "    ") << c.letter;
        for (int row = 2; row <= c.items + 1; ++row) EXPECT_EQ(t.At(row, 30, 11), "1=Yes  2=No");
        // The blinking pointer on the first item.
        EXPECT_EQ(t.At(2, 1, 1), "\x10");
        EXPECT_EQ(t.Fg(2, 1), 22);
    }
}

TEST(SectionsMNOCodes, KeysRecordYesNoAndEnterOrDownKeep) {
    Scenario s;
    Report& r = s.p.report;
    r.KitchenCode[2] = 1;
    r.KitchenCode[3] = 2;
    r.KitchenCode[4] = 1;
    // 1 = Yes; Enter keeps 1; Down keeps 2; 2 = No over 1; "=" is code 3; 3, 9 and x are ignored
    // on item 6, which Enter then keeps at 0; Up goes back to item 6 and 2 answers it.
    s.Type("1").Enter().Ext(keys::Down).Type("2=").Type("39x").Enter().Ext(keys::Up).Type("2");
    // The 2 answers item 6 and moves on to item 7 without Enter, so three Enters pass items 7 to 9
    // and finish the screen.
    s.Enter().Enter().Enter();
    ASSERT_TRUE(RunScreen(s, 'M'));
    // The codes count from 1, so the first entry is a filler that the loop never compares.
    const float want[] = {0, 1, 1, 2, 2, 3, 2, 0, 0, 0};
    for (int i = 1; i <= 9; ++i)
        EXPECT_EQ(r.KitchenCode[static_cast<std::size_t>(i)], want[i]) << i;
    ExpectSelectorOffers(s, 'N');

    Scenario t;
    t.p.report.AtticCode[8] = 1;  // beyond the seven items
    // Seven digits finish the list without any Enter, since a valid digit both answers its item
    // and moves on. Element 8 must keep its 1.
    t.Type("1212121");
    ASSERT_TRUE(RunScreen(t, 'N'));
    const float attic[] = {0, 1, 2, 1, 2, 1, 2, 1, 1};
    for (int i = 1; i <= 8; ++i)
        EXPECT_EQ(t.p.report.AtticCode[static_cast<std::size_t>(i)], attic[i]) << i;
    ExpectSelectorOffers(t, 'O');
}

// Codes are stored as they are typed, so Esc on item 3 takes back neither of the two 2s and leaves
// the old 1 of item 3. The selector still offers the next screen.
TEST(SectionsMNOCodes, EscKeepsTheCodesChosenBefore) {
    Scenario s;
    s.p.report.AtticCode[3] = 1;
    s.Type("22").Esc();
    ASSERT_TRUE(RunScreen(s, 'N'));
    EXPECT_EQ(s.p.report.AtticCode[1], 2);
    EXPECT_EQ(s.p.report.AtticCode[2], 2);
    EXPECT_EQ(s.p.report.AtticCode[3], 1);
    ExpectSelectorOffers(s, 'O');
}

TEST(SectionOCars, CarCountAndCondition) {
    struct Case {
        const char* name;
        std::string count;  // typed at the car entry
        float want;
    };
    // The count is the number at the start of the typed text: "2 cars" gives 2, and "two" has none
    // and gives 0. Nothing typed, or blanks alone, is not an answer and keeps the old 5.
    const Case cases[] = {
        {"a number", "3", 3},           {"a word", "two", 0},
        {"empty keeps", "", 5},         {"a number with a word", "2 cars", 2},
        {"blanks only keep", "   ", 5},
    };
    for (const Case& c : cases) {
        Scenario t;
        Report& r = t.p.report;
        r.CarCount = 5;
        r.CarStorageCondition = "GOOD";
        // Twelve digits answer the twelve items and lead to the car count. The script then ends at
        // the condition, by which time the count is already stored.
        t.Type("121212121212").Type(c.count).Enter();
        ASSERT_TRUE(RunScreen(t, 'O')) << c.name;
        EXPECT_EQ(r.CarCount, c.want) << c.name;
        EXPECT_EQ(r.CarStorageCode[12], 2) << c.name;
    }
}

TEST(SectionOCars, EntriesSitBehindTheirTexts) {
    Scenario s;
    s.p.report.CarStorageCondition = "GOOD";
    s.Type(std::string(12, '1'));
    ASSERT_TRUE(RunScreen(s, 'O'));
    // Sixteen columns of label, three for the number with a blank on either side and two for "? "
    // make 21, so typing starts in column 22.
    EXPECT_EQ(s.At(15, 1, 21), std::string("No. Cars        ") + " 0 " + "? ");
    EXPECT_EQ(s.p.ui.console.CursorColumn(), 22);

    Scenario t;
    t.p.report.CarStorageCondition = "GOOD";
    t.Type(std::string(12, '1')).Type("2").Enter();
    ASSERT_TRUE(RunScreen(t, 'O'));
    EXPECT_EQ(t.At(16, 1, 11), "Condition? ");
    // The old condition is shown from column 30 while the typing starts in column 12, so both can
    // be seen during the entry.
    EXPECT_EQ(t.At(16, 30, 4), "GOOD");
    EXPECT_EQ(t.p.ui.console.CursorRow(), 16);
    EXPECT_EQ(t.p.ui.console.CursorColumn(), 12);

    // Enter alone keeps the old condition. In the last case the surrounding quotes are dropped and
    // the comma is stored as a semicolon.
    for (const auto& [typed, want] : {std::pair<std::string, std::string>{"", "GOOD"},
                                      {"FAIR", "FAIR"},
                                      {"\"POOR, OLD\"", "POOR; OLD"}}) {
        Scenario u;
        u.p.report.CarStorageCondition = "GOOD";
        u.Type(std::string(12, '1')).Enter().Type(typed).Enter();
        ASSERT_TRUE(RunScreen(u, 'O'));
        EXPECT_EQ(u.p.report.CarStorageCondition, want) << typed;
        ExpectSelectorOffers(u, 'P');
    }
}

// Once taken, the car count and the condition stand alone on their rows: no "? ", nothing of
// the typed line, nothing of a longer old condition.
TEST(SectionOCars, RowsShowWhatIsStoredOnceTaken) {
    Scenario s;
    // Both old values are longer than the new ones, so leftovers would show. FAIR covers columns
    // 30 to 33, and the LLENT of EXCELLENT in columns 34 to 38 has to be blanked.
    s.p.report.CarCount = 12;
    s.p.report.CarStorageCondition = "EXCELLENT";
    s.Type(std::string(12, '1')).Type("3").Enter().Type("FAIR").Enter();
    ASSERT_TRUE(RunScreen(s, 'O'));
    EXPECT_EQ(s.p.report.CarCount, 3.0f);
    EXPECT_EQ(s.p.report.CarStorageCondition, "FAIR");
    EXPECT_EQ(s.At(15, 1, 30), "No. Cars         3 " + std::string(11, ' '));
    EXPECT_EQ(s.At(16, 1, 40), "Condition" + std::string(20, ' ') + "FAIR" + std::string(7, ' '));
}

// ---- Screen P --------------------------------------------------------------------------------

TEST(SectionPRating, DrawsTheQualitiesAndTheLegend) {
    Scenario s;
    s.p.report.PropertyRating[3] = 4;
    ASSERT_TRUE(RunScreen(s, 'P'));
    EXPECT_EQ(s.At(1, 1, 19), "P:  PROPERTY RATING");
    EXPECT_EQ(s.At(16, 1, 40), "   1=Good   2=Average   3=Fair   4=Poor ");
    EXPECT_EQ(s.At(2, 2, 24), " 0  CONSTRUCTION QUALITY");
    // Quality i stands on row i + 1, with its rating in columns 2 to 4 and its label from column
    // 6, so the 4 stored in element 3 appears on row 4.
    EXPECT_EQ(s.At(4, 2, 24), " 4  ROOM SIZE AND LAYOUT");
    EXPECT_EQ(s.At(10, 6, 14), "COMPATIBLILITY");
    EXPECT_EQ(s.At(11, 6, 13), "MARKET APPEAL");
}

TEST(SectionPRating, RatingsTakeOneToFourOnly) {
    Scenario s;
    Report& r = s.p.report;
    r.PropertyRating[2] = 3;
    // The 5 is ignored on item 3 and the 0 on item 6, and neither moves the pointer. Item 3 then
    // takes 4, items 4 and 5 take 2 and 3, Enter keeps item 6 at 0, and 1234 fills items 7 to 10.
    s.Type("1").Enter().Type("5").Type("4").Type("23").Type("0").Enter().Type("1234");
    ASSERT_TRUE(RunScreen(s, 'P'));
    const float want[] = {0, 1, 3, 4, 2, 3, 0, 1, 2, 3, 4};
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(r.PropertyRating[static_cast<std::size_t>(i)], want[i]) << i;
    // The lives are asked next, on rows 16 and 18.
    EXPECT_EQ(s.At(16, 1, 23), "REMAINING ECONOMIC LIFE");
    EXPECT_EQ(s.At(16, 40, 2), "? ");
    EXPECT_EQ(s.Row(15), std::string(80, ' '));
}

TEST(SectionPRating, LivesKeepTheirValueOnZero) {
    struct Case {
        const char* name;
        std::string typed;
        float want;
    };
    // Anything that reads as zero keeps the old life, so a stored life cannot be set to 0 here. A
    // negative number is not zero and is stored as typed.
    const Case cases[] = {
        {"zero keeps", "0", 30},
        {"empty keeps", "", 30},
        {"zero point zero keeps", "0.0", 30},
        {"a number", "45", 45},
        {"a negative number", "-5", -5},
    };
    for (const Case& c : cases) {
        Scenario t;
        Report& r = t.p.report;
        r.PropertyRating[11] = 30;
        r.PropertyRating[12] = 30;
        // Ten ratings must be answered before the lives are asked. The same text is then given to
        // both lives, elements 11 and 12.
        t.Type(std::string(10, '2')).Type(c.typed).Enter().Type(c.typed).Enter();
        ASSERT_TRUE(RunScreen(t, 'P')) << c.name;
        EXPECT_EQ(r.PropertyRating[11], c.want) << c.name;
        EXPECT_EQ(r.PropertyRating[12], c.want) << c.name;
        ExpectSelectorOffers(t, 'Q');
    }
    // With one Enter after the ratings, the first life is kept and the second is still waiting,
    // which shows a settled row and an open one on the same page.
    Scenario t;
    t.p.report.PropertyRating[11] = 30;
    t.p.report.PropertyRating[12] = 55;
    t.Type(std::string(10, '2')).Enter();
    ASSERT_TRUE(RunScreen(t, 'P'));
    EXPECT_EQ(t.At(18, 1, 23), "REMAINING PHYSICAL LIFE");
    EXPECT_EQ(t.At(18, 30, 12), " 55       ? ");
    EXPECT_EQ(t.At(16, 30, 4), " 30 ");
}

// Esc on the third rating keeps the two already typed and skips the lives altogether, yet the
// current section still moves on to Q.
TEST(SectionPRating, EscDuringTheRatingsLeavesTheLivesAlone) {
    Scenario s;
    s.p.report.PropertyRating[11] = 30;
    s.Type("12").Esc();
    ASSERT_TRUE(RunScreen(s, 'P'));
    EXPECT_EQ(s.p.report.PropertyRating[1], 1);
    EXPECT_EQ(s.p.report.PropertyRating[2], 2);
    EXPECT_EQ(s.p.report.PropertyRating[11], 30);
    EXPECT_EQ(s.p.CurrentSection, SectionNumber('Q'));
}

}  // namespace

// ---- Stored texts and numbers longer than their places ----------------------------------------

// A text from a report file written elsewhere may be longer than its field: every screen shows it
// cut to the field, as A does, and keeps it whole until the user types another.
TEST(LongStoredValues, TextsAreShownCutToTheirFieldsAndKept) {
    // The text has 88 characters, more than a whole row of 80, and ends in UVWXYZ. If it wrapped,
    // its tail would carry those letters onto the next row.
    const std::string longText =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
        "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    struct Case {
        char letter;
        std::string* stored;
        std::string keys;  // up to the screen's wait that is looked at
        int row;
        std::string shown;  // the row from column 1, up to column 80
    };
    // The cases below point into these reports, so the scenarios have to be declared first and
    // outlive the table.
    Scenario k, l, q, r, o;
    const Case cases[] = {
        {'K', &k.p.report.InteriorFinish[1], "", 3, "FLOORS       |ABCDEFGHIJ_"},
        {'L', &l.p.report.HeatingCooling[1], "", 3, "TYPE     |ABCDE_"},
        {'Q', &q.p.report.GeneralComment[1], "", 3, longText.substr(0, 65) + "_"},
        {'R', &r.p.report.CostComment[1], "", 2, longText.substr(0, 40) + "_"},
        {'O', &o.p.report.CarStorageCondition, std::string(12, '1') + "\r", 16,
         "Condition? " + std::string(18, ' ') + longText.substr(0, 50)},
    };
    // Entry i here must be the scenario that case i points into. A new case needs its scenario at
    // the same place in both lists.
    Scenario* scenarios[] = {&k, &l, &q, &r, &o};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        Scenario& s = *scenarios[i];
        *c.stored = longText;
        s.Type(c.keys);
        ASSERT_TRUE(RunScreen(s, c.letter)) << c.letter;
        std::string row = s.Row(c.row);
        // Trailing blanks are cut so that the expected texts need no padding. On an all-blank row
        // the search finds nothing, its result plus 1 wraps to 0, and the whole row is erased.
        row.erase(row.find_last_not_of(' ') + 1);
        EXPECT_EQ(row, c.shown) << c.letter;
        EXPECT_EQ(*c.stored, longText) << c.letter;
        for (int next = 1; next <= 24; ++next)
            if (next != c.row) {
                EXPECT_EQ(s.Row(next).find("UVWXYZ"), std::string::npos) << next;
            }
    }
}

// A rating from a file that is no code: it fills its three places with "*" and neither runs over
// the quality's label nor is cut into another number. The lives' rows are blanked before they
// are written over the legend, and drawn again once taken.
TEST(SectionPRating, AWideRatingAndTheLivesStayInTheirPlaces) {
    Scenario s;
    Report& r = s.p.report;
    r.PropertyRating[1] = 123456;
    r.PropertyRating[11] = 30;
    r.PropertyRating[12] = 40;
    // Enter keeps a rating even when it is outside 1 to 4, so the 123456 from the file passes
    // through the screen unchanged.
    for (int i = 0; i < 10; ++i) s.Enter();
    s.Type("25").Enter();
    ASSERT_TRUE(RunScreen(s, 'P'));
    EXPECT_EQ(r.PropertyRating[1], 123456.0f);
    EXPECT_EQ(r.PropertyRating[11], 25.0f);
    EXPECT_EQ(s.At(2, 1, 25), " *** CONSTRUCTION QUALITY");
    // The whole row is compared: the legend that stood here, the old 30 and the "? " must all be
    // gone once 25 is taken.
    EXPECT_EQ(s.Row(16),
              "REMAINING ECONOMIC LIFE" + std::string(6, ' ') + " 25 " + std::string(47, ' '));
    EXPECT_EQ(s.At(18, 1, 41), "REMAINING PHYSICAL LIFE" + std::string(6, ' ') + " 40 " +
                                   std::string(6, ' ') + "? ");
}

// Codes from a file that are not one digit keep the bar of a coded list in column 5.
TEST(SectionsMNOCodes, AWideCodeKeepsTheBarInItsColumn) {
    Scenario s;
    // A number is written with a place for its sign in front and a blank behind. So 12 needs four
    // columns and becomes "***", while -1 needs three and just fits.
    s.p.report.KitchenCode[1] = 12;
    s.p.report.KitchenCode[2] = -1;
    // Enter passes item 1, which moves the pointer away from row 2 and leaves that row to be
    // compared from column 1.
    s.Enter();
    ASSERT_TRUE(RunScreen(s, 'M'));
    EXPECT_EQ(s.At(2, 1, 17), " ***|REFRIGERATOR");
    EXPECT_EQ(s.At(3, 2, 14), "-1 |RANGE/OVEN");  // the pointer waits in column 1
    EXPECT_EQ(s.p.report.KitchenCode[1], 12.0f);
}

}  // namespace vedo::test
