#include "print/side_one.h"

#include <cmath>
#include <string>

#include "platform/failure.h"
#include "print/side_two.h"
#include "ui/locations.h"

namespace vedo {

PrinterSink& SinkOf(Program& p) {
    if (!p.printerSink) throw PlatformError(failure::PrinterFault, "no printer");
    return *p.printerSink;
}

Printer& PrinterOf(Program& p) {
    p.printer.Attach(p.printerSink.get());
    return p.printer;
}

namespace {

class SideOne {
  public:
    explicit SideOne(Program& p) : p_(p), r_(p.report) {}

    void Print();

  private:
    // One line of the page table: its items, then the line end.
    template <class Items>
    void Line(Items&& items) {
        ++line_;
        PrintStep(p_, location::SideOneLine + line_, [&](Printer& lp) {
            items(lp);
            lp.EndLine();
        });
    }
    void Blank() {
        Line([](Printer&) {});
    }

    // "X" for yes, a space for no, nothing for any other code.
    std::string Mark(float code) const {
        const int c = CodeOf(code);
        return c == 1 || c == 2 ? p_.PrintMark[static_cast<std::size_t>(c)] : std::string();
    }
    // The rating boxes Good, Average, Fair, Poor at 70, 73, 76, 79; code 5 of the neighbourhood
    // ratings is "None", spelled out across the four boxes.
    static void RatingMark(Printer& lp, float code, bool noneAllowed) {
        const int c = CodeOf(code);
        if (noneAllowed && c == 5)
            lp.At(70, "N  O  N  E");
        else
            lp.At(3 * c + 67, "X");
    }

