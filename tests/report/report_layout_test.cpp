// The one description of the report file's lines: that it holds exactly the elements and line
// shapes of the block table, and that whatever it names is both written and read back.
#include "report/report_layout.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "report/report_format.h"
#include "tests/support/report_samples.h"

namespace vedo::test {

namespace {

using layout::ItemKind;

// Walks the description as the writer and the reader do, handing every item to `visit` with its
// line (1..218), its place on the line (1..) and its kind.
template <class Visit>
class Visitor {
  public:
    explicit Visitor(Visit visit) : visit_(std::move(visit)) {}

    template <class... Items>
    void Line(const Items&... items) {
        ++line_;
        int item = 0;
        (Take(++item, items), ...);
        itemsOnLine_.push_back(item);
    }

    const std::vector<int>& ItemsOnLine() const { return itemsOnLine_; }

  private:
    template <class Item>
    void Take(int item, const Item& it) {
        if constexpr (Item::kind == ItemKind::Number)
            visit_(line_, item, Item::kind, &it.value, nullptr);
        else
            visit_(line_, item, Item::kind, nullptr, &it.text);
    }

    Visit visit_;
    int line_ = 0;
    std::vector<int> itemsOnLine_;
};

template <class Visit>
std::vector<int> Walk(Report& r, Visit visit) {
    Visitor<Visit> v(std::move(visit));
    layout::DescribeReportFile(v, r);
    return v.ItemsOnLine();
}

}  // namespace

TEST(ReportLayout, LinesAndItemsFollowTheBlockTable) {
    // (lines, items on each) for blocks 1 to 10.
    const std::vector<std::pair<int, int>> blocks = {{18, 4}, {14, 7}, {9, 5},  {48, 1}, {9, 5},
                                                     {5, 12}, {10, 3}, {26, 3}, {78, 2}, {1, 22}};
    std::vector<int> want;
    for (const auto& [lines, items] : blocks) want.insert(want.end(), lines, items);
    Report r;
    const std::vector<int> got = Walk(r, [](int, int, ItemKind, float*, std::string*) {});
    EXPECT_EQ(static_cast<int>(got.size()), kReportFileLines);
    EXPECT_EQ(got, want);
}

TEST(ReportLayout, DescribesExactlyTheElementsOfTheFileAsTheirKind) {
    Report r;
    std::map<const void*, ItemKind> listed;
    ForEachFileText(r, [&](std::string& s, bool quoted) {
        listed[&s] = quoted ? ItemKind::Quoted : ItemKind::Bare;
    });
    ForEachFileNumber(r, [&](float& v) { listed[&v] = ItemKind::Number; });

    std::map<const void*, ItemKind> described;
    std::map<const void*, int> times;
    Walk(r, [&](int line, int item, ItemKind kind, float* v, std::string* s) {
        const void* element = v ? static_cast<const void*>(v) : s;
        EXPECT_FALSE(described.count(element) && described[element] != kind)
            << "line " << line << " item " << item << " changes the kind of an element";
        described[element] = kind;
        ++times[element];
    });
    EXPECT_TRUE(described == listed);
    // Only CostComment 1..14 stand twice, in blocks 2 and 8.
    std::set<const void*> twice;
    for (const auto& [element, n] : times)
        if (n != 1) twice.insert(element);
    std::set<const void*> costComments;
    for (std::size_t i = 1; i <= 14; ++i) costComments.insert(&r.CostComment[i]);
    EXPECT_EQ(twice, costComments);
}

// Filled through the description itself, so an element added to it is covered without a word
// here: each gets a value of its own, and a fresh report read from the written file must hold
// them all, and nothing else.
TEST(ReportLayout, EveryDescribedElementIsWrittenAndReadBack) {
    Report original;
    Walk(original, [](int line, int item, ItemKind, float* v, std::string* s) {
        if (v) {
            const float n = static_cast<float>(line * 32 + item) + 0.25f;
            *v = line % 2 ? -n : n;
        } else {
            *s = "L" + std::to_string(line) + "I" + std::to_string(item);
        }
    });
    const std::string text = WriteReportText(original);
    Report back;
    ReadReportText(text, back);
    EXPECT_TRUE(back == original);
    EXPECT_EQ(WriteReportText(back), text);
}

}  // namespace vedo::test
