// The map of the report's fields onto the data standard's elements: whole, unambiguous, and the
// same as the README's table.
#include "uad/uad_map.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "report/field_catalogue.h"
#include "report/fields.h"
#include "tests/support/harness.h"

namespace vedo::test {

namespace {

// Together with LastOf this gives the range of numbers a row covers. A row with its own number
// covers just that one, a family without one runs from first to last, and a single field gives 0
// to 0, so a loop between the two still runs once.
int FirstOf(const UadRow& row) {
    return row.number ? row.number : row.field->IsFamily() ? row.field->first : 0;
}
int LastOf(const UadRow& row) {
    return row.number ? row.number : row.field->IsFamily() ? row.field->last : 0;
}

// Compares addresses, not names: a copy of an entry would fail even with the same name, since a
// row has to point at the catalogue's own object.
bool InCatalogue(const FieldEntry* e) {
    for (const FieldEntry* c : Catalogue())
        if (c == e) return true;
    return false;
}

TEST(UadMap, EveryRowNamesOneFieldOfTheCatalogueAndAWholePath) {
    for (const UadRow& row : UadMap()) {
        ASSERT_TRUE(InCatalogue(row.field));
        const FieldEntry& e = *row.field;
        SCOPED_TRACE(std::string(e.name));
        // A number on a row picks one member out of a family, so it makes sense only on a family
        // and within its bounds. The ASSERT stops the test before first and last are read from a
        // field that is no family.
        if (row.number) {
            ASSERT_TRUE(e.IsFamily());
            EXPECT_GE(row.number, e.first);
            EXPECT_LE(row.number, e.last);
        }
        // The kind of value has to fit what the report stores: Text and Line need a text member,
        // and Code needs a code field as well as names for its answers.
        const bool texts = ShapeOf(e.member).texts;
        if (row.value == UadValue::Text || row.value == UadValue::Line) EXPECT_TRUE(texts);
        if (row.value == UadValue::Code) {
            EXPECT_EQ(e.kind, FieldKind::Code);
            EXPECT_FALSE(row.answers.empty());
        }
        EXPECT_FALSE(row.why.empty());
        const bool perComparable = row.path.find("$C") != std::string_view::npos ||
                                   row.path.find("{n}") != std::string_view::npos;
        // A family of the comparables stands in each comparable's element; a family of lines is
        // one text.
        EXPECT_EQ(perComparable, e.IsFamily() && row.number == 0 && row.value != UadValue::Line);
        // Each number is expanded, not just the first, so a placeholder left standing for one
        // member of a family is caught. The rfind from position 0 is a test of the prefix.
        for (int n = FirstOf(row); n <= LastOf(row); ++n) {
            const std::string path = UadPath(row, n);
            EXPECT_EQ(path.find('$'), std::string::npos) << path;
            EXPECT_EQ(path.find("{n}"), std::string::npos) << path;
            EXPECT_EQ(path.rfind("DOCUMENT_SETS/DOCUMENT_SET/DOCUMENTS/DOCUMENT/", 0), 0u) << path;
        }
    }
}

// No element takes the values of two fields, but for the lines of one text that are joined.
TEST(UadMap, NoElementHoldsTwoFields) {
    // From each expanded path to the first field that took it and that field's kind of value.
    std::map<std::string, std::pair<std::string, UadValue>> taken;
    for (const UadRow& row : UadMap())
        for (int n = FirstOf(row); n <= LastOf(row); ++n) {
            const std::string name = FieldRef{row.field, n}.Name();
            // emplace keeps the entry already there, so on a repeated path fresh is false and at
            // still holds the earlier field to compare with.
            const auto [at, fresh] = taken.emplace(UadPath(row, n), std::pair{name, row.value});
            if (fresh) continue;
            EXPECT_TRUE(row.value == UadValue::Line && at->second.second == UadValue::Line)
                << name << " and " << at->second.first << " both go to " << at->first;
            // Even joined lines must come from different fields, or the same line would stand
            // twice in the text.
            EXPECT_NE(at->second.first, name);
        }
}

// The values of the few kinds that are read, not written as they stand.
TEST(UadMap, ValuesAreReadIntoTheElementsForm) {
    // One field can have several rows, as the baths have one for full and one for half baths, so
    // the kind of value is needed to find the row. A missing row throws and so fails the test.
    const auto rowOf = [](const FieldEntry& e, UadValue v) -> const UadRow& {
        for (const UadRow& row : UadMap())
            if (row.field == &e && row.value == v) return row;
        throw std::logic_error("no such row");
    };
    struct Case {
        const FieldEntry& field;
        UadValue value;
        const char* stored;
        const char* written;  // nullptr: not written
    };
    using namespace fields;
    // In the half baths the digit after the point is read as a count, with 5 standing for one:
    // "2.5" gives 1, "2.2" gives 2 and "2" gives 0. An amount loses its "$" and ";", while a text
    // keeps its ";".
    for (const Case& c : {
             Case{kEstimatedValue, UadValue::Amount, "$285;000", "285000"},
             Case{kEstimatedValue, UadValue::Amount, " 285000.50 ", "285000.50"},
             Case{kEstimatedValue, UadValue::Amount, "-5", "-5"},
             Case{kEstimatedValue, UadValue::Amount, "+5", "5"},
             Case{kEstimatedValue, UadValue::Amount, "about 90", nullptr},
             Case{kEstimatedValue, UadValue::Amount, "1e5", nullptr},
             Case{kEstimatedValue, UadValue::Amount, "$", nullptr},
             Case{kEstimatedValue, UadValue::Amount, "", nullptr},
             Case{kFinishedBedrooms, UadValue::Count, "3", "3"},
             Case{kFinishedBedrooms, UadValue::Count, "03", "3"},
             Case{kFinishedBedrooms, UadValue::Count, "-3", nullptr},
             Case{kFinishedBedrooms, UadValue::Count, "3.5", nullptr},
             Case{kFinishedBedrooms, UadValue::Count, "9999999999", nullptr},
             Case{kFinishedBaths, UadValue::FullBaths, "2.5", "2"},
             Case{kFinishedBaths, UadValue::HalfBaths, "2.5", "1"},
             Case{kFinishedBaths, UadValue::HalfBaths, "2.2", "2"},
             Case{kFinishedBaths, UadValue::HalfBaths, "2", "0"},
             Case{kFinishedBaths, UadValue::FullBaths, "two", nullptr},
             Case{kAppraisalDate, UadValue::Date, "5/2026", "2026-05"},
             Case{kAppraisalDate, UadValue::Date, "as of inspection", nullptr},
             Case{kSubjectAddress, UadValue::Text, "1 MAIN ST; APT 2", "1 MAIN ST; APT 2"},
             Case{kSubjectAddress, UadValue::Text, "   ", nullptr},
         }) {
        Report r{};
        const FieldRef f{&c.field};
        Text(r, f) = c.stored;
        const auto got = UadElementText(rowOf(c.field, c.value), r, f);
        // The message reads *got only when the check has failed, which is when got holds a value.
        if (c.written)
            EXPECT_EQ(got, std::optional<std::string>(c.written)) << c.stored;
        else
            EXPECT_FALSE(got) << c.stored << " written as " << *got;
    }
    // A code by its answer's name; an answer the standard has no name for is not written.
    using namespace fields;
    // The code is stored as a float, so 1.5 is tried to show that a fraction is not cut down to
    // answer 1. 0, 4 and -1 lie outside the three named answers.
    for (const auto& [code, written] :
         std::map<float, const char*>{{1, "AsIs"},
                                      {2, "SubjectToRepair"},
                                      {3, "SubjectToCompletionPerPlans"},
                                      {0, nullptr},
                                      {4, nullptr},
                                      {-1, nullptr},
                                      {1.5f, nullptr}}) {
        Report r{};
        Number(r, FieldRef{&kRequirement}) = code;
        const auto got =
            UadElementText(rowOf(kRequirement, UadValue::Code), r, FieldRef{&kRequirement});
        EXPECT_EQ(got, written ? std::optional<std::string>(written) : std::nullopt) << code;
    }
}

// The README's table, as the map gives it.
std::string TableOfTheMap() {
    std::string table =
        "| Catalogue name | XPath under `MESSAGE` | Match | Why |\n|---|---|---|---|\n";
    for (const UadRow& row : UadMap()) {
        // A numbered row shows the name of its one member, while a family without a number is
        // listed once under the family's name.
        const std::string name =
            row.number ? FieldRef{row.field, row.number}.Name() : std::string(row.field->name);
        // The path goes in with its placeholders unexpanded, so a family takes one line here and
        // not one for each number.
        table += "| `" + name + "` | `" + std::string(row.path) + "` | " +
                 (row.match == UadMatch::Exact ? "exact" : "approximate") + " | " +
                 std::string(row.why) + " |\n";
    }
    return table;
}

TEST(UadMap, TheReadmeShowsTheMap) {
    // The whole table is searched for as one string, so the order of the rows, the spacing and
    // each word of the reasons must match. After a change to the map, the table printed on failure
    // can be copied into the README.
    const std::string readme = ReadBytes(std::filesystem::path(VEDO_SOURCE_DIR) / "README.md");
    const std::string table = TableOfTheMap();
    EXPECT_NE(readme.find(table), std::string::npos) << "README.md should hold the table:\n"
                                                     << table;
}

}  // namespace

}  // namespace vedo::test
