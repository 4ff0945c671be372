// The one dispatch loop on the headless backend.
#include <cstring>
#include <vector>

#include "app/frame.h"
#include "tests/support/harness.h"
#include "ui/boxes.h"

namespace vedo::test {

TEST(Dispatch, TenThousandMovesLeaveTheStackAsDeepAsOne) {
    auto round = [](Scenario& s) {
        s.Type("C?");
        s.Esc();
        s.F(10);
    };
    Scenario s;
    round(s);
    std::uintptr_t afterOne = 0;
    std::size_t reads = 0;
    s.io.beforeKey = [&](const Console&) {
        // One round is four keys (C, ?, Esc, F10), so the fifth read is the first with a whole
        // round behind it.
        if (++reads == 5) afterOne = s.p.ui.StackMark();
    };
    for (int i = 0; i < 10000; ++i) round(s);
    ASSERT_TRUE(s.Run());
    // The 10001 rounds type 40004 keys; fewer reads would mean the script was cut short.
    EXPECT_GT(reads, 40000u);
    EXPECT_EQ(s.p.ui.StackMark(), afterOne);
}

}  // namespace vedo::test
