// The catalogue of fields: one name per element, names that find their field again, kinds that
// agree with what the report holds, and a file layout whose every item is the field it stores.
#include "report/field_catalogue.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>

#include "report/fields.h"
#include "report/report_layout.h"

namespace vedo::test {

namespace {

// The address of a field's element, whichever storage it has.
const void* AddressOf(const Report& r, const FieldRef& f) {
    if (ShapeOf(f.entry->member).texts) return &Text(r, f);
    return &Number(r, f);
}

// Hands every item of the file's layout to `visit` as (field, address of the element it holds,
// whether it is a text, line number).
template <class Visit>
struct LayoutItems {
    Visit visit;
    int line = 0;
    template <class... Items>
    void Line(const Items&... items) {
        ++line;
        (Take(items), ...);
    }
    template <class Item>
    void Take(const Item& item) {
        if constexpr (Item::kind == layout::ItemKind::Number)
            visit(item.field, static_cast<const void*>(&item.value), false, line);
        else
            visit(item.field, static_cast<const void*>(&item.text), true, line);
    }
};

}  // namespace

TEST(FieldCatalogue, EveryFieldHasAWellFormedNameOfItsOwnThatFindsItAgain) {
    const std::regex wellFormed(R"([a-z_]+(\.[a-z0-9_]+(\[[0-9]+\])?)+)");
    const std::set<std::string> sections = {
        "subject",  "neighborhood", "site",    "improvements", "rooms",          "interior",
        "heating",  "cooling",      "kitchen", "attic",        "car_storage",    "rating",
        "comments", "cost",         "sales",   "income",       "reconciliation", "internal"};
    std::set<std::string> names;
    std::set<const void*> elements;
    const Report r;
    int fields = 0;
    ForEachField([&](const FieldRef& f) {
        ++fields;
        const std::string name = f.Name();
        EXPECT_TRUE(std::regex_match(name, wellFormed)) << name;
        EXPECT_TRUE(sections.contains(std::string(SectionOf(name)))) << name;
        EXPECT_TRUE(names.insert(name).second) << "two fields named " << name;
        EXPECT_TRUE(elements.insert(AddressOf(r, f)).second)
            << "two fields of one element: " << name;
        const std::optional<FieldRef> found = FieldNamed(name);
        ASSERT_TRUE(found) << name;
        EXPECT_EQ(AddressOf(r, *found), AddressOf(r, f)) << name;
        const std::optional<FieldRef> at = FieldAt(f.entry->member, f.Index(), f.Column());
        ASSERT_TRUE(at) << name;
        EXPECT_EQ(at->Name(), name);
        EXPECT_FALSE(f.entry->caption.empty()) << name;
    });
    // Every element of the report: the sum of every member's rows times columns.
    std::size_t all = 0;
#define VEDO_COUNT(member) all += ShapeOf(Member::member).rows * ShapeOf(Member::member).columns;
    VEDO_REPORT_MEMBERS(VEDO_COUNT)
#undef VEDO_COUNT
    EXPECT_EQ(static_cast<std::size_t>(fields), all);
    EXPECT_FALSE(FieldNamed("subject.owner[1]"));
    EXPECT_FALSE(FieldNamed("sales.comparable[4].price"));
    EXPECT_FALSE(FieldNamed(""));
}

TEST(FieldCatalogue, KindsAgreeWithTheStorageAndCodesWithTheirAnswers) {
    for (const FieldEntry* e : Catalogue()) {
        SCOPED_TRACE(std::string(e->name));
        EXPECT_EQ(ShapeOf(e->member).texts, e->kind == FieldKind::Text);
        EXPECT_EQ(e->kind == FieldKind::Code, e->high != 0);
        EXPECT_LE(e->low, e->high);
        EXPECT_EQ(e->IsFamily(), std::string_view(e->name).find("[]") != std::string_view::npos);
    }
    // A few fields by their names, as the JSON form and the checks meet them.
    const std::map<std::string, std::pair<const FieldEntry*, int>> named = {
        {"subject.owner", {&fields::kSubjectOwner, 0}},
        {"site.zoning", {&fields::kSiteZoning, 0}},
        {"sales.comparable[2].price", {&fields::kCompPrice, 2}},
        {"sales.comparable[3].living_area_adjustment",
         {&fields::kSalesComparableLivingAreaAdjustment, 3}},
        {"rooms.level[0].bedrooms", {&fields::kRoomBedrooms, 0}},
        {"cost.comment[14]", {&fields::kCostComments, 14}},
    };
    Report r;
    for (const auto& [name, want] : named) {
        const std::optional<FieldRef> f = FieldNamed(name);
        ASSERT_TRUE(f) << name;
        EXPECT_EQ(f->entry, want.first) << name;
        EXPECT_EQ(f->number, want.second) << name;
    }
    Number(r, {&fields::kCompPrice, 2}) = 125000;
    EXPECT_EQ(r.CompPrice[2], 125000);
    Text(r, {&fields::kSalesComparableLivingArea, 3}) = "1;500";
    EXPECT_EQ(r.CompMarketText[14][3], "1;500");
    Text(r, {&fields::kRoomBedrooms, 2}) = "3";
    EXPECT_EQ(r.RoomGrid[2][8], "3");
}

TEST(FieldCatalogue, EveryItemOfTheFileIsTheFieldItStores) {
    const Report r;
    std::map<std::string, int> written;
    LayoutItems file{[&](const FieldRef& f, const void* element, bool text, int line) {
        EXPECT_EQ(AddressOf(r, f), element) << f.Name() << " on line " << line;
        EXPECT_EQ(ShapeOf(f.entry->member).texts, text) << f.Name();
        ++written[f.Name()];
    }};
    layout::DescribeReportFile(file, r);
    // The cost comments 1 to 14 stand in blocks 2 and 8, as one field each; nothing else twice.
    for (const auto& [name, times] : written)
        EXPECT_EQ(times, name.starts_with("cost.comment[") &&
                                 std::stoi(name.substr(std::string("cost.comment[").size())) <= 14
                             ? 2
                             : 1)
            << name;
}

TEST(FieldCatalogue, AReportStartsFromTheStartValuesOfItsFields) {
    Report r;
    PutStartValues(r);
    Report want;
    for (std::size_t i = 1; i <= 12; ++i) want.NeighborhoodRating[i] = 2;
    want.SubjectMarketColumn[4] = "XXXXXXXX";
    want.SubjectMarketColumn[5] = "XXXXXXXX";
    EXPECT_EQ(r, want);
    Report one;
    PutStartValues(one, Member::SubjectMarketColumn);
    EXPECT_EQ(one.SubjectMarketColumn[4], "XXXXXXXX");
    EXPECT_EQ(one.NeighborhoodRating[1], 0);
}

}  // namespace vedo::test
