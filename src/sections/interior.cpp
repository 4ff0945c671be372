// Screens K to P: interior finish and heating/cooling as short text fields, kitchen equipment,
// attic and car storage as yes/no codes, and the property rating with the two remaining lives.
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "core/number_text.h"
#include "sections/screen_parts.h"
#include "sections/sections.h"
#include "ui/boxes.h"
#include "ui/entry.h"
#include "ui/option_picker.h"

namespace vedo {

namespace {

// One text field per row: element i on row i + 2, label and value together from column 1.
struct FieldRowLayout {
    int element;
    std::string_view label;
};

// A text longer than its field (from a file written elsewhere) is shown cut to it.
void DrawFieldRow(Console& con, const FieldRowLayout& f, const std::string& value, int width) {
    con.Locate(f.element + 2, 1);
    con.Color(7);
    con.Print(f.label);
    con.Color(15);
    const std::string_view shown = ShownPart(value, width);
    con.Print(shown);
    con.Color(7);
    con.Print(Underscores(width - Length(shown) + 1));
}

void EditFieldRow(Ui& ui, const FieldRowLayout& f, std::string& value, int width) {
    const std::string EditResult =
        TextFieldEditor(ui, f.label, PositionCode(f.element + 2, 1), width);
    if (!EditResult.empty()) value = EditResult;
}

// A single "." empties a text: the editor cannot, since an empty entry keeps the old value.
void EmptyDots(std::span<std::string> texts, std::span<const FieldRowLayout> fields) {
    for (const FieldRowLayout& f : fields) {
        std::string& text = texts[static_cast<std::size_t>(f.element)];
        if (text == ".") text.clear();
    }
}

constexpr std::array<FieldRowLayout, 9> InteriorFinishLabel{{
    {1, "FLOORS       |"},
    {2, "WALLS        |"},
    {3, "TRIM-FINISH  |"},
    {4, "BATH FLOOR   |"},
    {5, "BATH WAINSCOT|"},
    {6, "DOORS        |"},
    {7, "OTHER        |"},
    {8, "OTHER        |"},
    {9, "FIREPLACE    |"},
}};

// Element 5 has no field: its row carries the cooling subheading.
constexpr std::array<FieldRowLayout, 8> HeatingCoolingLabel{{
    {1, "TYPE     |"},
    {2, "FUEL     |"},
    {3, "CONDITION|"},
    {4, "ADEQUACY |"},
    {6, "CENTRAL  |"},
    {7, "OTHER    |"},
    {8, "CONDITION|"},
    {9, "ADEQUACY |"},
}};

void CoolingSubheading(Console& con) {
    con.Locate(7, 1);
    con.Color(15);
    con.Print("    COOLING");
    con.Color(7);
}

constexpr std::array<std::string_view, 9> KitchenItem{"REFRIGERATOR", "RANGE/OVEN", "DISPOSAL",
                                                      "DISHWASHER",   "FAN/HOOD",   "COMPACTOR",
                                                      "WASHER/DRYER", "MICROWAVE",  "INTERCOM"};
constexpr std::array<std::string_view, 7> AtticItem{"NONE",  "STAIRS", "DROP STAIR", "SCUTTLE",
                                                    "FLOOR", "HEATED", "FINISHED"};
constexpr std::array<std::string_view, 12> CarStorageItem{
    "GARAGE",   "CARPORT",    "NONE",          "ATTACHED",    "DETACHED",      "BUILT-IN",
    "ADEQUATE", "INADEQUATE", "ELECTRIC DOOR", "HOUSE ENTRY", "OUTSIDE ENTRY", "BASEMENT ENTRY"};
constexpr std::array<std::string_view, 10> RatingItem{
    "CONSTRUCTION QUALITY", "CONDITION",    "ROOM SIZE AND LAYOUT", "CLOSETS AND STORAGE",
    "INSULATION",           "PLUMBING",     "ELECTRICAL",           "KITCHEN CABINETS",
    "COMPATIBLILITY",       "MARKET APPEAL"};

// The keys 1 and 2 answer Yes and No; "=" is the list's filler key.
constexpr std::string_view YesNoKeys = "12==";
constexpr std::string_view RatingKeys = "1234";

// Screens M, N and O up to the last code: the list, the legend beside it, and the picker.
template <class CodeArray>
void YesNoList(Program& p, std::string_view title, CodeArray& codes,
               std::span<const std::string_view> items) {
    Console& con = p.ui.console;
    TitleRow(p, title);
    const int n = static_cast<int>(items.size());
    auto& CodeScratch = p.report.CodeScratch;
    for (int i = 1; i <= n; ++i)
        CodeScratch[static_cast<std::size_t>(i)] = codes[static_cast<std::size_t>(i)];
    ShowOptionList(p.ui, CodeScratch, items);
    for (int i = 1; i <= n; ++i) {
        con.Locate(i + 1, 30);
        con.Print("1=Yes  2=No");
    }
    PickCodes(p.ui, codes, n, YesNoKeys, CodeScratch);
}

constexpr int kLifeColumn = 30;
constexpr int kLifeEntryColumn = 40;

// A remaining life's row: the label and the stored life, on a row blanked first (row 16 held the
// legend). A life too wide for the ten columns before the entry fills them with "*".
void DrawLife(Console& con, int row, std::string_view label, float life) {
    con.Color(7);
    BlankToRowEnd(con, row, 1);
    con.Print(label);
    con.Locate(row, kLifeColumn);
    con.Print(NumberInPlace(life, kLifeEntryColumn - kLifeColumn));
}

// A remaining life: 0 (also an empty line) keeps the value from before the entry. The row is
// drawn again after the entry, so it shows the stored life and not the typed line.
void TakeLife(Program& p, int row, std::string_view label, float& life) {
    Console& con = p.ui.console;
    DrawLife(con, row, label, life);
    con.Locate(row, kLifeEntryColumn);
    const float entered = ValueEntryNumber(p.ui, "");
    if (entered != 0.0f) life = entered;
    DrawLife(con, row, label, life);
    con.Locate(row + 1, 1);
}

}  // namespace

Destination SectionK(Program& p) {
    Console& con = p.ui.console;
    auto& InteriorFinish = p.report.InteriorFinish;
    TitleRow(p, "K:  INTERIOR FINISH");
    for (const FieldRowLayout& f : InteriorFinishLabel)
        DrawFieldRow(con, f, InteriorFinish[static_cast<std::size_t>(f.element)], 10);
    for (const FieldRowLayout& f : InteriorFinishLabel)
        EditFieldRow(p.ui, f, InteriorFinish[static_cast<std::size_t>(f.element)], 10);
    EmptyDots(InteriorFinish, InteriorFinishLabel);
    return Destination::To(Place::SelectorNext);
}

Destination SectionL(Program& p) {
    Console& con = p.ui.console;
    auto& HeatingCooling = p.report.HeatingCooling;
    TitleRow(p, "L:  HEATING");
    for (const FieldRowLayout& f : HeatingCoolingLabel) {
        if (f.element == 6) CoolingSubheading(con);
        DrawFieldRow(con, f, HeatingCooling[static_cast<std::size_t>(f.element)], 5);
    }
    for (const FieldRowLayout& f : HeatingCoolingLabel) {
        if (f.element == 6) CoolingSubheading(con);
        EditFieldRow(p.ui, f, HeatingCooling[static_cast<std::size_t>(f.element)], 5);
    }
    // Element 5 is no field of this screen, so the rule leaves it alone too.
    EmptyDots(HeatingCooling, HeatingCoolingLabel);
    return Destination::To(Place::SelectorNext);
}

Destination SectionM(Program& p) {
    YesNoList(p, "M:  KITCHEN EQUIPMENT ", p.report.KitchenCode, KitchenItem);
    return Destination::To(Place::SelectorNext);
}

Destination SectionN(Program& p) {
    YesNoList(p, "N:  ATTIC", p.report.AtticCode, AtticItem);
    return Destination::To(Place::SelectorNext);
}

Destination SectionO(Program& p) {
    Console& con = p.ui.console;
    Report& r = p.report;
    YesNoList(p, "O:  CARPORT DATA", r.CarStorageCode, CarStorageItem);

    // Both rows are drawn again after their entries, so that they show what is stored rather
    // than the typed line beside an old value.
    constexpr std::string_view carsLabel = "No. Cars        ";
    const auto drawCars = [&] {
        con.Color(7);
        BlankToRowEnd(con, 15, 1);
        con.Print(std::string(carsLabel) + NumberText(r.CarCount));
    };
    drawCars();
    const std::string cars = ValueEntryText(p.ui, "");
    if (!cars.empty()) r.CarCount = static_cast<float>(NumericValue(cars));
    drawCars();

    constexpr int conditionColumn = 30;
    const auto drawCondition = [&] {
        BlankToRowEnd(con, 16, 1);
        con.Locate(16, conditionColumn);
        con.Print(ShownPart(r.CarStorageCondition, Console::kColumns - conditionColumn));
        con.Locate(16, 1);
        con.Print("Condition");
    };
    drawCondition();
    const std::string condition = ValueEntryText(p.ui, "");
    if (!condition.empty()) r.CarStorageCondition = ReplaceCommaColon(condition);
    drawCondition();
    con.Locate(17, 1);
    return Destination::To(Place::SelectorNext);
}

Destination SectionP(Program& p) {
    Console& con = p.ui.console;
    Report& r = p.report;
    TitleRow(p, "P:  PROPERTY RATING");
    con.Locate(16, 1);
    con.Print("   1=Good   2=Average   3=Fair   4=Poor");
    for (int i = 1; i <= 10; ++i) {
        con.Locate(i + 1, 6);
        con.Print(RatingItem[static_cast<std::size_t>(i - 1)]);
    }
    for (int i = 1; i <= 10; ++i) {
        con.Locate(i + 1, 2);
        // A rating from a file may be any number: one too wide stays out of the label.
        con.Print(NumberInPlace(r.PropertyRating[static_cast<std::size_t>(i)], 3));
    }
    PickCodes(p.ui, r.PropertyRating, 10, RatingKeys, r.CodeScratch);

    con.Color(7);
    con.Locate(15, 1);
    con.Print(p.BlankLine);
    TakeLife(p, 16, "REMAINING ECONOMIC LIFE", r.PropertyRating[11]);
    TakeLife(p, 18, "REMAINING PHYSICAL LIFE", r.PropertyRating[12]);
    return Destination::To(Place::SelectorNext);
}

}  // namespace vedo
