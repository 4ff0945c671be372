// The sales a report holds, as the comparables store keeps them: the subject (column 0 of the
// sales grid, with the report's value and its appraisal date) and each comparable (1 to 3), every
// grid row by the catalogue's name for it. No database here: the store and its tests share it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "report/report.h"

namespace vedo {

// A grid row of the sales comparison as a column of the store: `column` is what follows
// "sales.comparable[]." in the catalogue (`address`, `price`, `location_adjustment`), `text`
// whether it holds a text.
struct SaleColumn {
    std::string column;
    bool text = true;
};
// Every comparable field of the catalogue, in its order.
const std::vector<SaleColumn>& SaleColumns();

struct Sale {
    int gridColumn = 0;  // 0 the subject, 1 to 3 the comparables
    // The value of each of SaleColumns(), a text as stored (a typed comma is ";"); none where
    // the subject has no such row (its proximity, its adjustments).
    std::vector<std::variant<std::monostate, std::string, double>> values;
    std::string address, city;  // for the subject the longer ones of its first screen, if any
    std::string dateAsWritten;  // the date row (the subject: its appraisal date), as typed
    std::string soldOn;         // the date as the one date reader reads it, ISO; empty: none
    long soldLast = 0;          // the last day the written date can mean, as YYYYMMDD; 0: none
    std::optional<double> price, area, rooms, value;
    std::string appraisalDate;  // the subject's, as typed
    std::string texts;          // every text of the sale, for the search by words
};

// The subject and the comparables that hold anything; a comparable whose rows are all blank
// or 0 is no sale.
std::vector<Sale> SalesOf(const Report& report);

// The leading number of a text as the user typed it: blanks in front passed over, a typed comma
// (stored ";") or "," between digits read past, so "1;500 sf" is 1500 and "7 3 2" is 7; nullopt
// when the text does not begin with a number.
std::optional<double> LeadingNumber(std::string_view text);

}  // namespace vedo
