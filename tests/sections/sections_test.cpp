// All the section screens A to H on the headless backend: each has its title and the status
// line, and the selector offers each next letter.
#include <string>
#include <vector>

#include "app/frame.h"
#include "tests/support/harness.h"
#include "tests/support/screens.h"
#include "ui/boxes.h"

namespace vedo::test {

// ---------------------------------------------------------------------------------------------
// All eight screens

TEST(SectionsAH, EachScreenHasItsTitleAndTheStatusLine) {
    const std::vector<std::string> titles = {
        "A:   LENDER INFORMATION", "B:   NEIGHBORHOOD DATA",     "C: PRESENT LAND USE",
        "D:  NEIGHBORHOOD RATING", "E:  NEIGHBORHOOD COMMENTS:", "F:  SITE DATA",
        "G:   SITE IMPROVEMENTS",  "H:  SITE COMMENTS"};
    for (int n = 1; n <= 8; ++n) {
        SCOPED_TRACE(titles[static_cast<std::size_t>(n - 1)]);
        SectionScreen s;
        s.p.CurrentFileName = "SMITH.RPT";
        ASSERT_TRUE(s.Open(n));
        const std::string& title = titles[static_cast<std::size_t>(n - 1)];
        EXPECT_EQ(s.At(1, 1, static_cast<int>(title.size()) + 1), title + " ");
        EXPECT_EQ(s.Fg(1, 1), 15);
        EXPECT_EQ(s.Bg(1, 1), 1);
        EXPECT_EQ(s.At(1, 55, 17), "File:  SMITH.RPT ");
        EXPECT_EQ(s.Fg(1, 55), 3);
        EXPECT_EQ(s.Fg(1, 62), 14);
    }
}

TEST(SectionsAH, TheSelectorOffersEachNextLetterFromAToI) {
    SectionScreen s;
    s.Enters(16);
    s.Type("1").Enter().Enter();  // A, then B from the selector
    s.Type("3");
    s.Enters(7);  // B
    s.Enter();    // C
    s.Type("100").Enter();
    s.Enters(5 + 6);
    s.Enter();  // D
    s.Type("4");
    s.Enters(11);
    s.Enter();  // E
    s.Type("QUIET STREETS").Enter();
    s.Enters(3);
    s.Enter();  // F
    s.Enters(11);
    s.Enter();  // G
    s.Type("1").Type("ASPHALT").Enter();
    s.Enters(8 + 10);
    s.Enter();  // H
    s.Type("NONE").Enter();
    s.Enters(2);
    ASSERT_TRUE(s.Open(1));
    EXPECT_EQ(s.Offer(), Offering('I'));
    EXPECT_EQ(s.p.CurrentSection, 9);
    const Report& r = s.p.report;
    EXPECT_EQ(r.PropertyRightsCode, 1);
    EXPECT_EQ(r.NeighborhoodCode[1], 3);
    EXPECT_EQ(r.LandUseText[1], "100");
    EXPECT_EQ(r.NeighborhoodRating[1], 4);
    EXPECT_EQ(r.NeighborhoodComment[1], "QUIET STREETS");
    EXPECT_EQ(r.SiteImprovementCode[1], 1);
    EXPECT_EQ(r.SiteText[12], "ASPHALT");
    EXPECT_EQ(r.SiteComment[1], "NONE");
}

}  // namespace vedo::test
