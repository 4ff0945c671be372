// Report files for the comparables store: the tests' generator, whose every report has sales
// distinct from every other's, and the variety a benchmark gives it so that a search over
// thousands of them picks as few as it would in an office's folder.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "report/field_catalogue.h"
#include "report/report.h"
#include "report/report_format.h"

namespace vedo::test {

using Values = std::vector<std::pair<std::string, std::string>>;

// A report file whose fields, named by the catalogue, hold the values given; the rest as a start
// leaves them. A number field takes the value's number.
inline std::string ReportWith(const Values& values) {
    Report r;
    PutStartValues(r);
    for (const auto& [name, value] : values) {
        const std::optional<FieldRef> f = FieldNamed(name);
        if (!f) throw std::runtime_error("no field " + name);
        if (f->entry->kind == FieldKind::Text)
            Text(r, *f) = value;
        else
            Number(r, *f) = std::stof(value);
    }
    return WriteReportText(r);
}

// What a generated report's sales are made of beyond their number; left unset, a part is what
// the tests' reports have.
struct ReportVariety {
    std::string street = "OAK";
    std::string city = "SPRINGFIELD";
    std::string appraisalDate = "06/15/2026";
    struct Comparable {
        std::string street = "ELM", city = "SHELBYVILLE";
        std::optional<int> price, area;
        std::string dateOfSale;  // empty: "C/2026"
    };
    Comparable comparables[3];
};

// Report `n`: its subject and three comparables distinct from every other report's ("n OAK ST",
// "n*10+1 ELM ST", ...), priced and dated by n unless `v` says otherwise.
inline std::string GeneratedReport(int n, const ReportVariety& v) {
    Values values{{"subject.address", std::to_string(n) + " " + v.street + " ST"},
                  {"subject.city", v.city},
                  {"reconciliation.appraisal_date", v.appraisalDate},
                  {"sales.indicated_value", std::to_string(200000 + n * 1000)}};
    for (int c = 1; c <= 3; ++c) {
        const ReportVariety::Comparable& k = v.comparables[c - 1];
        const std::string p = "sales.comparable[" + std::to_string(c) + "].";
        values.push_back({p + "address", std::to_string(n * 10 + c) + " " + k.street + " ST"});
        values.push_back({p + "city", k.city});
        values.push_back({p + "price", std::to_string(k.price.value_or(100000 + n * 1000 + c))});
        values.push_back({p + "date_of_sale",
                          k.dateOfSale.empty() ? std::to_string(c) + "/2026" : k.dateOfSale});
        values.push_back({p + "living_area", std::to_string(k.area.value_or(1000 + n * 10 + c))});
        values.push_back({p + "rooms", std::to_string(5 + c) + "-3-2"});
    }
    return ReportWith(values);
}

inline std::string GeneratedReport(int n, const std::string& street = "OAK") {
    ReportVariety v;
    v.street = street;
    return GeneratedReport(n, v);
}

// The streets and cities a varied report takes its sales' from: a word search for one of them
// picks about one sale in as many as the list holds.
inline const std::vector<std::string>& VarietyStreets() {
    static const std::vector<std::string> streets{
        "OAK",      "ELM",      "MAPLE",    "BIRCH",    "CEDAR",     "PINE",
        "ASH",      "WILLOW",   "SPRUCE",   "POPLAR",   "HICKORY",   "WALNUT",
        "CHESTNUT", "LINDEN",   "SYCAMORE", "MAGNOLIA", "HAWTHORN",  "ALDER",
        "LAUREL",   "JUNIPER",  "CYPRESS",  "REDWOOD",  "HOLLY",     "BEECH",
        "LOCUST",   "MULBERRY", "DOGWOOD",  "HEMLOCK",  "SASSAFRAS", "TAMARACK"};
    return streets;
}
inline const std::vector<std::string>& VarietyCities() {
    static const std::vector<std::string> cities{"SPRINGFIELD",   "SHELBYVILLE",      "OGDENVILLE",
                                                 "CAPITAL CITY",  "NORTH HAVERBROOK", "BROCKWAY",
                                                 "WAVERLY HILLS", "CYPRESS CREEK",    "PARIS",
                                                 "MILLBROOK",     "FAIRVIEW",         "RIVERTON"};
    return cities;
}

// Report `n` with streets, cities, prices ($90,000 to $899,000), dates (2019 to 2026, written
// as appraisers write them) and areas (800 to 3,799 sf) of its own, the same for the same `n`.
inline std::string VariedReport(int n) {
    std::uint64_t state = 0x9e3779b97f4a7c15ull * static_cast<std::uint64_t>(n + 1);
    const auto next = [&state](int below) {
        state += 0x9e3779b97f4a7c15ull;
        std::uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return static_cast<int>((z ^ (z >> 31)) % static_cast<std::uint64_t>(below));
    };
    const auto& streets = VarietyStreets();
    const auto& cities = VarietyCities();
    const auto two = [](int d) { return (d < 10 ? "0" : "") + std::to_string(d); };
    ReportVariety v;
    v.street = streets[next(static_cast<int>(streets.size()))];
    v.city = cities[next(static_cast<int>(cities.size()))];
    v.appraisalDate =
        two(1 + next(12)) + "/" + two(1 + next(28)) + "/" + std::to_string(2019 + next(8));
    for (ReportVariety::Comparable& k : v.comparables) {
        k.street = streets[next(static_cast<int>(streets.size()))];
        k.city = cities[next(static_cast<int>(cities.size()))];
        k.price = 90000 + 1000 * next(810);
        k.area = 800 + next(3000);
        const int year = 2019 + next(8), month = 1 + next(12), day = 1 + next(28);
        switch (next(3)) {
            case 0:
                k.dateOfSale = std::to_string(month) + "/" + std::to_string(year);
                break;
            case 1:
                k.dateOfSale = two(month) + "/" + two(day) + "/" + two(year % 100);
                break;
            default:
                k.dateOfSale = two(month) + "/" + two(day) + "/" + std::to_string(year);
                break;
        }
    }
    return GeneratedReport(n, v);
}

}  // namespace vedo::test
