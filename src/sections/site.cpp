#include <algorithm>
#include <array>
#include <string_view>

#include "core/number_text.h"
#include "sections/screen_parts.h"
#include "sections/sections.h"
#include "ui/boxes.h"
#include "ui/entry.h"
#include "ui/option_picker.h"

namespace vedo {

namespace {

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

struct SiteDataField {
    std::string_view label;
    int width;
};
constexpr std::array<SiteDataField, 11> kSiteDataLabel{{
    {"DIMENSIONS      |", 42},
    {"SITE AREA       |", 25},
    {"CORNER          |", 10},
    {"ZONING CLASS    |", 19},
    {"COMPLIANCE      |", 7},
    {"HIGH/BEST USE   |", 10},
    {"ELECTRIC        |", 10},
    {"GAS             |", 10},
    {"WATER           |", 10},
    {"SAN. SEWER      |", 10},
    {"STORM SEWER     |", 10},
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

// Free comment lines: line i at row i + 2, each with its rule and its most characters.
struct CommentLine {
    int rule;
    int width;
};

template <std::size_t N, class Lines>
void CommentScreen(Program& p, std::string_view title, const std::array<CommentLine, N>& layout,
                   Lines& lines) {
    Ui& ui = p.ui;
    TitleRow(p, title);
    for (std::size_t i = 1; i <= N; ++i) {
        ui.console.Locate(static_cast<int>(i) + 2, 1);
        DrawTextWithFill(ui.console, lines[i], layout[i - 1].width, layout[i - 1].rule);
    }
    for (std::size_t i = 1; i <= N; ++i) {
        StoreEntry(lines[i], TextFieldEditor(ui, "", PositionCode(static_cast<int>(i) + 2, 1),
                                             layout[i - 1].width));
    }
}

// A line entry of screen G in light cyan at (row, column); a non-empty line, cut to `room`
// characters, replaces the stored text. The field is then drawn again, so that what was typed
// past the room does not stay on the screen as if it had been kept.
void SiteLineEntry(Ui& ui, int row, int column, int room, std::string& stored) {
    Console& con = ui.console;
    con.Locate(row, column);
    con.Color(11);
    const std::string entry = WholeLineEntry(ui);
    con.Color(7);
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
    con.Locate(16, 1);
    con.Color(14);
    con.Print(kRatingLegend);
    con.Color(7);
    for (int i = 1; i <= 12; ++i) {
        con.Locate(i + 1, 6);
        con.Print(kNeighborhoodRatingLabel[static_cast<std::size_t>(i - 1)]);
    }
    for (int i = 1; i <= 12; ++i) {
        con.Locate(i + 1, 2);
        // A rating from a file written elsewhere could be a long number; it must not run into
        // the label at column 6, nor be cut into another number.
        con.Print(NumberInPlace(r.NeighborhoodRating[static_cast<std::size_t>(i)], 3));
    }
    for (int ItemIndex = 1; ItemIndex <= 12; ++ItemIndex)
        AskCode(ui, ItemIndex, "12345", r.NeighborhoodRating, r.CodeScratch);
    return Destination::To(Place::SelectorNext);
}

Destination SectionE(Program& p) {
    static constexpr std::array<CommentLine, 4> layout{{{70, 69}, {78, 77}, {78, 77}, {78, 77}}};
    CommentScreen(p, "E:  NEIGHBORHOOD COMMENTS:", layout, p.report.NeighborhoodComment);
    return Destination::To(Place::SelectorNext);
}

Destination SectionF(Program& p) {
    Ui& ui = p.ui;
    Console& con = ui.console;
    auto& text = p.report.SiteText;
    TitleRow(p, "F:  SITE DATA");
    for (std::size_t i = 1; i <= kSiteDataLabel.size(); ++i) {
        const SiteDataField& field = kSiteDataLabel[i - 1];
        con.Locate(static_cast<int>(i) + 2, 1);
        con.Print(field.label);
        DrawValueWithFill(ui, text[i], field.width, field.width + 1);
    }
    for (std::size_t i = 1; i <= kSiteDataLabel.size(); ++i) {
        const SiteDataField& field = kSiteDataLabel[i - 1];
        StoreEntry(text[i], TextFieldEditor(ui, field.label,
                                            PositionCode(static_cast<int>(i) + 2, 1), field.width));
    }
    return Destination::To(Place::SelectorNext);
}

Destination SectionG(Program& p) {
    Ui& ui = p.ui;
    Console& con = ui.console;
    Report& r = p.report;
    TitleRow(p, "G:   SITE IMPROVEMENTS");
    con.Locate(1, kTypeColumn);
    con.Color(15);
    con.Print("TYPE");
    con.Color(7);
    for (std::size_t i = 1; i <= 5; ++i) r.CodeScratch[i] = r.SiteImprovementCode[i];
    con.Locate(2, 1);
    ShowOptionList(ui, r.CodeScratch, kSiteImprovementLabel);
    con.Locate(7, 1);
    con.Color(14);
    con.Print("1= Public  2= Private   3= None");
    con.Locate(8, 1);
    con.Color(7);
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
    for (int ItemIndex = 1; ItemIndex <= 5; ++ItemIndex) {
        // Up goes back to the previous code without asking its type text again.
        if (!AskCode(ui, ItemIndex, "123=", r.SiteImprovementCode, r.CodeScratch)) continue;
        SiteLineEntry(ui, ItemIndex + 1, kTypeColumn, kTypeRoom,
                      r.SiteText[static_cast<std::size_t>(ItemIndex + 11)]);
    }
    for (int k = 17; k <= 26; ++k)
        SiteLineEntry(ui, k - 7, kFeatureColumn, kFeatureRoom,
                      r.SiteText[static_cast<std::size_t>(k)]);
    return Destination::To(Place::SelectorNext);
}

Destination SectionH(Program& p) {
    static constexpr std::array<CommentLine, 3> layout{{{30, 30}, {77, 77}, {77, 77}}};
    CommentScreen(p, "H:  SITE COMMENTS", layout, p.report.SiteComment);
    return Destination::To(Place::SelectorNext);
}

}  // namespace vedo