    Program& p_;
    const Report& r_;
    int line_ = 0;
};

void SideOne::Print() {
    const auto& s = r_.SubjectText;
    const int rights = CodeOf(r_.PropertyRightsCode);
    // Subject and lender.
    Line([&](Printer& lp) { lp.At(12, s[5]), lp.At(50, s[2]); });
    Line([&](Printer& lp) { lp.At(5, s[6]), lp.At(23, s[7]), lp.At(39, s[8]), lp.At(48, s[4]); });
    Line([&](Printer& lp) { lp.At(11, s[9]); });
    Line([&](Printer& lp) { lp.At(11, s[1]), lp.At(49, s[3]); });
    Line([&](Printer& lp) { lp.At(9, s[10]), lp.At(26, s[11]); });
    // Lines 6 to 9 carry the property rights boxes at column 45, one per code.
    Line([&](Printer& lp) {
        lp.At(26, s[17]), lp.Tab(45);
        if (rights == 1) lp.Text("X");
    });
    Line([&](Printer& lp) {
        lp.At(9, s[14]), lp.At(26, s[15]), lp.At(37, s[16]), lp.Tab(45);
        if (rights == 2) lp.Text("X");
    });
    Line([&](Printer& lp) {
        lp.At(9, s[12]), lp.Tab(45);
        if (rights == 3) lp.Text("X");
    });
    Line([&](Printer& lp) {
        lp.At(9, s[13]), lp.Tab(45);
        if (rights == 4) lp.Text("X");
    });

    // Neighbourhood: the six choice rows with the rating marks at the right.
    const auto& code = r_.NeighborhoodCode;
    const auto& rating = r_.NeighborhoodRating;
    for (int n = 1; n <= 6; ++n) {
        Line([&](Printer& lp) {
            lp.At(12 * CodeOf(code[static_cast<std::size_t>(n)]) + 6, "X");
            if (n > 1) RatingMark(lp, rating[static_cast<std::size_t>(n - 1)], true);
        });
    }
    Line([&](Printer& lp) { RatingMark(lp, rating[6], true); });
    const int change = CodeOf(code[7]);
    const int occupancy = CodeOf(code[8]);
    const auto& use = r_.LandUseText;
    const auto& range = r_.NeighborhoodText;
    Line([&](Printer& lp) {
        lp.At(12, use[1]);
        if (change == 1) lp.At(27, "X");
        RatingMark(lp, rating[7], true);
    });
    Line([&](Printer& lp) {
        lp.At(12, use[2]);
        if (change == 2) lp.At(27, "X");
        if (occupancy == 1) lp.At(38, "X");
        RatingMark(lp, rating[8], true);
    });
    Line([&](Printer& lp) {
        lp.At(12, use[3]);
        if (change == 3) lp.At(27, "X");
        if (occupancy == 2) lp.At(38, "X");
        lp.At(42, range[10]), lp.At(49, range[11]);
        RatingMark(lp, rating[9], true);
    });
    Line([&](Printer& lp) {
        lp.At(12, use[4]);
        if (occupancy == 3) lp.At(38, "X");
        lp.At(42, range[12]), lp.At(49, range[13]);
        RatingMark(lp, rating[10], true);
    });
    Line([&](Printer& lp) {
        lp.At(12, use[5]), lp.At(17, range[16]);
        if (occupancy == 4) lp.At(38, "X");
        RatingMark(lp, rating[11], true);
    });
    Line([&](Printer& lp) {
        lp.At(12, use[6]), lp.At(42, range[14]), lp.At(49, range[15]);
        RatingMark(lp, rating[12], true);
    });
    Blank();
    const auto& nc = r_.NeighborhoodComment;
    Line([&](Printer& lp) { lp.Tab(7), lp.Text("  "), lp.Text(nc[1]); });
    for (int i = 2; i <= 4; ++i)
        Line([&](Printer& lp) { lp.Text("  "), lp.Text(nc[static_cast<std::size_t>(i)]); });

    // Site.
    const auto& site = r_.SiteText;
    Line([&](Printer& lp) { lp.At(10, site[1]), lp.At(65, site[17]); });
    Line([&](Printer& lp) { lp.At(10, site[2]), lp.At(40, site[3]), lp.At(65, site[18]); });
    Line([&](Printer& lp) { lp.At(13, site[4]), lp.At(44, site[5]), lp.At(65, site[19]); });
    Line([&](Printer& lp) {
        lp.At(site[6] == "Present" ? 20 : 40, site[6]);
        lp.At(65, site[20]);
    });
    Line([&](Printer& lp) { lp.At(65, site[21]); });
    static constexpr int kRightColumn[] = {0, 65, 65, 65, 67, 65};
    for (int n = 1; n <= 5; ++n) {
        const auto u = static_cast<std::size_t>(n);
        Line([&](Printer& lp) {
            if (site[u + 6] == "X")
                lp.At(11, "X");
            else
                lp.At(14, site[u + 6]);
            lp.At(32, site[u + 11]);
            const int improvement = CodeOf(r_.SiteImprovementCode[u]);
            if (improvement == 1 || improvement == 2) lp.At(5 * improvement + 41, "X");
            lp.At(kRightColumn[n], site[u + 21]);
        });
    }
    const auto& sc = r_.SiteComment;
    Line([&](Printer& lp) { lp.Tab(46), lp.Text("  "), lp.Text(sc[1]); });
    Line([&](Printer& lp) { lp.Text("  "), lp.Text(sc[2]); });
    Line([&](Printer& lp) { lp.Text("  "), lp.Text(sc[3]); });
    Blank();

    // Improvements: the first six rows of all five columns, then the last three of columns 1 to
    // 4 with items 7 and 8 of column 5 one line lower (item 9 of column 5 is never printed).
    static constexpr int kImprovementColumn[] = {0, 12, 29, 45, 61, 74};
    auto improvementRow = [&](Printer& lp, std::size_t item) {
        for (int c = 1; c <= 4; ++c) lp.At(kImprovementColumn[c], r_.ImprovementColumn(c)[item]);
    };
    for (std::size_t i = 1; i <= 6; ++i) {
        Line([&](Printer& lp) {
            improvementRow(lp, i);
            lp.At(kImprovementColumn[5], r_.ImprovementColumn5[i]);
        });
    }
    Line([&](Printer& lp) { improvementRow(lp, 7); });
    Line([&](Printer& lp) { improvementRow(lp, 8), lp.At(70, r_.ImprovementColumn5[7]); });
    Line([&](Printer& lp) { improvementRow(lp, 9), lp.At(70, r_.ImprovementColumn5[8]); });
    Blank();

    // Room list and the finished area line.
    for (std::size_t level = 0; level <= 3; ++level) {
        Line([&](Printer& lp) {
            for (int c = 1; c <= 12; ++c)
                lp.At(6 * c + 2, r_.RoomGrid[level][static_cast<std::size_t>(c)]);
        });
    }
    Line([&](Printer& lp) {
        lp.At(19, r_.FinishedRooms), lp.At(32, r_.FinishedBedrooms);
        lp.At(44, r_.FinishedBaths), lp.At(57, r_.FinishedArea);
    });
    Blank();

    // Interior finish, heating and cooling, kitchen, attic and property rating side by side.
    const auto& pr = r_.PropertyRating;
    for (std::size_t i = 1; i <= 9; ++i) {
        Line([&](Printer& lp) {
            lp.At(10, r_.InteriorFinish[i]), lp.At(27, r_.HeatingCooling[i]);
            lp.At(40, Mark(r_.KitchenCode[i])), lp.At(50, Mark(r_.AtticCode[i]));
            RatingMark(lp, pr[i], false);
        });
    }
    // Car storage beside the last rating and the two remaining lives.
    const auto& car = r_.CarStorageCode;
    Line([&](Printer& lp) {
        lp.At(20, Mark(car[1])), lp.At(31, Mark(car[4])), lp.At(50, Mark(car[7]));
        RatingMark(lp, pr[10], false);
    });
    Line([&](Printer& lp) {
        lp.NumberAt(8, r_.CarCount);
        lp.At(20, Mark(car[2])), lp.At(31, Mark(car[5])), lp.At(50, Mark(car[8]));
        lp.NumberAt(70, pr[11]);
    });
    Line([&](Printer& lp) {
        lp.At(8, r_.CarStorageCondition);
        lp.At(20, Mark(car[3])), lp.At(31, Mark(car[6])), lp.At(50, Mark(car[9]));
        lp.NumberAt(70, pr[12]);
    });

    // Comments: additional features, depreciation, general market conditions.
    const auto& gc = r_.GeneralComment;
    auto comment = [&](std::size_t i) {
        Line([&](Printer& lp) { lp.Text("  "), lp.Text(gc[i]); });
    };
    Line([&](Printer& lp) { lp.Tab(10), lp.Text("  "), lp.Text(gc[1]); });
    comment(2), comment(3);
    Line([&](Printer& lp) { lp.Tab(46), lp.Text("  "), lp.Text(gc[4]); });
    comment(5), comment(6), comment(7);
    Line([&](Printer& lp) { lp.Tab(65), lp.Text("  "), lp.Text(gc[8]); });
    comment(9), comment(10), comment(11);
    for (int i = 0; i < 5; ++i) Blank();
}

}  // namespace

void SideOneLayout(Program& p) {
    PrintStep(p, location::SideOneLine, [&](Printer&) { SinkOf(p).BeginSide(1); });
    SideOne(p).Print();
    if (p.PrintChoice == 4) SideTwoLayout(p);
}

}  // namespace vedo
