// Screens K to P: interior finish and heating/cooling as short text fields, kitchen equipment,
// attic and car storage as yes/no codes, and the property rating with the two remaining lives.
#include <array>
#include <span>
#include <string>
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

// K's fields, one a row from row 3. A lone "." stays on the screen until it is completed, and
// only then empties its text (the field's rule).
constexpr std::array<Field, 9> kInteriorFinishFields{{
    {3, 1, "FLOORS       |", &fields::kInteriorFloors},
    {4, 1, "WALLS        |", &fields::kInteriorWalls},
    {5, 1, "TRIM-FINISH  |", &fields::kInteriorTrim},
    {6, 1, "BATH FLOOR   |", &fields::kInteriorBathFloor},
    {7, 1, "BATH WAINSCOT|", &fields::kInteriorBathWainscot},
    {8, 1, "DOORS        |", &fields::kInteriorDoors},
    {9, 1, "OTHER        |", &fields::kInteriorOther1},
    {10, 1, "OTHER        |", &fields::kInteriorOther2},
    {11, 1, "FIREPLACE    |", &fields::kInteriorFireplace},
}};

// L's fields, one a row from row 3, as K's. The row between heating and cooling carries the
// cooling subheading.
constexpr std::array<Field, 8> kHeatingCoolingFields{{
    {3, 1, "TYPE     |", &fields::kHeatingType},
    {4, 1, "FUEL     |", &fields::kHeatingFuel},
    {5, 1, "CONDITION|", &fields::kHeatingCondition},
    {6, 1, "ADEQUACY |", &fields::kHeatingAdequacy},
    {8, 1, "CENTRAL  |", &fields::kCoolingCentral},
    {9, 1, "OTHER    |", &fields::kCoolingOther},
    {10, 1, "CONDITION|", &fields::kCoolingCondition},
    {11, 1, "ADEQUACY |", &fields::kCoolingAdequacy},
}};

// The row between the heating and the cooling fields.
constexpr int kCoolingRow = kHeatingCoolingFields[3].Row + 1;

void CoolingSubheading(Console& con) {
    con.Locate(kCoolingRow, 1);
    con.Color(kColours.Heading);
    con.Print("    COOLING");
    con.Color(kColours.Label);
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

constexpr std::array<FieldRef, 9> kKitchenCodes{{{&fields::kKitchenRefrigerator},
                                                 {&fields::kKitchenRange},
                                                 {&fields::kKitchenDisposal},
                                                 {&fields::kKitchenDishwasher},
                                                 {&fields::kKitchenFanHood},
                                                 {&fields::kKitchenCompactor},
                                                 {&fields::kKitchenWasherDryer},
                                                 {&fields::kKitchenMicrowave},
                                                 {&fields::kKitchenIntercom}}};
constexpr std::array<FieldRef, 7> kAtticCodes{{{&fields::kAtticNone},
                                               {&fields::kAtticStairs},
                                               {&fields::kAtticDropStair},
                                               {&fields::kAtticScuttle},
                                               {&fields::kAtticFloor},
                                               {&fields::kAtticHeated},
                                               {&fields::kAtticFinished}}};
constexpr std::array<FieldRef, 12> kCarStorageCodes{{{&fields::kCarGarage},
                                                     {&fields::kCarCarport},
                                                     {&fields::kCarNone},
                                                     {&fields::kCarAttached},
                                                     {&fields::kCarDetached},
                                                     {&fields::kCarBuiltIn},
                                                     {&fields::kCarAdequate},
                                                     {&fields::kCarInadequate},
                                                     {&fields::kCarElectricDoor},
                                                     {&fields::kCarHouseEntry},
                                                     {&fields::kCarOutsideEntry},
                                                     {&fields::kCarBasementEntry}}};
constexpr std::array<FieldRef, 10> kRatingCodes{{{&fields::kRatingQuality},
                                                 {&fields::kRatingCondition},
                                                 {&fields::kRatingRoomSizes},
                                                 {&fields::kRatingClosets},
                                                 {&fields::kRatingInsulation},
                                                 {&fields::kRatingPlumbing},
                                                 {&fields::kRatingElectrical},
                                                 {&fields::kRatingKitchen},
                                                 {&fields::kRatingCompatibility},
                                                 {&fields::kRatingAppeal}}};
static_assert(kKitchenCodes.size() == KitchenItem.size() &&
              kAtticCodes.size() == AtticItem.size() &&
              kCarStorageCodes.size() == CarStorageItem.size() &&
              kRatingCodes.size() == RatingItem.size());

// The keys 1 and 2 answer Yes and No; "=" is the list's filler key.
constexpr std::string_view YesNoKeys = "12==";
// The legend of every yes/no question, beside it; O's condition and P's lives line up with it.
constexpr int kYesNoColumn = 30;
constexpr std::string_view RatingKeys = "1234";

// Screens M, N and O up to the last code: the list, the legend beside it, and the picker.
void YesNoList(Program& p, std::string_view title, CodeList codes,
               std::span<const std::string_view> items) {
    Console& con = p.ui.console;
    TitleRow(p, title);
    const int n = static_cast<int>(items.size());
    CopyCodesToScratch(p.report, codes);
    ShowOptionList(p.ui, CodeScratchOf(p.report), items);
    for (int i = 1; i <= n; ++i) {
        con.Locate(i + 1, kYesNoColumn);
        con.Print("1=Yes  2=No");
    }
    AskCodes(p.ui, p.report, codes, YesNoKeys);
}

constexpr int kLifeColumn = kYesNoColumn;
constexpr int kLifeEntryColumn = 40;

// A remaining life's row: the label and the stored life, on a row blanked first (row 16 held the
// legend). A life too wide for the ten columns before the entry fills them with "*".
void DrawLife(Console& con, int row, std::string_view label, float life) {
    con.Color(kColours.Label);
    BlankToRowEnd(con, row, 1);
    con.Print(label);
    con.Locate(row, kLifeColumn);
    con.Print(NumberInPlace(life, kLifeEntryColumn - kLifeColumn));
}

// A remaining life, stored by its rule: 0 (also an empty line) keeps the value from before the
// entry. The row is drawn again after the entry, so it shows the stored life and not the typed
// line.
void TakeLife(Program& p, int row, std::string_view label, const FieldEntry& life) {
    Console& con = p.ui.console;
    Report& r = p.report;
    DrawLife(con, row, label, Number(r, {&life}));
    con.Locate(row, kLifeEntryColumn);
    ValueEntryNumber(p.ui, "", false, [&](float entered) { StoreNumber(r, {&life}, entered); });
    DrawLife(con, row, label, Number(r, {&life}));
    con.Locate(row + 1, 1);
}

}  // namespace

