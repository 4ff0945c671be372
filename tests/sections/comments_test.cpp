// Screens Q and R, the general comments and the cost approach comments with the conformity
// question, on the headless backend, entered directly as the section selector leaves them.
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "app/frame.h"
#include "tests/support/harness.h"
#include "tests/support/screens.h"
#include "ui/boxes.h"

namespace vedo::test {

namespace {

// ---- Screen Q --------------------------------------------------------------------------------

TEST(SectionQComments, DrawsThreeGroupsWithTheirFills) {
    Scenario s;
    s.p.report.GeneralComment[1] = "POOL";
    s.p.report.GeneralComment[8] = "STABLE";
    // No keys are typed, so the screen is examined as it stands waiting at its first line.
    ASSERT_TRUE(RunScreen(s, 'Q'));
    EXPECT_EQ(s.At(1, 1, 11), "Q: COMMENTS");
    EXPECT_EQ(s.At(2, 1, 20), "Additional Features:");
    EXPECT_EQ(s.Fg(2, 1), 15);
    EXPECT_EQ(s.At(7, 1, 21), "Depreciation Comments");
    EXPECT_EQ(s.At(14, 1, 74),
              "General Market Conditions and Comments Regarding Discounts, Buydowns, Etc.");
    EXPECT_EQ(s.Fg(14, 1), 15);
    EXPECT_EQ(s.At(3, 1, 67), "POOL" + std::string(62, '_') + " ");
    EXPECT_EQ(s.At(4, 1, 79), std::string(78, '_') + " ");
    EXPECT_EQ(s.At(8, 1, 33), std::string(32, '_') + " ");
    EXPECT_EQ(s.At(15, 1, 13), "STABLE______ ");
    EXPECT_EQ(s.At(18, 1, 79), std::string(78, '_') + " ");
    for (int row : {6, 12, 13, 19}) EXPECT_EQ(s.Row(row), std::string(80, ' ')) << row;
    EXPECT_EQ(s.p.ui.console.CursorRow(), 3);
    EXPECT_EQ(s.p.ui.console.CursorColumn(), 1);
}

TEST(SectionQComments, EachLineTakesAtMostItsWidth) {
    struct Case {
        int line;
        int width;
    };
    // The cases take the first line of each group, which is shorter because it differs in width
    // from the full lines, and a full line of each group.
    for (const Case& c :
         {Case{1, 65}, Case{2, 77}, Case{4, 31}, Case{5, 77}, Case{8, 11}, Case{11, 77}}) {
        Scenario t;
        for (int i = 1; i < c.line; ++i) t.Enter();
        t.Type(std::string(static_cast<std::size_t>(c.width + 2), 'w')).Enter();
        ASSERT_TRUE(RunScreen(t, 'Q')) << c.line;
        EXPECT_EQ(t.p.report.GeneralComment[static_cast<std::size_t>(c.line)],
                  std::string(static_cast<std::size_t>(c.width), 'w'))
            << c.line;
        EXPECT_EQ(t.TonesOf(tone::Refused), 2) << c.line;
    }
}

TEST(SectionQComments, EnterKeepsABlankReplacesAndCommasBecomeSemicolons) {
    Scenario s;
    auto& g = s.p.report.GeneralComment;
    for (int i = 1; i <= 14; ++i) g[static_cast<std::size_t>(i)] = "line " + std::to_string(i);
    s.Enter().Type(" ").Enter().Type("a,b:c").Enter();
    for (int i = 4; i <= 11; ++i) s.Enter();
    ASSERT_TRUE(RunScreen(s, 'Q'));
    EXPECT_EQ(g[1], "line 1");
    // A typed blank counts as an entry and replaces the old text, unlike Enter alone.
    EXPECT_EQ(g[2], " ");
    EXPECT_EQ(g[3], "a;b|c");
    for (int i = 4; i <= 14; ++i)
        EXPECT_EQ(g[static_cast<std::size_t>(i)], "line " + std::to_string(i));
    ExpectSelectorOffers(s, 'R');
}

// ---- Screen R --------------------------------------------------------------------------------

Scenario& PassCostComments(Scenario& s) {
    // Enter keeps what each of the 14 lines holds, so the comments stay as the test set them and
    // the next key typed goes to the conformity question.
    for (int i = 1; i <= 14; ++i) s.Enter();
    return s;
}

TEST(SectionRCostComments, DrawsFourteenLinesAndTheQuestion) {
    Scenario s;
    s.p.report.CostComment[1] = "1800 SF AT $55";
    s.p.report.CostComment[14] = std::string(40, 'x');
    PassCostComments(s);
    ASSERT_TRUE(RunScreen(s, 'R'));
    EXPECT_EQ(s.At(1, 1, 43), "R:  MEASUREMENTS AND COST APPROACH COMMENTS");
    EXPECT_EQ(s.At(2, 1, 42), "1800 SF AT $55" + std::string(27, '_') + " ");
    EXPECT_EQ(s.At(3, 1, 42), std::string(41, '_') + " ");
    EXPECT_EQ(s.At(15, 1, 42), std::string(40, 'x') + "_ ");
    EXPECT_EQ(s.At(17, 1, 25), "REQUIRED ONLY FOR FHA/VA ");
    // In a new report the question shows Y at column 49, the entry's "? " after it.
    EXPECT_EQ(s.At(18, 1, 51), "Does Property Conform to FHA/VA standards (Y/N) Y? ");
    EXPECT_EQ(s.p.ui.console.CursorColumn(), 52);
}

TEST(SectionRCostComments, CommentLinesTakeFortyCharacters) {
    Scenario s;
    auto& c = s.p.report.CostComment;
    c[2] = "KEEP";
    c[16] = "EXTRA";
    s.Type(std::string(41, 'a')).Enter().Enter().Type("x:y").Enter();
    ASSERT_TRUE(RunScreen(s, 'R'));
    EXPECT_EQ(c[1], std::string(40, 'a'));
    EXPECT_EQ(c[2], "KEEP");
    EXPECT_EQ(c[3], "x|y");
    EXPECT_EQ(c[16], "EXTRA");
    EXPECT_EQ(s.TonesOf(tone::Refused), 1);
}

TEST(SectionRCostComments, AnswersBeginningWithNMeanDoesNotConform) {
    struct Case {
        std::string answer;
        std::string conforms;
    };
    // The first character after leading blanks decides: N in either case gives "2", and anything
    // else gives "1", even "0" or "maybe". An empty answer takes the Y shown in a new report.
    const Case cases[] = {
        {"no", "2"},  {"No", "2"},    {"n", "2"}, {"N", "2"}, {"  N ", "2"}, {"nonsense", "2"},
        {"yes", "1"}, {"maybe", "1"}, {"y", "1"}, {"Y", "1"}, {"0", "1"},    {"", "1"},
    };
    for (const Case& c : cases) {
        Scenario t;
        Report& r = t.p.report;
        r.FhaVaExplanation1 = "OLD ONE";
        r.FhaVaExplanation2 = "OLD TWO";
        PassCostComments(t).Type(c.answer).Enter();
        // The two explanations are asked for only after a no, and Enter on both keeps the old
        // texts. After a yes these keys would go to the selector instead.
        if (c.conforms == "2") t.Enter().Enter();
        ASSERT_TRUE(RunScreen(t, 'R')) << c.answer;
        EXPECT_EQ(r.FhaVaConforms, c.conforms) << c.answer;
        // Does not conform keeps the explanations (Enter on both); conforms empties them.
        const bool kept = c.conforms == "2";
        EXPECT_EQ(r.FhaVaExplanation1, kept ? "OLD ONE" : "") << c.answer;
        EXPECT_EQ(r.FhaVaExplanation2, kept ? "OLD TWO" : "") << c.answer;
        ExpectSelectorOffers(t, 'S');
        // The question's explanation rows must be blank again once the screen is left; column 80
        // is not compared.
        for (int row = 19; row <= 22; ++row)
            EXPECT_EQ(t.Row(row).substr(0, 79), std::string(79, ' ')) << row;
    }
}

TEST(SectionRCostComments, ExplanationLinesAreAskedUnderTheQuestion) {
    Scenario s;
    Report& r = s.p.report;
    r.FhaVaExplanation1 = "TOO SMALL";
    // The keys stop here, so the run is left waiting in the first explanation.
    PassCostComments(s).Type("N").Enter();
    ASSERT_TRUE(RunScreen(s, 'R'));
    EXPECT_EQ(s.At(19, 1, 9), "Explain  ");
    // The row being asked has the prompt in columns 1 and 2 and a field of 30 from column 3, 9
    // characters and 21 underscores. Row 21 is not being asked yet and shows a plain fill of 32.
    EXPECT_EQ(s.At(20, 1, 34), "? TOO SMALL" + std::string(21, '_') + "  ");
    EXPECT_EQ(s.Fg(20, 1), 3);
    EXPECT_EQ(s.At(21, 1, 33), std::string(32, '_') + " ");
    EXPECT_EQ(s.p.ui.console.CursorRow(), 20);
    EXPECT_EQ(s.p.ui.console.CursorColumn(), 3);

    Scenario t;
    Report& tr = t.p.report;
    tr.FhaVaExplanation1 = "TOO SMALL";
    tr.FhaVaExplanation2 = "NO HEAT";
    // Both explanations are replaced. The quotes around the second are dropped and its comma
    // becomes a semicolon.
    PassCostComments(t).Type("no").Enter().Type("ONE BATH").Enter().Type("\"roof, old\"").Enter();
    ASSERT_TRUE(RunScreen(t, 'R'));
    EXPECT_EQ(tr.FhaVaConforms, "2");
    EXPECT_EQ(tr.FhaVaExplanation1, "ONE BATH");
    EXPECT_EQ(tr.FhaVaExplanation2, "roof; old");
}

// The question shows the answer taken in place of the old one beside the typed line.
TEST(SectionRCostComments, TheQuestionShowsTheAnswerTaken) {
    Scenario s;
    PassCostComments(s).Type("no not at all").Enter();
    ASSERT_TRUE(RunScreen(s, 'R'));
    EXPECT_EQ(s.p.report.FhaVaConforms, "");  // not yet: the explanations are being asked
    // The whole row is compared: the answer's N is in column 49 and the other 31 columns are
    // blank, so nothing of the longer typed answer may remain.
    EXPECT_EQ(s.Row(18),
              "Does Property Conform to FHA/VA standards (Y/N) N" + std::string(31, ' '));
}

TEST(SectionRCostComments, AStoredNoShowsNAndEnterKeepsIt) {
    Scenario s;
    s.p.report.FhaVaConforms = "2";
    // Enter takes the stored answer shown, here N, where a new report would give Y.
    PassCostComments(s).Enter();
    ASSERT_TRUE(RunScreen(s, 'R'));
    EXPECT_EQ(s.At(18, 49, 1), "N");
    // The explanation entries are offered again.
    EXPECT_EQ(s.At(19, 1, 7), "Explain");
    EXPECT_EQ(s.p.ui.console.CursorRow(), 20);

    Scenario t;
    t.p.report.FhaVaConforms = "2";
    t.p.report.FhaVaExplanation1 = "KEEP";
    // After the 14 comments, one Enter keeps the no and two more keep the explanations.
    PassCostComments(t).Enter().Enter().Enter();
    ASSERT_TRUE(RunScreen(t, 'R'));
    EXPECT_EQ(t.p.report.FhaVaConforms, "2");
    EXPECT_EQ(t.p.report.FhaVaExplanation1, "KEEP");
    // Answering Y on a later visit empties them.
    Scenario u;
    u.p.report.FhaVaConforms = "2";
    u.p.report.FhaVaExplanation1 = "KEEP";
    PassCostComments(u).Type("Y").Enter();
    ASSERT_TRUE(RunScreen(u, 'R'));
    EXPECT_EQ(u.p.report.FhaVaConforms, "1");
    EXPECT_EQ(u.p.report.FhaVaExplanation1, "");
}

TEST(SectionRCostComments, LeavingDuringTheCommentsSkipsTheQuestion) {
    for (const bool f10 : {false, true}) {
        Scenario t;
        Report& r = t.p.report;
        r.FhaVaConforms = "2";
        r.FhaVaExplanation1 = "KEEP";
        // SECOND has no Enter after it, so it is still being typed when the screen is left and
        // must not be stored, while FIRST already is.
        t.Type("FIRST").Enter().Type("SECOND");
        // The casts give both branches the type void and discard what the key calls return.
        f10 ? (void)t.F(10) : (void)t.Esc();
        ASSERT_TRUE(RunScreen(t, 'R'));
        EXPECT_EQ(r.CostComment[1], "FIRST");
        EXPECT_EQ(r.CostComment[2], "");
        // With the question skipped, the stored no stands and its explanation is not emptied.
        EXPECT_EQ(r.FhaVaConforms, "2");
        EXPECT_EQ(r.FhaVaExplanation1, "KEEP");
    }
}

}  // namespace

}  // namespace vedo::test
