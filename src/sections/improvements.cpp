// Screen I: the improvements grid of 9 rows by 5 columns, with captions and cell hints from the
// definitions file. The user edits a working copy; the report changes only when the screen is
// finished with End or Esc, so F9 and F10 (which abandon from the key wait) lose the visit.
#include <array>
#include <string>

#include "core/number_text.h"
#include "report/entry_rules.h"
#include "report/fields.h"
#include "sections/screen_parts.h"
#include "sections/sections.h"
#include "ui/boxes.h"

namespace vedo {

namespace {

// I's cells stand in light cyan, the one being edited bright on red.
constexpr Palette kColours{.Value = 11};

constexpr int kGridRows = 9;
constexpr int kGridColumns = 5;
// The grid's columns, each a family of fields over the rows.
constexpr std::array<const FieldEntry*, kGridColumns + 1> kGridColumn{
    nullptr,
    &fields::kImprovementColumn1,
    &fields::kImprovementColumn2,
    &fields::kImprovementColumn3,
    &fields::kImprovementColumn4,
    &fields::kImprovementColumn5,
};
constexpr FieldRef CellField(int row, int column) {
    return {kGridColumn[static_cast<std::size_t>(column)], row};
}
constexpr int CellWidth(int column) {
    return kGridColumn[static_cast<std::size_t>(column)]->width;
}

// The cell of the last row in the last column belongs to no item of the form.
constexpr bool IsUnusedCell(int row, int column) {
    return row == kGridRows && column == kGridColumns;
}

constexpr int CellColumn(int column) {
    return 16 * column - 7;
}
// I's rows: the caption heading between two rules, the grid rows, then the hint line between
// two more, and the legend below.
constexpr int kTopRuleRow = 3;
constexpr int kHeadingRow = kTopRuleRow + 1;
constexpr int kFirstCellRow = kHeadingRow + 2;
constexpr int CellRow(int row) {
    return kFirstCellRow + row - 1;
}
constexpr int kHintRow = CellRow(kGridRows) + 2;
constexpr int kLegendRow = 20;
// The hint stands centred on this column of its row.
constexpr int kHintCentre = 38;

constexpr int kCaptionShown = 79;

// The longest hint that still fits between the frame characters on its row.
constexpr std::size_t kLongestHint = 75;

using ImprovementGrid = std::array<std::array<std::string, kGridColumns + 1>, kGridRows + 1>;

class ImprovementsScreen {
  public:
    explicit ImprovementsScreen(Program& p) : p_(p), con_(p.ui.console) {}

    Destination Run() {
        // The working grid counts as if End had been pressed, the cell being typed included.
        const UnconfirmedEntry working(p_.ui, [this] {
            CopyBack();
            Text(p_.report, CellField(row_, column_)) = CellText;
        });
        Open();
        Arrive(1, 1);
        for (;;) {
            const Key key = p_.ui.ReadKey();
            if (key.IsScan(keys::End) || key.Is(keys::Esc)) {
                Leave();
                CopyBack();
                return Destination::To(Place::SelectorNext);
            }
            if (key.IsScan(keys::Up))
                Move(row_ == 1 ? kGridRows : row_ - 1, column_);
            else if (key.IsScan(keys::Down))
                Move(row_ == kGridRows ? 1 : row_ + 1, column_);
            else if (key.IsScan(keys::Left))
                Move(row_, column_ == 1 ? kGridColumns : column_ - 1);
            else if (key.IsScan(keys::Right))
                Move(row_, column_ == kGridColumns ? 1 : column_ + 1);
            else if (key.IsScan(keys::Home))
                Move(1, 1);
            else if (key.IsScan(keys::PgUp))
                Move(1, column_);
            else if (key.IsScan(keys::PgDn))
                Move(kGridRows, column_);
            else if (key.Is(keys::Enter))
                WalkDown();
            else if (key.Is(keys::Backspace))
                Backspace();
            else if (!key.IsExtended() && key.ch >= 32)
                Type(static_cast<char>(key.ch));
            else if (key.IsScan(keys::NotInCodePage))
                p_.ui.Tone(tone::Refused);
            // Other control characters and extended keys mean nothing on this grid.
        }
    }

