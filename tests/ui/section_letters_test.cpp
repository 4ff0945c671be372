// The section letters and their numbers, the selector's Z included.
#include "ui/section_letters.h"

#include <gtest/gtest.h>

namespace vedo::test {

TEST(SectionLetters, LettersAndNumbers) {
    EXPECT_EQ(kSectionCount, 25);
    // At n = 26 the letter is 'Z', so the round trip covers the number after the last section too.
    for (int n = 1; n <= kMainMenuSection; ++n) {
        EXPECT_EQ(SectionLetter(n), 'A' + n - 1);
        EXPECT_EQ(SectionNumber(SectionLetter(n)), n);
        EXPECT_EQ(SectionNumber(static_cast<char>(SectionLetter(n) - 'A' + 'a')), n);
    }
    EXPECT_EQ(SectionLetter(kSectionCount), 'Y');
    EXPECT_EQ(SectionNumber('Z'), kMainMenuSection);
    // Zero means no section; '\xC1' would pass for 'A' if its top bit were dropped.
    for (const char other : {'@', '[', '`', '{', '?', '1', ' ', '\r', '\0', '\xC1'})
        EXPECT_EQ(SectionNumber(other), 0) << static_cast<int>(other);
}

}  // namespace vedo::test
