/*
 * Checks that a plain run reaches a screen offering QUIT.
 */
#include "tests/harness.h"

namespace vedo::test {

TEST(Frame, StartsAtTheMainMenu) {
    Scenario s;
    EXPECT_TRUE(s.Run());
    EXPECT_NE(s.Screen().find("QUIT"), std::string::npos);
}

}  // namespace vedo::test
