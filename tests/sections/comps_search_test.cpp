// Screen T's search of the comparables store, run through the real helper over a store made by
// indexing a folder of reports, and the store's upkeep after a save.
#include "sections/comps_search.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "app/comps_upkeep.h"
#include "report/field_catalogue.h"
#include "report/fields.h"
#include "report/report_format.h"
#include "sections/sections.h"
#include "tests/support/env_guard.h"
#include "tests/support/harness.h"
#include "tests/support/screens.h"

namespace vedo::test {

namespace {

namespace fs = std::filesystem;

std::string Helper() {
    return (fs::path(VEDO_BINARY).parent_path() / "vedo-comps").string();
}

// A past report whose comparable 2 is the sale to find, with an adjustment and a proximity that
// belong to that report's own subject.
Report PastReport() {
    Report r;
    Text(r, {&fields::kSalesComparableAddress, 2}) = "40 Oak Avenue";
    Text(r, {&fields::kSalesComparableCity, 2}) = "Springfield";
    Text(r, {&fields::kCompProximity, 2}) = ".5 mi N";
    Number(r, {&fields::kCompPrice, 2}) = 150000;
    Text(r, {&fields::kSalesComparableSource, 2}) = "MLS 1234";
    Text(r, {&fields::kSalesComparableDateOfSale, 2}) = "05/26";
    Text(r, {&fields::kSalesComparableLocation, 2}) = "Suburban";
    Number(r, {&fields::kSalesComparableLocationAdjustment, 2}) = -1000;
    Text(r, {&fields::kSalesComparableLivingArea, 2}) = "1;500";
    Number(r, {&fields::kSalesComparableLivingAreaAdjustment, 2}) = 2500;
    Text(r, {&fields::kSalesComparableDesign, 2}) = "Ranch";
    return r;
}

// A desk whose working folder holds a store made by the helper from one report.
struct StoreDesk : Desk {
    StoreDesk() : helper("VEDO_COMPS_HELPER", Helper()) {
        fs::create_directories(dir / "past");
        WriteBytes(dir / "past" / "OAKS.RPT", WriteReportText(PastReport()));
        const std::string command = Helper() + " --working-folder '" + dir.string() + "' index '" +
                                    (dir / "past").string() + "' >/dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0);
    }
    EnvGuard helper;
};

const FieldRef kAddress1{&fields::kSalesComparableAddress, 1};

}  // namespace

TEST(CompsSearchBox, TheListShowsTheMatchesAndEnterCopiesTheSalesOwnFacts) {
    StoreDesk d;
    Snapshots shots(d);
    d.F(7).Type("1").Type("oak $100000-200000").Enter().Enter().Esc();
    EXPECT_EQ(SectionT(d.p), Destination::To(Place::SelectorNext));
    bool listed = false, keyLabel = false;
    for (const Console& c : shots.shots) {
        std::string screen;
        for (int row = 1; row <= 25; ++row) screen += c.RowText(row) + "\n";
        listed |= screen.find("40 Oak Avenue") != std::string::npos &&
                  screen.find("150000") != std::string::npos &&
                  screen.find("OAKS.RPT #2") != std::string::npos;
        keyLabel |= c.Keys().Row().find("7=Comps") != std::string::npos;
    }
    EXPECT_TRUE(listed);
    EXPECT_TRUE(keyLabel);
    const Report& r = d.p.report;
    EXPECT_EQ(Text(r, kAddress1), "40 Oak Avenue");
    EXPECT_EQ(Text(r, {&fields::kSalesComparableCity, 1}), "Springfield");
    EXPECT_EQ(Number(r, {&fields::kCompPrice, 1}), 150000);
    EXPECT_EQ(Text(r, {&fields::kSalesComparableSource, 1}), "MLS 1234");
    EXPECT_EQ(Text(r, {&fields::kSalesComparableDateOfSale, 1}), "05/26");
    EXPECT_EQ(Text(r, {&fields::kSalesComparableLocation, 1}), "Suburban");
    EXPECT_EQ(Text(r, {&fields::kSalesComparableLivingArea, 1}), "1;500");
    EXPECT_EQ(Text(r, {&fields::kSalesComparableDesign, 1}), "Ranch");
    // Never the proximity or an adjustment: they were made against another subject.
    EXPECT_EQ(Text(r, {&fields::kCompProximity, 1}), "");
    EXPECT_EQ(Number(r, {&fields::kSalesComparableLocationAdjustment, 1}), 0);
    EXPECT_EQ(Number(r, {&fields::kSalesComparableLivingAreaAdjustment, 1}), 0);
    // T's key leaves with T.
    EXPECT_EQ(d.p.ui.console.Keys().labels[6], "");
}

TEST(CompsSearchBox, EscAnywhereLeavesTheReportAsItWas) {
    for (const char* keys : {"\x1b", "1\r", "1oak\x1b\r", "1oak\r\x1b"}) {
        StoreDesk d;
        // Opening T works out its summary: the report as T leaves it untouched.
        d.Esc();
        SectionT(d.p);
        const std::string before = WriteReportText(d.p.report);
        d.F(7).Type(keys).Esc();
        EXPECT_EQ(SectionT(d.p), Destination::To(Place::SelectorNext)) << keys;
        EXPECT_EQ(WriteReportText(d.p.report), before) << keys;
    }
}

TEST(CompsSearchBox, AColumnNotEmptyIsReplacedOnlyOnYes) {
    for (const char* answer : {"n", "y"}) {
        StoreDesk d;
        Text(d.p.report, kAddress1) = "9 Old Road";
        Snapshots shots(d);
        d.F(7).Type("1oak").Enter().Enter().Type(answer).Esc();
        SectionT(d.p);
        bool asked = false;
        for (const Console& c : shots.shots)
            for (int row = 1; row <= 25; ++row)
                asked |= c.RowText(row).find("Comparable #1 is not empty: replace it? (Y/N)") !=
                         std::string::npos;
        EXPECT_TRUE(asked) << answer;
        EXPECT_EQ(Text(d.p.report, kAddress1), *answer == 'y' ? "40 Oak Avenue" : "9 Old Road");
    }
}

TEST(CompsSearchBox, NoMatchAMissingHelperAndABadPriceAreSaidInTheBox) {
    struct Case {
        const char* helper;
        const char* words;
        const char* said;
    };
    for (const Case& c :
         {Case{nullptr, "elm", "No sale in the store matches."},
          Case{nullptr, "oak $cheap",
               "Write the price as $MIN-MAX, such as $100000-200000 (one price only)."},
          Case{nullptr, "oak $1- $-9",
               "Write the price as $MIN-MAX, such as $100000-200000 (one price only)."},
          Case{"/nonexistent/vedo-comps", "oak",
               "The comparables store needs vedo-comps, which is not installed."}}) {
        StoreDesk d;
        std::optional<EnvGuard> other;
        if (c.helper) other.emplace("VEDO_COMPS_HELPER", std::string(c.helper));
        d.Esc();
        SectionT(d.p);
        const std::string before = WriteReportText(d.p.report);
        Snapshots shots(d);
        d.F(7).Type("2").Type(c.words).Enter().Type(" ").Esc();
        SectionT(d.p);
        bool said = false;
        for (const Console& s : shots.shots)
            for (int row = 1; row <= 25; ++row)
                said |= s.RowText(row).find(c.said) != std::string::npos;
        EXPECT_TRUE(said) << c.said;
        EXPECT_EQ(WriteReportText(d.p.report), before);
    }
}

// Every screen row of every screen the user saw, one after another.
std::string AllScreens(const Snapshots& shots) {
    std::string text;
    for (const Console& c : shots.shots)
        for (int row = 1; row <= 25; ++row) text += c.RowText(row) + "\n";
    return text;
}

constexpr const char* kColumnAsked = "Find a sale for comparable 1, 2 or 3?";

// Where comparable j's texts stand on T.
int EntryColumnOf(int j) {
    return 19 * j + 3;
}

TEST(CompsSearchBox, F7InAComparablesCellSearchesForThatColumnWithoutAsking) {
    // The keys of comparable j's pass up to a cell, where F7 is pressed with a line half typed.
    struct Case {
        const char* where;
        const char* keys;  // after the column's digit
        bool held;         // the pass stored something before: the copy asks first
    };
    const Case cases[] = {
        {"address", "12 New", false},
        {"price", "\r\r\r99000", false},
        {"grid text", "\r\r\r\r\rRan", false},
        {"adjustment", "\r\r\r\r\rRanch\r-25", true},
        {"page two", "\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\rFull", true},
    };
    for (const Case& c : cases)
        for (int j = 1; j <= 3; ++j) {
            StoreDesk d;
            Snapshots shots(d);
            d.Type(std::to_string(j)).Type(c.keys).F(7).Type("oak").Enter().Enter();
            if (c.held) d.Type("y");
            d.Esc();
            EXPECT_EQ(SectionT(d.p), Destination::To(Place::SelectorNext)) << c.where << j;
            const std::string seen = AllScreens(shots);
            EXPECT_EQ(seen.find(kColumnAsked), std::string::npos) << c.where << j;
            EXPECT_EQ(seen.find("is not empty: replace it?") != std::string::npos, c.held)
                << c.where << j;
            EXPECT_NE(seen.find("Comparable #" + std::to_string(j) + ": words"), std::string::npos)
                << c.where << j;
            for (int k = 1; k <= 3; ++k) {
                EXPECT_EQ(Text(d.p.report, {&fields::kSalesComparableAddress, k}),
                          k == j ? "40 Oak Avenue" : "")
                    << c.where << j << k;
                EXPECT_EQ(Number(d.p.report, {&fields::kCompPrice, k}), k == j ? 150000 : 0)
                    << c.where << j << k;
            }
            // The copy shows on the grid drawn afresh, its adjusted value following the price.
            EXPECT_EQ(Number(d.p.report, {&fields::kCompAdjustedValue, j}), 150000) << c.where;
            const Console& grid = shots.shots.back();
            EXPECT_EQ(grid.RowText(3, EntryColumnOf(j), 13), "40 Oak Avenue") << c.where << j;
            EXPECT_EQ(grid.RowText(6, EntryColumnOf(j) + 11, 6), "150000") << c.where << j;
        }
}

TEST(CompsSearchBox, F7OutsideAComparablesPassAsksForTheColumn) {
    // The subject's pass (a text, its price), the market value's entry, and the key wait.
    for (const char* keys : {"sMy house", "s\r\r125000", "e250000", ""}) {
        StoreDesk d;
        d.Esc();
        SectionT(d.p);
        const Report before = d.p.report;
        Snapshots shots(d);
        d.Type(keys).F(7).Type("3oak").Enter().Enter().Esc();
        EXPECT_EQ(SectionT(d.p), Destination::To(Place::SelectorNext)) << keys;
        EXPECT_NE(AllScreens(shots).find(kColumnAsked), std::string::npos) << keys;
        const Report& r = d.p.report;
        EXPECT_EQ(Text(r, {&fields::kSalesComparableAddress, 3}), "40 Oak Avenue") << keys;
        // Nothing of the entry left half typed was stored.
        EXPECT_EQ(Text(r, {&fields::kSalesSubjectAddress, 0}),
                  Text(before, {&fields::kSalesSubjectAddress, 0}))
            << keys;
        EXPECT_EQ(Number(r, {&fields::kSubjectPrice, 0}),
                  Number(before, {&fields::kSubjectPrice, 0}))
            << keys;
        EXPECT_EQ(r.IndicatedMarketValue, before.IndicatedMarketValue) << keys;
    }
}

TEST(CompsSearchBox, F7LeavesTheCellAsF9WouldAndTheBoxLeftChangesNothingMore) {
    // Column 2 holds a sale; F7 is pressed at a cell of its pass with something typed (or
    // nothing, on a row that Enter would make "Equal"), and the box is left with nothing asked.
    // The report must be what F9 at the same key leaves: the entries confirmed before stay, the
    // one left is not stored, half or whole.
    struct Case {
        const char* keys;   // after the column's digit
        const char* typed;  // what stands in the entry left, if anything
    };
    const Case cases[] = {
        {"12 New Street", "12 New"},
        {"\r\r\r", nullptr},
        {"\r\r\r99000", "99000"},
        {"\r\r\r\r\r", nullptr},
        {"\r\r\r\r\rRanch\r-25", "-25"},
        {"\r\r\r\r\r\r\r\r\r\r\r\r.", nullptr},
        {"Elm\rXyz", "Xyz"},
        // A price refused: F7 while its reason is shown.
        {"\r\r\rabc\r", "That is not a number"},
    };
    for (const Case& c : cases) {
        std::string abandoned;
        {
            StoreDesk d;
            Text(d.p.report, {&fields::kSalesComparableAddress, 2}) = "9 Old Road";
            d.Esc();
            SectionT(d.p);
            d.Type("2").Type(c.keys).F(9);
            EXPECT_THROW(SectionT(d.p), Abandon);
            abandoned = WriteReportText(d.p.report);
        }
        StoreDesk d;
        Text(d.p.report, {&fields::kSalesComparableAddress, 2}) = "9 Old Road";
        d.Esc();
        SectionT(d.p);
        Snapshots shots(d);
        // Esc in the box's line clears it; Enter on the empty line leaves the box.
        d.Type("2").Type(c.keys).F(7).Esc().Enter().Esc();
        EXPECT_EQ(SectionT(d.p), Destination::To(Place::SelectorNext)) << c.keys;
        EXPECT_EQ(WriteReportText(d.p.report), abandoned) << c.keys;
        // The box stands over the grid as stored, and the grid after it shows the same.
        const std::size_t box = 1 + std::string_view(c.keys).size() + 1;
        ASSERT_EQ(shots.shots.size(), box + 3) << c.keys;
        const auto shows = [&](const Console& screen, const char* text) {
            for (int row = 1; row <= 25; ++row)
                if (screen.RowText(row).find(text) != std::string::npos) return true;
            return false;
        };
        if (c.typed) {
            EXPECT_TRUE(shows(shots.shots[box - 1], c.typed)) << c.keys;
            EXPECT_FALSE(shows(shots.shots[box], c.typed)) << c.keys;
            EXPECT_FALSE(shows(shots.shots.back(), c.typed)) << c.keys;
        }
        const std::string address =
            Text(d.p.report, {&fields::kSalesComparableAddress, 2}) + "            ";
        EXPECT_EQ(shots.shots.back().RowText(3, EntryColumnOf(2), 12), address.substr(0, 12))
            << c.keys;
    }
}

TEST(CompsSearchBox, WordsAndAPriceBecomeTheHelpersOptions) {
    EXPECT_EQ(CompsSearchArguments(" oak  $100-200 -x $"),
              (std::vector<std::string>{"search", "--json", "--limit", "200", "--text=oak",
                                        "--price=100-200", "--text=-x"}));
}

TEST(CompsUpkeep, AFolderIsKeptInTheNoteUntilTheHelperHasIndexedIt) {
    const fs::path dir = MakeScratchDirectory();
    fs::create_directories(dir / "past");
    WriteBytes(dir / "past" / "OAKS.RPT", WriteReportText(PastReport()));
    const fs::path note = CompsNote(dir / "state");
    using Clock = CompsUpkeep::Clock;
    Clock::time_point now = Clock::now();
    {
        EnvGuard missing("VEDO_COMPS_HELPER", std::string("/nonexistent/vedo-comps"));
        CompsUpkeep upkeep(dir, note);
        upkeep.Saved(dir / "past" / "OAKS.RPT");
        upkeep.Tick(now);
        EXPECT_FALSE(upkeep.Running());
        EXPECT_EQ(upkeep.Pending(), std::vector<std::string>{(dir / "past").string()});
        EXPECT_EQ(ReadBytes(note), (dir / "past").string() + "\n");
    }
    // The next start finds the note and does the work once the helper is there.
    EnvGuard helper("VEDO_COMPS_HELPER", Helper());
    CompsUpkeep upkeep(dir, note);
    EXPECT_EQ(upkeep.Pending().size(), 1u);
    for (int i = 0; i < 2000 && !upkeep.Pending().empty(); ++i) {
        upkeep.Tick(now);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(upkeep.Pending().empty());
    EXPECT_FALSE(fs::exists(note));
    const CompsSearch found = SearchComps(dir, "oak");
    ASSERT_EQ(found.problem, "");
    ASSERT_EQ(found.found.size(), 1u);
    EXPECT_EQ(found.found[0].address, "40 Oak Avenue");
    EXPECT_EQ(found.found[0].column, 2);
}

TEST(CompsUpkeep, AFailedRunIsTriedAgainLater) {
    const fs::path dir = MakeScratchDirectory();
    EnvGuard helper("VEDO_COMPS_HELPER", std::string("/bin/false"));
    CompsUpkeep upkeep(dir, {});
    upkeep.Saved(dir / "X.RPT");
    const auto now = CompsUpkeep::Clock::now();
    upkeep.Tick(now, true);  // keys typed ahead come first
    EXPECT_FALSE(upkeep.Running());
    upkeep.Tick(now);
    EXPECT_TRUE(upkeep.Running());
    for (int i = 0; i < 2000 && upkeep.Running(); ++i) {
        upkeep.Tick(now);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(upkeep.Running());
    EXPECT_EQ(upkeep.Pending().size(), 1u);
    upkeep.Tick(now);  // not yet due
    EXPECT_FALSE(upkeep.Running());
    upkeep.Tick(now + CompsUpkeep::kRetryAfter);
    EXPECT_TRUE(upkeep.Running());
}

}  // namespace vedo::test

namespace vedo::test {

TEST(CompsUpkeep, ASaveWithTheHelperMissingIsSavedAndItsFolderNotedForLater) {
    EnvGuard missing("VEDO_COMPS_HELPER", std::string("/nonexistent/vedo-comps"));
    Scenario s;
    s.p.ui.files.SetStateFolder(s.dir / "state");
    s.Type("S").Type("smith").Enter().Type("C");
    ASSERT_TRUE(s.Run());
    EXPECT_EQ(ReadBytes(s.dir / "SMITH.RPT"), WriteReportText(s.p.report));
    EXPECT_EQ(ReadBytes(CompsNote(s.dir / "state")),
              fs::path(s.dir).lexically_normal().string() + "\n");
    EXPECT_FALSE(s.ScreenHas("vedo-comps"));
}

TEST(CompsUpkeep, ASaveIsIndexedAtTheNextKeyWait) {
    EnvGuard helper("VEDO_COMPS_HELPER", Helper());
    Scenario s;
    s.p.ui.files.SetStateFolder(s.dir / "state");
    ASSERT_TRUE(s.Run());  // started, at the main menu
    Text(s.p.report, {&fields::kSalesComparableAddress, 1}) = "7 Birch Lane";
    s.Type("S").Type("smith").Enter();
    ASSERT_TRUE(s.Run(Destination::To(Place::MainMenu)));
    // The helper runs while the user is at the menu; a later key wait finds it done.
    for (int i = 0; i < 400 && fs::exists(CompsNote(s.dir / "state")); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        s.Type("C");
        ASSERT_TRUE(s.Run(Destination::To(Place::MainMenu)));
    }
    EXPECT_FALSE(fs::exists(CompsNote(s.dir / "state")));
    const CompsSearch found = SearchComps(s.dir, "birch");
    ASSERT_EQ(found.problem, "");
    ASSERT_EQ(found.found.size(), 1u);
    EXPECT_EQ(fs::path(found.found[0].report).filename(), "SMITH.RPT");
}

}  // namespace vedo::test

namespace vedo::test {

TEST(CompsSearchBox, F7IsOnTheKeyLineAfterTheHelpPageAndDoesNothingThere) {
    // The help page from the key wait and from an entry of a pass; F7 on the help page neither
    // opens the box nor leaves the entry.
    for (const char* before : {"", "2"}) {
        Scenario s;
        Snapshots shots(s);
        s.Type(before).F(1).F(7).Esc().Esc();
        RunScreen(s, 'T');
        ASSERT_GE(shots.shots.size(), 4u) << before;
        const std::size_t help = std::string_view(before).size() + 1;
        EXPECT_EQ(shots.shots[help].Keys().Row().find("7=Comps"), std::string::npos) << before;
        const Console& back = shots.shots[help + 2];
        EXPECT_NE(back.Keys().Row().find("7=Comps"), std::string::npos) << before;
        for (int row = 1; row <= 25; ++row)
            EXPECT_EQ(back.RowText(row).find("Find a sale"), std::string::npos) << before;
        EXPECT_EQ(back.RowText(1, 1, 15), "T:  MARKET DATA") << before;
    }
}

}  // namespace vedo::test