Destination SectionK(Program& p) {
    TitleRow(p, "K:  INTERIOR FINISH", kColours);
    FieldTable(p.ui, kInteriorFinishFields, p.report, kColours);
    return Destination::To(Place::SelectorNext);
}

Destination SectionL(Program& p) {
    TitleRow(p, "L:  HEATING", kColours);
    DrawFields(p.ui, kHeatingCoolingFields, p.report, kColours);
    CoolingSubheading(p.ui.console);
    EditFields(p.ui, kHeatingCoolingFields, p.report);
    return Destination::To(Place::SelectorNext);
}

Destination SectionM(Program& p) {
    YesNoList(p, "M:  KITCHEN EQUIPMENT ", kKitchenCodes, KitchenItem);
    return Destination::To(Place::SelectorNext);
}

Destination SectionN(Program& p) {
    YesNoList(p, "N:  ATTIC", kAtticCodes, AtticItem);
    return Destination::To(Place::SelectorNext);
}

Destination SectionO(Program& p) {
    Console& con = p.ui.console;
    Report& r = p.report;
    YesNoList(p, "O:  CARPORT DATA", kCarStorageCodes, CarStorageItem);

    // Both rows are drawn again after their entries, so that they show what is stored rather
    // than the typed line beside an old value.
    // The two rows below the longest list.
    constexpr int carsRow = 15;
    constexpr int conditionRow = carsRow + 1;
    constexpr std::string_view carsLabel = "No. Cars        ";
    float& carCount = Number(r, {&fields::kCarCount});
    const auto drawCars = [&] {
        con.Color(kColours.Label);
        BlankToRowEnd(con, carsRow, 1);
        con.Print(std::string(carsLabel) + NumberText(carCount));
    };
    drawCars();
    // The count is typed as a text: an empty line keeps it, and what is no number counts 0.
    ValueEntryText(p.ui, "", false, [&](const std::string& cars) {
        if (!EmptyKeeps(cars)) carCount = static_cast<float>(NumericValue(cars));
    });
    drawCars();

    constexpr int conditionColumn = kYesNoColumn;
    const auto drawCondition = [&] {
        BlankToRowEnd(con, conditionRow, 1);
        con.Locate(conditionRow, conditionColumn);
        con.Print(
            ShownPart(Text(r, {&fields::kCarCondition}), Console::kColumns - conditionColumn));
        con.Locate(conditionRow, 1);
        con.Print("Condition");
    };
    drawCondition();
    ValueEntryText(p.ui, "", false, [&](const std::string& condition) {
        StoreText(r, {&fields::kCarCondition}, condition);
    });
    drawCondition();
    con.Locate(conditionRow + 1, 1);
    return Destination::To(Place::SelectorNext);
}

Destination SectionP(Program& p) {
    Console& con = p.ui.console;
    Report& r = p.report;
    TitleRow(p, "P:  PROPERTY RATING");
    con.Locate(kRatingLegendRow, 1);
    con.Print("   1=Good   2=Average   3=Fair   4=Poor");
    DrawRatedList(con, RatingItem, r, kRatingCodes);
    AskCodes(p.ui, r, kRatingCodes, RatingKeys);

    // The lives take the legend's place, the row above it blanked.
    con.Color(kColours.Label);
    con.Locate(kRatingLegendRow - 1, 1);
    con.Print(p.BlankLine);
    TakeLife(p, kRatingLegendRow, "REMAINING ECONOMIC LIFE", fields::kRatingEconomicLife);
    TakeLife(p, kRatingLegendRow + 2, "REMAINING PHYSICAL LIFE", fields::kRatingPhysicalLife);
    return Destination::To(Place::SelectorNext);
}

}  // namespace vedo
