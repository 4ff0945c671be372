// Where each field of the report stands in the data standard's appraisal report (UAD 3.6 on the
// MISMO 3.6 model): one row per field that has a counterpart there, keyed by its catalogue entry.
// A field with no row, or whose row is approximate, is written as well, as it is stored, under
// our own extension namespace, so that nothing of a report is lost in the XML.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "report/field_catalogue.h"
#include "report/report.h"

namespace vedo {

// The namespace of the elements that carry what the standard has no place for.
inline constexpr std::string_view kUadExtensionNamespace = "https://vedo.example/uad-extension/1";
inline constexpr std::string_view kUadNamespace = "http://www.mismo.org/residential/2009/schemas";

enum class UadMatch : std::uint8_t {
    Exact,        // the same meaning, the stored value as it stands
    Approximate,  // read into the standard's form (a date, an amount, a code) or a near meaning
};

// How the stored value is written into its element.
enum class UadValue : std::uint8_t {
    Text,            // as stored
    Line,            // as stored, one line of a text several fields make up (joined by line ends)
    Amount,          // a sum of money: a number field as it is, a text read as a number
    Count,           // a whole number of at least 0
    Number,          // a number
    Date,            // a date as appraisers write it, as year, year and month, or a whole date
    Year,            // a year of four digits
    Code,            // a code: its answer 1, 2, ... is the name at that place in `answers`
    FullBaths,       // a count of baths written "2.5" or "2.1": the whole baths
    HalfBaths,       // the same: the half baths
    ProximityMiles,  // a proximity "0.5 mi NE": the distance in miles
    ProximityDirection,  // the same: the direction, as the standard names it ("NorthEast")
};

struct UadRow {
    const FieldEntry* field;
    // For a family: the one number it stands for, or 0 for every number, the path's "{n}"
    // standing for it.
    int number;
    // Under MESSAGE; the abbreviations of UadPrefixes() stand for the common beginnings.
    std::string_view path;
    UadMatch match;
    UadValue value;
    std::string_view why;
    std::string_view answers = {};  // a code's names, "|" between, empty where it has none
};

// The table, in the order of the catalogue.
std::span<const UadRow> UadMap();

// The beginnings of the paths: "$S" the service, "$A" the valuation analysis, "$R" the report
// of the valuation, "$P" the subject property, "$C" the comparable "{n}".
struct UadPrefix {
    std::string_view name;
    std::string_view path;
};
std::span<const UadPrefix> UadPrefixes();

// The row's path whole, the number of a family's field put in for "{n}".
std::string UadPath(const UadRow& row, int number);
// A path written with the abbreviations, whole.
std::string UadExpand(std::string_view path, int number = 0);

// The text that goes into the row's element for this value of the field; nullopt when the
// value is empty (0 or "") or cannot be written in the element's form (a price "about 90").
std::optional<std::string> UadElementText(const UadRow& row, const Report& r, const FieldRef& f);

// The stored value as a text: a text as it is, a number in its shortest exact decimal form.
std::string StoredValueText(const Report& r, const FieldRef& f);

// A comparable's proximity as typed, read only where it reads cleanly: a distance in miles
// ("0.5 mi", "1 mile", "0.25mi") and at most one direction (N, NE, ... or north, northeast, ...),
// nothing else. Both are empty when it does not read so ("2 blocks north", "nearby", "0.5 NE").
struct UadProximity {
    std::optional<std::string> miles;      // "0.5"
    std::optional<std::string> direction;  // "NorthEast"
};
UadProximity ReadProximity(std::string_view text);

// Whether the field has an exact row of the map (its value then stands only there).
bool HasExactRow(const FieldRef& f);

}  // namespace vedo
