// The cost figures behind screen S: each element rounded, the totals formed, the amounts shown.
#include "sections/cost_figures.h"

#include <string>

#include "tests/support/harness.h"

namespace vedo::test {

TEST(CostFiguresSy, RoundsEachElementInSinglePrecisionThenFormsTheTotals) {
    Report r;
    r.CostFigure[1] = 262.5f;       // half up
    r.CostFigure[3] = -2.5f;        // half up is toward zero for negatives
    r.CostFigure[4] = 0.49999997f;  // x + 0.5 is exactly 1 in single precision
    r.CostFigure[7] = 500.0f;
    r.CostFigure[8] = -50.0f;
    r.CostFigure[10] = 1.2f;
    r.CostFigure[12] = 1000.4f;
    r.CostFigure[17] = 12.5f;
    r.CostFigure[18] = 8388609.0f;  // whole above 2^23: stays as it is
    RecomputeCostFigures(r);
    EXPECT_EQ(r.CostFigure[1], 263.0f);
    EXPECT_EQ(r.CostFigure[3], -2.0f);
    EXPECT_EQ(r.CostFigure[4], 1.0f);
    EXPECT_EQ(r.CostFigure[17], 13.0f);
    EXPECT_EQ(r.CostFigure[18], 8388609.0f);
    EXPECT_EQ(r.CostFigure[9], 263.0f - 2.0f + 1.0f + 500.0f);
    EXPECT_EQ(r.CostFigure[10], 1.0f);
    EXPECT_EQ(r.CostFigure[11], 762.0f - 1.0f);
    EXPECT_EQ(r.CostFigure[13], 761.0f + 1000.0f - 50.0f);
}

TEST(CostFiguresSy, AmountsAreRoundedHalvesAwayAndOverflowBehindPercent) {
    EXPECT_EQ(AmountUsing("#######", 262.5f), "    263");
    EXPECT_EQ(AmountUsing("###", 12.5f), " 13");
    EXPECT_EQ(AmountUsing("#######", -2.5f), "     -3");
    EXPECT_EQ(AmountUsing("#######", 10000000.0f), "%10000000");
    EXPECT_EQ(AmountUsing("#######", -1234567.0f), "%-1234567");
    EXPECT_EQ(AmountUsing("###,###", 125500.0f), "125,500");
    EXPECT_EQ(AmountUsing("###,###", 1000000.0f), "%1,000,000");
}

}  // namespace vedo::test
