// Screen J: the room list, four levels by twelve room columns of free texts, then the totals line
// whose square feet are proposed from the "Area" column.
#include <array>
#include <string>
#include <string_view>

#include "core/number_text.h"
#include "report/entry_rules.h"
#include "report/fields.h"
#include "sections/screen_parts.h"
#include "sections/sections.h"
#include "ui/entry.h"

namespace vedo {

namespace {

// J's room names stand in light green over its cells, which are shown in white.
constexpr Palette kColours{.Heading = 10, .Value = 7};

constexpr int kLastLevel = 3;
constexpr int kRoomColumns = 12;
constexpr int kAreaColumn = 12;
constexpr std::array<std::string_view, kLastLevel + 1> LevelLabel{"Bsmt", "Lv 1", "Lv 2", "Lv 3"};

// J's rows: the room names, a row per level under them, and the legend, later the totals line,
// a row below the last level.
constexpr int kHeaderRow = 2;
constexpr int CellRow(int RoomLevel) {
    return kHeaderRow + 1 + RoomLevel;
}
constexpr int kTotalsRow = CellRow(kLastLevel) + 2;

// The totals line: each total after its text, in a place of its field's width, then "SqFt.".
struct TotalPart {
    std::string_view Before;
    const FieldEntry* Total;
    constexpr std::size_t Width() const { return Total->width; }
};
constexpr std::array<TotalPart, 4> kTotalParts{{
    {"Finished area contains  ", &fields::kFinishedRooms},
    {" Rooms,  ", &fields::kFinishedBedrooms},
    {" Bedrooms, ", &fields::kFinishedBaths},
    {" Baths and ", &fields::kFinishedArea},
}};

// The room columns 1 to 12, each a family of fields over the levels.
constexpr std::array<const FieldEntry*, kRoomColumns + 1> kRoomColumn{
    nullptr,
    &fields::kRoomFoyer,
    &fields::kRoomLiving,
    &fields::kRoomDining,
    &fields::kRoomKitchen,
    &fields::kRoomDen,
    &fields::kRoomFamily,
    &fields::kRoomRecreation,
    &fields::kRoomBedrooms,
    &fields::kRoomBaths,
    &fields::kRoomLaundry,
    &fields::kRoomOther,
    &fields::kRoomArea,
};
static_assert(kRoomColumn[kAreaColumn] == &fields::kRoomArea);
constexpr std::string_view kTotalsEnd = " SqFt.";
constexpr int CellColumn(int RoomColumn) {
    return 6 * RoomColumn + 2;
}
// What the grid shows of a cell: a text has no length limit, but one longer than this would run
// into the next cell.
constexpr int kCellShown = 5;

class RoomListScreen {
  public:
    explicit RoomListScreen(Program& p) : p_(p), con_(p.ui.console) {}

    Destination Run() {
        // A cell typed into and not yet left is stored as Enter would store it.
        const UnconfirmedEntry typing(p_.ui, [this] {
            if (typed_) StoreCell();
        });
        Draw();
        con_.ShowCursor(true);
        con_.CursorShape(0, 6);
        Arrive();
        for (;;) {
            const Key key = p_.ui.ReadKey();
            if (key.IsScan(keys::Up)) {
                Store();
                RoomLevel = RoomLevel == 0 ? kLastLevel : RoomLevel - 1;
            } else if (key.IsScan(keys::Down)) {
                Store();
                RoomLevel = RoomLevel == kLastLevel ? 0 : RoomLevel + 1;
            } else if (key.IsScan(keys::Left)) {
                Store();
                RoomColumn = RoomColumn == 1 ? kRoomColumns : RoomColumn - 1;
            } else if (key.IsScan(keys::Right)) {
                Store();
                RoomColumn = RoomColumn == kRoomColumns ? 1 : RoomColumn + 1;
            } else if (key.Is(keys::Enter)) {
                Store();
                if (++RoomColumn > kRoomColumns) {
                    RoomColumn = 1;
                    RoomLevel = RoomLevel == kLastLevel ? 0 : RoomLevel + 1;
                }
            } else if (key.IsScan(keys::End)) {
                Store();
                ProposeFinishedArea();
                TotalsLine();
                return Destination::To(Place::SelectorNext);
            } else if (key.Is(keys::Esc)) {
                Store();
                return Destination::To(Place::SelectorNext);
            } else if (key.Is(keys::Backspace)) {
                Backspace();
                continue;
            } else if (!key.IsExtended() && key.ch >= 32) {
                Type(static_cast<char>(key.ch));
                continue;
            } else if (key.IsScan(keys::NotInCodePage)) {
                p_.ui.Tone(tone::Refused);
                continue;
            } else {
                continue;  // other control characters and extended keys do nothing
            }
            Arrive();
        }
    }

