// The golden pages: both sides of the form printed back to back, as the files in tests/golden
// hold them.
#include "print/side_page.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "console/headless.h"
#include "print/side_one.h"
#include "print/side_two.h"
#include "program/program.h"
#include "report/report_format.h"
#include "tests/support/harness.h"
#include "tests/support/print_layout.h"

namespace vedo::test {

using namespace print_layout;

namespace {

const std::filesystem::path kGolden = std::filesystem::path(VEDO_SOURCE_DIR) / "tests" / "golden";

}  // namespace

// The whole pages byte for byte. VEDO_UPDATE_GOLDEN=1 writes them anew after a deliberate change.
TEST(PrintGolden, BothSidesBackToBack) {
    Printing one, two, both;
    PrintSide(1, {}, &one);
    PrintSide(2, {}, &two);
    PrintSide(
        1, [](Program& p) { p.PrintChoice = 4; }, &both);
    if (std::getenv("VEDO_UPDATE_GOLDEN")) {
        WriteBytes(kGolden / "print_side_one.txt", one.sink->bytes);
        WriteBytes(kGolden / "print_side_two.txt", two.sink->bytes);
    }
    EXPECT_EQ(one.sink->bytes, ReadBytes(kGolden / "print_side_one.txt"));
    EXPECT_EQ(two.sink->bytes, ReadBytes(kGolden / "print_side_two.txt"));
    EXPECT_EQ(Lines(one.sink->bytes).size(), 85u);
    EXPECT_EQ(Lines(two.sink->bytes).size(), 83u);
    // Side two starts on the line right after line 85, with no pause and nothing between.
    EXPECT_EQ(both.sink->bytes, one.sink->bytes + two.sink->bytes);
    EXPECT_EQ(Lines(both.sink->bytes).size(), 168u);
    EXPECT_EQ(both.sink->sides, "12");
    EXPECT_EQ(one.sink->sides, "1");
}

}  // namespace vedo::test