  private:
    void Open() {
        TitleRow(p_, "I:  IMPROVEMENTS", kColours);
        con_.Locate(kLegendRow, 1);
        con_.Color(kColours.Legend);
        con_.Print("                 Use Cursor Keys And Press <END> When Complete.");
        const Report& r = p_.report;
        for (int row = 1; row <= kGridRows; ++row)
            for (int column = 1; column <= kGridColumns; ++column)
                grid_[row][column] = Text(r, CellField(row, column))
                                         .substr(0, static_cast<std::size_t>(CellWidth(column)));
        grid_[kGridRows][kGridColumns].clear();

        const std::string doubleRule(79, '\xCD');
        const std::string singleRule(79, '\xC4');
        con_.Color(kColours.Label);
        con_.Locate(kTopRuleRow, 1);
        con_.Print(doubleRule);
        con_.Color(kColours.Heading);
        con_.Locate(kHeadingRow, 1);
        // Captions come from the definitions file: one longer than the row is cut, not wrapped.
        con_.Print(ShownPart(p_.ImprovementCaption[1], kCaptionShown));
        con_.Color(kColours.Label);
        con_.Locate(kHeadingRow + 1, 1);
        con_.Print(singleRule);
        for (int row = 1; row <= kGridRows; ++row) {
            con_.Locate(CellRow(row), 1);
            con_.Print(
                ShownPart(p_.ImprovementCaption[static_cast<std::size_t>(row + 1)], kCaptionShown));
        }
        con_.Locate(kHintRow - 1, 1);
        con_.Print(doubleRule);
        con_.Locate(kHintRow, 1);
        con_.Print(singleRule);
        con_.Locate(kHintRow + 1, 1);
        con_.Print(doubleRule);
        con_.Color(kColours.Value, kColours.Screen);
        for (int row = 1; row <= kGridRows; ++row)
            for (int column = 1; column <= kGridColumns; ++column) {
                con_.Locate(CellRow(row), CellColumn(column));
                con_.Print(grid_[row][column]);
            }
    }

    void HintLine() {
        std::string hint =
            p_.ImprovementChoice[static_cast<std::size_t>(row_)][static_cast<std::size_t>(column_)];
        if (hint.size() > kLongestHint) hint.resize(kLongestHint);
        con_.Color(kColours.Label, kColours.Screen);
        con_.Locate(kHintRow, 1);
        con_.Print(std::string(79, '\xC4'));
        con_.Locate(kHintRow, kHintCentre - Length(hint) / 2);
        con_.Print("\xB6 ");
        con_.Color(kColours.Hint);
        con_.Print(hint);
        con_.Color(kColours.Label);
        con_.Print(" \xC7");
    }

    void Arrive(int row, int column) {
        if (IsUnusedCell(row, column)) row = 1, column = 1;
        row_ = row;
        column_ = column;
        TypedText.clear();
        width_ = CellWidth(column_);
        HintLine();
        con_.ShowCursor(false);
        CellText = grid_[row_][column_];
        con_.Color(kColours.Highlight, kColours.HighlightBackground);
        con_.Locate(CellRow(row_), CellColumn(column_));
        con_.Print(FitText(CellText, static_cast<std::size_t>(width_)));
        con_.Locate(CellRow(row_), CellColumn(column_));
    }

    // The highlight leaves the cell: it keeps what it now holds and goes back to the grid colours.
    void Leave() {
        grid_[row_][column_] = CellText;
        con_.Color(kColours.Value, kColours.Screen);
        con_.Locate(CellRow(row_), CellColumn(column_));
        con_.Print(FitText(CellText, static_cast<std::size_t>(width_)));
    }

    void Move(int row, int column) {
        Leave();
        Arrive(row, column);
    }

    void WalkDown() {
        grid_[kGridRows][kGridColumns].clear();
        int row = row_ + 1;
        int column = column_;
        if (row > kGridRows) {
            row = 1;
            column = column == kGridColumns ? 1 : column + 1;
        }
        Move(row, column);
    }

    void Backspace() {
        if (TypedText.empty()) {
            p_.ui.Tone(tone::EmptyBackspace);
            return;
        }
        TypedText.pop_back();
        StoreText(CellText, TypedText, CellField(row_, column_).entry->rule);
        grid_[row_][column_] = CellText;
        con_.Color(kColours.Highlight, kColours.HighlightBackground);
        con_.Locate(CellRow(row_), CellColumn(column_));
        con_.Print(TypedText + " \x1D");
    }

    void Type(char c) {
        TypedText += c;
        if (Length(TypedText) > width_) {
            p_.ui.Tone(tone::CellTooLong);
            TypedText.resize(static_cast<std::size_t>(width_));
            return;
        }
        con_.Color(kColours.Highlight, kColours.HighlightBackground);
        if (TypedText.size() == 1) {
            // The first character typed replaces the old value instead of editing it.
            con_.Locate(CellRow(row_), CellColumn(column_));
            con_.Print(std::string(static_cast<std::size_t>(width_), ' '));
            con_.Locate(CellRow(row_), CellColumn(column_));
        }
        con_.Print(std::string(1, c));
        // The report file separates its items with commas, so no typed cell may keep one.
        StoreText(CellText, TypedText, CellField(row_, column_).entry->rule);
    }

    void CopyBack() {
        Report& r = p_.report;
        for (int row = 1; row <= kGridRows; ++row)
            for (int column = 1; column <= kGridColumns; ++column)
                Text(r, CellField(row, column)) = grid_[row][column];
    }

    Program& p_;
    Console& con_;
    ImprovementGrid grid_{};
    int row_ = 1;
    int column_ = 1;
    int width_ = CellWidth(1);
    std::string TypedText;
    std::string CellText;
};

}  // namespace

Destination SectionI(Program& p) {
    return ImprovementsScreen(p).Run();
}

}  // namespace vedo