  private:
    void Draw() {
        TitleRow(p_, "J:  ROOM LIST", kColours);
        con_.Color(kColours.Legend);
        con_.Locate(kTotalsRow, 1);
        con_.Print("Use Cursor Keys And Press <END> When Complete.");
        con_.Color(kColours.Heading);
        con_.Locate(kHeaderRow, 1);
        con_.Print("Room  Foyer Liv   Din   Kit   Den   FamRm RecRm BdRm  Bath  Wash  Other Area");
        for (int level = 0; level <= kLastLevel; ++level) {
            con_.Locate(CellRow(level), 1);
            con_.Print(LevelLabel[static_cast<std::size_t>(level)]);
        }
        for (int level = 0; level <= kLastLevel; ++level) DrawLevel(level);
    }

    // A level's cells in white, each cut to what the grid shows of it, on a row blanked first:
    // what was typed into a cell may have run over the cells to its right.
    void DrawLevel(int level) {
        con_.Color(kColours.Value);
        con_.Locate(CellRow(level), CellColumn(1));
        con_.Print(
            std::string(static_cast<std::size_t>(Console::kColumns - CellColumn(1) + 1), ' '));
        for (int column = 1; column <= kRoomColumns; ++column) {
            con_.Locate(CellRow(level), CellColumn(column));
            con_.Print(ShownPart(Cell(level, column), kCellShown));
        }
    }

    static FieldRef CellField(int level, int column) {
        return {kRoomColumn[static_cast<std::size_t>(column)], level};
    }
    std::string& Cell(int level, int column) { return Text(p_.report, CellField(level, column)); }
    // What is typed into the cell, stored by its field's rule.
    void StoreCell() { StoreText(p_.report, CellField(RoomLevel, RoomColumn), CellText); }

    void Arrive() {
        TypedText.clear();
        typed_ = false;
        CellText = Cell(RoomLevel, RoomColumn);
        con_.Locate(CellRow(RoomLevel), CellColumn(RoomColumn));
    }

    // A cell the cursor only passed through keeps its text exactly as it was. A typed one is
    // stored and its level drawn again, so the grid shows what is stored.
    void Store() {
        if (!typed_) return;
        StoreCell();
        DrawLevel(RoomLevel);
    }

    // Typing runs over the cells to the right, and at the end of the row scrolls in place within
    // it, never onto the next one.
    LineEcho Echo() { return LineEcho(con_, CellRow(RoomLevel), CellColumn(RoomColumn)); }

    void Type(char c) {
        if (TypedText.size() >= kLongestLine) {
            p_.ui.Tone(tone::Refused);
            return;
        }
        TypedText += c;
        CellText = TypedText;
        typed_ = true;
        con_.Color(kColours.Entry);
        Echo().Appended(TypedText);
    }

    void Backspace() {
        if (TypedText.empty()) return;
        TypedText.pop_back();
        CellText = TypedText;
        typed_ = true;
        StoreCell();
        con_.Color(kColours.Entry);
        Echo().Removed(TypedText);
    }

    void ProposeFinishedArea() {
        double sum = 0;
        for (int level = 0; level <= kLastLevel; ++level)
            sum += NumericValue(Cell(level, kAreaColumn));
        const float AreaSum = static_cast<float>(sum);
        Text(p_.report, {&fields::kFinishedArea}) = NumberStoredText(AreaSum);
    }

    // The totals line on its row, blanked to its end: it is drawn again after every entry, so
    // that what was typed over the labels does not stay beside the stored totals.
    void DrawTotals() {
        Report& r = p_.report;
        con_.Color(kColours.Label);
        con_.Locate(kTotalsRow, 1);
        std::string line;
        for (const TotalPart& part : kTotalParts)
            line += std::string(part.Before) + FitText(Text(r, {part.Total}), part.Width());
        line += kTotalsEnd;
        con_.Print(line + std::string(Console::kColumns - line.size(), ' '));
    }

    void TotalsLine() {
        DrawTotals();
        int column = 1;
        for (const TotalPart& part : kTotalParts) {
            column += Length(part.Before);
            // The area is typed over the digits of the proposed one, behind its leading blank.
            const bool area = part.Total == &fields::kFinishedArea;
            TakeTotal(area ? column + 1 : column, *part.Total);
            column += static_cast<int>(part.Width());
        }
    }

    void TakeTotal(int column, const FieldEntry& total) {
        con_.Color(kColours.Entry);
        con_.Locate(kTotalsRow, column);
        WholeLineEntry(p_.ui, {},
                       [&](const std::string& line) { StoreText(p_.report, {&total}, line); });
        DrawTotals();
    }

    Program& p_;
    Console& con_;
    int RoomLevel = 0;
    int RoomColumn = 1;
    std::string TypedText;
    std::string CellText;
    bool typed_ = false;
};

}  // namespace

Destination SectionJ(Program& p) {
    return RoomListScreen(p).Run();
}

}  // namespace vedo
