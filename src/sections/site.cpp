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

constexpr const Palette& kColours = kScreenPalette;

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
constexpr std::string_view kRatingLegend = "  1=Good   2=Average   3=Fair   4=Poor   5=None";

// F's fields, one a row from row 3.
constexpr std::array<Field, 11> kSiteDataFields{{
    {3, 1, "DIMENSIONS      |", 42, 1},
    {4, 1, "SITE AREA       |", 25, 2},
    {5, 1, "CORNER          |", 10, 3},
    {6, 1, "ZONING CLASS    |", 19, 4},
    {7, 1, "COMPLIANCE      |", 7, 5},
    {8, 1, "HIGH/BEST USE   |", 10, 6},
    {9, 1, "ELECTRIC        |", 10, 7},
    {10, 1, "GAS             |", 10, 8},
    {11, 1, "WATER           |", 10, 9},
    {12, 1, "SAN. SEWER      |", 10, 10},
    {13, 1, "STORM SEWER     |", 10, 11},
}};

constexpr std::array<std::string_view, 5> kSiteImprovementLabel{"STREET", "CURB/GUTTER", "SIDEWALK",
                                                                "STREET LIGHTS", "ALLEY"};
constexpr int kTypeColumn = 40;
constexpr int kTypeRoom = 10;

// SiteText(17..26), at rows 10 to 19.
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
constexpr int kFeatureColumn = 25;
constexpr int kFeatureRoom = 15;

// A text and its underscore fill in the colour in force: the comment lines, type texts and
// features stand in the white of their rules, unlike the bright values of a labelled field.
void DrawTextWithFill(Console& con, std::string_view stored, int room, int columns) {
    const std::string_view shown = ShownPart(stored, room);
    con.Print(shown);
    con.Print(Underscores(columns - Length(shown)));
}

// The comment lines of E and H, one a row from row 3.
constexpr std::array<Field, 4> kNeighborhoodCommentLines{
    {CommentLine(3, 69, 1), CommentLine(4, 77, 2), CommentLine(5, 77, 3), CommentLine(6, 77, 4)}};
constexpr std::array<Field, 3> kSiteCommentLines{
    {CommentLine(3, 30, 1, 30), CommentLine(4, 77, 2, 77), CommentLine(5, 77, 3, 77)}};

// A line entry of screen G in light cyan at (row, column); a non-empty line, cut to `room`
// characters, replaces the stored text. The field is then drawn again, so that what was typed
// past the room does not stay on the screen as if it had been kept.
void SiteLineEntry(Ui& ui, int row, int column, int room, std::string& stored) {
    Console& con = ui.console;
    con.Locate(row, column);
    con.Color(kColours.Entry);
    const std::string entry = WholeLineEntry(ui);
    con.Color(kColours.Label);
    StoreEntry(stored,
               std::string_view(entry).substr(0, std::min<std::size_t>(entry.size(), room)));
    con.Locate(row, column);
    con.Print(std::string(static_cast<std::size_t>(Console::kColumns - column), ' '));
    con.Locate(row, column);
    DrawTextWithFill(con, stored, room, room);
}

}  // namespace

Destination SectionD(Program& p) {
    Ui& ui = p.ui;
    Console& con = ui.console;
    Report& r = p.report;
    TitleRow(p, "D:  NEIGHBORHOOD RATING");
    con.Locate(kRatingLegendRow, 1);
    con.Color(kColours.Legend);
    con.Print(kRatingLegend);
    con.Color(kColours.Label);
    DrawRatedList(con, kNeighborhoodRatingLabel, r.NeighborhoodRating);
    AskCodes(ui, r.NeighborhoodRating, static_cast<int>(kNeighborhoodRatingLabel.size()), "12345",
             r.CodeScratch);
    return Destination::To(Place::SelectorNext);
}

Destination SectionE(Program& p) {
    TitleRow(p, "E:  NEIGHBORHOOD COMMENTS:", kColours);
    FieldTable(p.ui, kNeighborhoodCommentLines, p.report.NeighborhoodComment, kColours);
    return Destination::To(Place::SelectorNext);
}

Destination SectionF(Program& p) {
    TitleRow(p, "F:  SITE DATA", kColours);
    FieldTable(p.ui, kSiteDataFields, p.report.SiteText, kColours);
    return Destination::To(Place::SelectorNext);
}

Destination SectionG(Program& p) {
    Ui& ui = p.ui;
    Console& con = ui.console;
    Report& r = p.report;
    TitleRow(p, "G:   SITE IMPROVEMENTS");
    con.Locate(1, kTypeColumn);
    con.Color(kColours.Heading);
    con.Print("TYPE");
    con.Color(kColours.Label);
    for (std::size_t i = 1; i <= 5; ++i) r.CodeScratch[i] = r.SiteImprovementCode[i];
    con.Locate(2, 1);
    ShowOptionList(ui, r.CodeScratch, kSiteImprovementLabel);
    con.Locate(7, 1);
    con.Color(kColours.Legend);
    con.Print("1= Public  2= Private   3= None");
    con.Locate(8, 1);
    con.Color(kColours.Label);
    con.Print(std::string(79, '\xCD'));
    for (int i = 1; i <= 5; ++i) {
        con.Locate(i + 1, kTypeColumn);
        DrawTextWithFill(con, r.SiteText[static_cast<std::size_t>(i + 11)], kTypeRoom, kTypeRoom);
    }
    for (int k = 17; k <= 26; ++k) {
        con.Locate(k - 7, 1);
        con.Print(kSiteFeatureLabel[static_cast<std::size_t>(k - 17)]);
        con.Locate(k - 7, 24);
        con.Print("|");
        DrawTextWithFill(con, r.SiteText[static_cast<std::size_t>(k)], kFeatureRoom, kFeatureRoom);
    }
    // Up goes back to the previous code without asking its type text again.
    AskCodes(
        ui, r.SiteImprovementCode, 5, [](int) { return "123="; }, r.CodeScratch,
        [&](int answered) {
            SiteLineEntry(ui, answered + 1, kTypeColumn, kTypeRoom,
                          r.SiteText[static_cast<std::size_t>(answered + 11)]);
        });
    for (int k = 17; k <= 26; ++k)
        SiteLineEntry(ui, k - 7, kFeatureColumn, kFeatureRoom,
                      r.SiteText[static_cast<std::size_t>(k)]);
    return Destination::To(Place::SelectorNext);
}

Destination SectionH(Program& p) {
    TitleRow(p, "H:  SITE COMMENTS", kColours);
    FieldTable(p.ui, kSiteCommentLines, p.report.SiteComment, kColours);
    return Destination::To(Place::SelectorNext);
}

}  // namespace vedo
