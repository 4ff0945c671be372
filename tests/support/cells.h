// A check of a run of screen cells: the colours each has, named in the message that fails.
#pragma once

#include <gtest/gtest.h>

#include "console/console.h"

namespace vedo::test {

inline void ExpectCells(const Console& c, int row, int from, int to, int fg, int bg,
                        const char* what) {
    for (int col = from; col <= to; ++col) {
        EXPECT_EQ(c.CellForeground(row, col) & 15, fg) << what << " row " << row << " col " << col;
        EXPECT_EQ(c.CellBackground(row, col), bg) << what << " row " << row << " col " << col;
    }
}

}  // namespace vedo::test
