/*
 * The screens D to H: neighbourhood rating and comments, then site data, improvements and
 * comments. The tables at the top fix the place of each entry and tie it to a report field, and
 * the screens pass them to the shared drawing and entry routines. E, F and H are a title and one
 * field table, D is a rated list of codes, and G mixes codes with line entries. All of them work
 * on the report in the Program and return to the selector's next entry.
 */
#include <algorithm>
#include <array>
#include <string_view>

#include "core/number_text.h"
#include "sections/field_table.h"
#include "sections/screen_parts.h"
#include "sections/sections.h"
#include "ui/boxes.h"
#include "ui/entry.h"
#include "ui/option_picker.h"

namespace vedo {

namespace {

// One name for the palette, so that a field redrawn after an entry gets the same colours as when
// the screen was first drawn.
constexpr const Palette& kColours = kScreenPalette;

// Label i belongs to code i of the list below, so a label moved here would show and ask another
// field's rating.
constexpr std::array<std::string_view, 12> kNeighborhoodRatingLabel{
    "EMPLOYMENT STABILITY",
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
    "APPEAL TO MARKET",
};
// The number of labels sets the number of codes: 12 labels give elements 1 to 12 of the family. A
// label added to the array therefore also asks one more element.
constexpr auto kNeighborhoodRatingCodes =
    FamilyCodes<kNeighborhoodRatingLabel.size()>(fields::kNeighborhoodRatings, 1);
constexpr std::string_view kRatingLegend = "  1=Good   2=Average   3=Fair   4=Poor   5=None";

// F's fields, one a row from row 3.
constexpr std::array<Field, 11> kSiteDataFields{{
    {3, 1, "DIMENSIONS      |", &fields::kSiteDimensions},
    {4, 1, "SITE AREA       |", &fields::kSiteArea},
    {5, 1, "CORNER          |", &fields::kSiteCorner},
    {6, 1, "ZONING CLASS    |", &fields::kSiteZoning},
    {7, 1, "COMPLIANCE      |", &fields::kSiteCompliance},
    {8, 1, "HIGH/BEST USE   |", &fields::kSiteHighestBestUse},
    {9, 1, "ELECTRIC        |", &fields::kSiteElectric},
    {10, 1, "GAS             |", &fields::kSiteGas},
    {11, 1, "WATER           |", &fields::kSiteWater},
    {12, 1, "SAN. SEWER      |", &fields::kSiteSanitarySewer},
    {13, 1, "STORM SEWER     |", &fields::kSiteStormSewer},
}};

constexpr std::array<std::string_view, 5> kSiteImprovementLabel{"STREET", "CURB/GUTTER", "SIDEWALK",
                                                                "STREET LIGHTS", "ALLEY"};
// Held in the same order as the labels, since both are used by position. The assertion below
// catches a missing entry but not two that are swapped.
constexpr std::array<FieldRef, 5> kSiteImprovementCodes{{{&fields::kSiteStreetCode},
                                                         {&fields::kSiteCurbCode},
                                                         {&fields::kSiteSidewalkCode},
                                                         {&fields::kSiteStreetLightsCode},
                                                         {&fields::kSiteAlleyCode}}};
static_assert(kSiteImprovementCodes.size() == kSiteImprovementLabel.size());
// G's rows: the "TYPE" heading over the type texts, the code list from row 2 (question i on row
// i + 1, its type text beside it), the legend and a rule below, then the features.
constexpr int kTypeColumn = 40;
// Starting at column 40, a type text is shown in columns 40 to 49.
constexpr int kTypeRoom = 10;
// The five questions fill rows 2 to 6, so this is the first free row. A sixth question would land
// on the legend.
constexpr int kSiteLegendRow = 7;
constexpr int kSiteRuleRow = 8;
// The type of each improvement, beside its question.
constexpr Field kFirstSiteType{.Row = kFirstBodyRow,
                               .Column = kTypeColumn,
                               .Label = {},
                               .Role = &Palette::Label,
                               .Shown = kTypeRoom};
// The order must be that of the questions: G finds the type text of an answered question by its
// number alone.
constexpr auto kSiteTypeFields = EntryColumn<kSiteImprovementLabel.size()>(
    kFirstSiteType, {&fields::kSiteStreet, &fields::kSiteCurb, &fields::kSiteSidewalk,
                     &fields::kSiteStreetLights, &fields::kSiteAlley});

// The site's features, at rows 10 to 19.
constexpr std::array<std::string_view, 10> kSiteFeatureLabel{"TOPOGRAPHY",
                                                             "SIZE",
                                                             "SHAPE",
                                                             "DRAINAGE",
                                                             "VIEW",
                                                             "LANDSCAPING",
                                                             "DRIVEWAY",
                                                             "APPARENT EASEMENTS",
                                                             "FEMA FLOOD HAZARD AREA",
                                                             "FEMA MAP ZONE"};
// The "|" goes in column 24. The longest label, "FEMA FLOOD HAZARD AREA", has 22 characters and so
// ends two columns before it.
constexpr int kFeatureColumn = 25;
// Columns 25 to 39, so a feature's text ends just before column 40.
constexpr int kFeatureRoom = 15;
constexpr int kFirstFeatureRow = 10;
// Each feature behind its label and a "|" before kFeatureColumn.
constexpr Field kFirstSiteFeature{.Row = kFirstFeatureRow,
                                  .Column = kFeatureColumn,
                                  .Label = {},
                                  .Role = &Palette::Label,
                                  .Shown = kFeatureRoom};
constexpr auto kSiteFeatureFields = EntryColumn<kSiteFeatureLabel.size()>(
    kFirstSiteFeature,
    {&fields::kSiteTopography, &fields::kSiteSize, &fields::kSiteShape, &fields::kSiteDrainage,
     &fields::kSiteView, &fields::kSiteLandscaping, &fields::kSiteDriveway, &fields::kSiteEasements,
     &fields::kSiteFloodHazard, &fields::kSiteFemaZone});

// The comment lines of E and H, one a row from row 3.
constexpr std::array<Field, 4> kNeighborhoodCommentLines{
    {CommentLine(3, fields::kNeighborhoodComment1), CommentLine(4, fields::kNeighborhoodComment2),
     CommentLine(5, fields::kNeighborhoodComment3), CommentLine(6, fields::kNeighborhoodComment4)}};
constexpr std::array<Field, 3> kSiteCommentLines{{CommentLineToWidth(3, fields::kSiteComment1),
                                                  CommentLineToWidth(4, fields::kSiteComment2),
                                                  CommentLineToWidth(5, fields::kSiteComment3)}};

// A line entry of screen G on a field of its own: what is typed, cut to the field's width, is
// stored by the field's rule. The field is then drawn again, so that what was typed past its
// width does not stay on the screen as if it had been kept.
void SiteLineEntry(Ui& ui, const Field& field, Report& r) {
    // The cursor and the entry colour are set before the entry starts, and the label colour is put
    // back after it, so the caller goes on in the colour it had.
    Console& con = ui.console;
    con.Locate(field.Row, field.Column);
    con.Color(kColours.Entry);
    WholeLineEntry(ui, {}, [&](const std::string& entry) {
        // The smaller of the two lengths is kept: with a field width of 10, 14 typed characters
        // store the first 10 and 4 typed characters store all 4.
        StoreText(
            r, field.Ref(),
            std::string_view(entry).substr(
                0, std::min<std::size_t>(entry.size(), static_cast<std::size_t>(field.Width()))));
    });
    con.Color(kColours.Label);
    con.Locate(field.Row, field.Column);
    // The blanks go on past the field's own width, because typing may have run beyond it. Starting
    // at Column, kColumns - Column of them stop one short of the row's last column.
    con.Print(std::string(static_cast<std::size_t>(Console::kColumns - field.Column), ' '));
    // The text is drawn from the report and not from what was typed, so the screen shows what was
    // really stored. The single field is passed as a list of one.
    DrawFields(ui, {&field, 1}, r, kColours);
}

}  // namespace

Destination SectionD(Program& p) {
    Ui& ui = p.ui;
    Console& con = ui.console;
    Report& r = p.report;
    TitleRow(p, "D:  NEIGHBORHOOD RATING");
    // The 12 questions take rows 2 to 13, which leaves the legend's row clear of the list.
    con.Locate(kRatingLegendRow, 1);
    con.Color(kColours.Legend);
    con.Print(kRatingLegend);
    // DrawRatedList sets no colour of its own, so without this line the list would come out in the
    // legend's colour.
    con.Color(kColours.Label);
    DrawRatedList(con, kNeighborhoodRatingLabel, r, kNeighborhoodRatingCodes);
    // The keys are the five ratings of the legend and must change together with it. Each answer
    // goes into the report as it is given, so there is no saving step at the end.
    AskCodes(ui, r, kNeighborhoodRatingCodes, "12345");
    return Destination::To(Place::SelectorNext);
}

Destination SectionE(Program& p) {
    TitleRow(p, "E:  NEIGHBORHOOD COMMENTS:", kColours);
    FieldTable(p.ui, kNeighborhoodCommentLines, p.report, kColours);
    return Destination::To(Place::SelectorNext);
}

Destination SectionF(Program& p) {
    TitleRow(p, "F:  SITE DATA", kColours);
    // The fields start at row 3, so row 2 under the title stays blank. The title has to be drawn
    // first, since TitleRow clears the screen.
    FieldTable(p.ui, kSiteDataFields, p.report, kColours);
    return Destination::To(Place::SelectorNext);
}

Destination SectionG(Program& p) {
    Ui& ui = p.ui;
    Console& con = ui.console;
    Report& r = p.report;
    TitleRow(p, "G:   SITE IMPROVEMENTS", kColours);
    // The heading shares the title's row because the type texts begin on row 2, directly below it.
    con.Locate(kTitleRow, kTypeColumn);
    con.Color(kColours.Heading);
    con.Print("TYPE");
    con.Color(kColours.Label);
    // The option list below is drawn from the working copy, not from the stored codes. Without
    // this copy it would show whatever an earlier screen left there.
    CopyCodesToScratch(r, kSiteImprovementCodes);
    con.Locate(kFirstBodyRow, 1);
    ShowOptionList(ui, CodeScratchOf(r), kSiteImprovementLabel);
    con.Locate(kSiteLegendRow, 1);
    con.Color(kColours.Legend);
    con.Print("1= Public  2= Private   3= None");
    con.Locate(kSiteRuleRow, 1);
    con.Color(kColours.Label);
    con.Print(std::string(79, '\xCD'));
    DrawFields(ui, kSiteTypeFields, r, kColours);
    // Row and column come from the field itself, so a label and its "|" follow when the feature
    // table is moved. Only the label is matched by position.
    for (std::size_t i = 0; i < kSiteFeatureFields.size(); ++i) {
        const Field& f = kSiteFeatureFields[i];
        con.Locate(f.Row, 1);
        con.Print(kSiteFeatureLabel[i]);
        con.Locate(f.Row, f.Column - 1);
        con.Print("|");
    }
    DrawFields(ui, kSiteFeatureFields, r, kColours);
    // Up goes back to the previous code without asking its type text again.
    AskCodes(
        ui, r, kSiteImprovementCodes, [](int) { return "123="; },
        [&](int answered) {
            // Questions count from 1 and the array from 0: after question 3, SIDEWALK, entry 2 is
            // asked. This runs before the next code is asked, so codes and type texts alternate.
            SiteLineEntry(ui, kSiteTypeFields[static_cast<std::size_t>(answered - 1)], r);
        });
    // The features come after the last code and its type text. SiteLineEntry returns nothing, so
    // this loop only goes forward and has no way back to the codes.
    for (const Field& f : kSiteFeatureFields) SiteLineEntry(ui, f, r);
    return Destination::To(Place::SelectorNext);
}

Destination SectionH(Program& p) {
    TitleRow(p, "H:  SITE COMMENTS", kColours);
    // The comment lines are fields of the report like those of F, so the same table routine serves
    // them.
    FieldTable(p.ui, kSiteCommentLines, p.report, kColours);
    return Destination::To(Place::SelectorNext);
}

}  // namespace vedo
