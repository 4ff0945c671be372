// The agencies' published compliance rules that can be decided on what a report holds: each a
// row of a table (the rule's id, its severity, the catalogue fields it reads, a small test), so
// that `vedo check --uad` says before delivery what the agencies' portal would refuse. The
// findings are worded here; only the ids and severities are the agencies'.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "report/report.h"
#include "report/written_date.h"

namespace vedo {

enum class UadSeverity : std::uint8_t { Fatal, Warning };

std::string_view SeverityName(UadSeverity s);

// What a rule is decided on: the report, and the day it is checked on (a date of the appraisal
// must not lie ahead of it nor more than a year behind it).
struct UadRuleInput {
    const Report& report;
    WrittenDate today;  // a whole date
};

struct UadRule {
    std::string_view id;  // the agencies' message id, "UAD1001"
    UadSeverity severity;
    std::string_view category;  // subject, sales comparison, reconciliation, cost, income
    std::string_view fields;    // the catalogue fields it reads, ", " between
    bool perComparable;         // decided for each comparable the XML holds
    std::string_view finding;   // our words; a comparable's is said after "comparable N: "
    // Whether the report breaks it (for a comparable's rule, comparable `n`, 1 to 3).
    bool (*broken)(const UadRuleInput& in, int n);
};

std::span<const UadRule> UadRules();

struct UadFinding {
    std::string_view id;
    UadSeverity severity;
    std::string message;
};

// The findings, in the order of the table (a comparable's rule once for each comparable that
// breaks it).
std::vector<UadFinding> EvaluateUadRules(const UadRuleInput& in);

// Whether the XML of the report holds comparable n: it does when any of the comparable's
// mapped fields has a value.
bool UadHoldsComparable(const Report& r, int n);

// The form has no box saying an approach was developed: the cost and the income approaches are
// when any of their figures is filled in (the sales comparison always is). The rules and the
// export's indicators both ask these.
bool UadCostApproachTaken(const Report& r);
bool UadIncomeApproachTaken(const Report& r);

// What delivery asks for that the old form has no place for: one line each.
std::span<const std::string_view> UadDeliveryGaps();

}  // namespace vedo
