#include "print/side_one.h"

#include <cmath>
#include <string>

#include "console/failure.h"
#include "core/number_text.h"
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

PrintedField In(char section, std::string name) {
    return {std::move(name), std::string(1, section)};
}

std::string Numbered(const char* name, std::size_t n) {
    return std::string(name) + " " + std::to_string(n);
}

class SideOne {
  public:
    SideOne(const Report& r, const Program& p, SideOutput& out) : r_(r), p_(p), out_(out) {}

    void Print();

  private:
    // One line of the page table: its items, then the line end.
    template <class Items>
    void Line(Items&& items) {
        FormLine line;
        items(line);
        out_.Line(1, ++line_, line);
    }
    void Blank() {
        Line([](FormLine&) {});
    }

    // "X" for yes, a space for no, nothing for any other code.
    std::string Mark(float code) const {
        const int c = CodeOf(code);
        return c == 1 || c == 2 ? p_.PrintMark[static_cast<std::size_t>(c)] : std::string();
    }
    // The rating boxes Good, Average, Fair, Poor at 70, 73, 76, 79; code 5 of the neighbourhood
    // ratings is "None", spelled out across the four boxes.
    static void RatingMark(FormLine& l, float code, bool noneAllowed) {
        const int c = CodeOf(code);
        if (noneAllowed && c == 5)
            l.Mark(70, "N  O  N  E");
        else
            l.Mark(3 * c + 67, "X");
    }

    const Report& r_;
    const Program& p_;
    SideOutput& out_;
    int line_ = 0;
};

void SideOne::Print() {
    const auto& s = r_.SubjectText;
    const int rights = CodeOf(r_.PropertyRightsCode);
    auto a = [](const char* name) { return In('A', name); };
    // Subject and lender.
    Line([&](FormLine& l) {
        l.Text(12, s[5], a("Property address")).Text(50, s[2], a("Census tract"));
    });
    Line([&](FormLine& l) {
        l.Text(5, s[6], a("City")).Text(23, s[7], a("County"));
        l.Text(39, s[8], a("State")).Text(48, s[4], a("Zip code"));
    });
    Line([&](FormLine& l) { l.Text(11, s[9], a("Legal description")); });
    Line([&](FormLine& l) { l.Text(11, s[1], a("Owner")).Text(49, s[3], a("Map reference")); });
    Line(
        [&](FormLine& l) { l.Text(9, s[10], a("Sale price")).Text(26, s[11], a("Date of sale")); });
    // Lines 6 to 9 carry the property rights boxes at column 45, one per code.
    auto rightsBox = [&](FormLine& l, int code) { l.Mark(45, rights == code ? "X" : ""); };
    Line([&](FormLine& l) {
        l.Text(26, s[17], a("Subject text 17"));
        rightsBox(l, 1);
    });
    Line([&](FormLine& l) {
        l.Text(9, s[14], a("Real estate taxes")).Text(26, s[15], a("Tax year"));
        l.Text(37, s[16], a("Association dues"));
        rightsBox(l, 2);
    });
    Line([&](FormLine& l) {
        l.Text(9, s[12], a("Lender"));
        rightsBox(l, 3);
    });
    Line([&](FormLine& l) {
        l.Text(9, s[13], a("Lender's address"));
        rightsBox(l, 4);
    });

    // Neighbourhood: the six choice rows with the rating marks at the right.
    const auto& code = r_.NeighborhoodCode;
    const auto& rating = r_.NeighborhoodRating;
    for (int n = 1; n <= 6; ++n) {
        Line([&](FormLine& l) {
            l.Mark(12 * CodeOf(code[static_cast<std::size_t>(n)]) + 6, "X");
            if (n > 1) RatingMark(l, rating[static_cast<std::size_t>(n - 1)], true);
        });
    }
    Line([&](FormLine& l) { RatingMark(l, rating[6], true); });
    const int change = CodeOf(code[7]);
    const int occupancy = CodeOf(code[8]);
    const auto& use = r_.LandUseText;
    const auto& range = r_.NeighborhoodText;
    auto c = [](const char* name) { return In('C', name); };
    Line([&](FormLine& l) {
        l.Text(12, use[1], c("One-family %"));
        if (change == 1) l.Mark(27, "X");
        RatingMark(l, rating[7], true);
    });
    Line([&](FormLine& l) {
        l.Text(12, use[2], c("2-4 family %"));
        if (change == 2) l.Mark(27, "X");
        if (occupancy == 1) l.Mark(38, "X");
        RatingMark(l, rating[8], true);
    });
    Line([&](FormLine& l) {
        l.Text(12, use[3], c("Multi-family %"));
        if (change == 3) l.Mark(27, "X");
        if (occupancy == 2) l.Mark(38, "X");
        l.Text(42, range[10], c("Price range low")).Text(49, range[11], c("Age range low"));
        RatingMark(l, rating[9], true);
    });
    Line([&](FormLine& l) {
        l.Text(12, use[4], c("Commercial %"));
        if (occupancy == 3) l.Mark(38, "X");
        l.Text(42, range[12], c("Price range high")).Text(49, range[13], c("Age range high"));
        RatingMark(l, rating[10], true);
    });
    Line([&](FormLine& l) {
        l.Text(12, use[5], c("Industrial %")).Text(17, range[16], c("Land use text 16"));
        if (occupancy == 4) l.Mark(38, "X");
        RatingMark(l, rating[11], true);
    });
    Line([&](FormLine& l) {
        l.Text(12, use[6], c("Vacant %"));
        l.Text(42, range[14], c("Predominant price")).Text(49, range[15], c("Predominant age"));
        RatingMark(l, rating[12], true);
    });
    Blank();
    // The comment lines: the head to a column, two spaces, then the text.
    const auto& nc = r_.NeighborhoodComment;
    Line([&](FormLine& l) { l.Text(9, nc[1], In('E', "Neighbourhood comment 1")); });
    for (std::size_t i = 2; i <= 4; ++i)
        Line([&](FormLine& l) { l.Text(3, nc[i], In('E', Numbered("Neighbourhood comment", i))); });

    // Site.
    const auto& site = r_.SiteText;
    auto f = [](const char* name) { return In('F', name); };
    auto g = [](const char* name) { return In('G', name); };
    Line([&](FormLine& l) {
        l.Text(10, site[1], f("Dimensions")).Text(65, site[17], g("Topography"));
    });
    Line([&](FormLine& l) {
        l.Text(10, site[2], f("Site area")).Text(40, site[3], f("Corner lot"));
        l.Text(65, site[18], g("Size"));
    });
    Line([&](FormLine& l) {
        l.Text(13, site[4], f("Zoning classification")).Text(44, site[5], f("Zoning compliance"));
        l.Text(65, site[19], g("Shape"));
    });
    Line([&](FormLine& l) {
        l.Text(site[6] == "Present" ? 20 : 40, site[6], f("Highest and best use"));
        l.Text(65, site[20], g("Drainage"));
    });
    Line([&](FormLine& l) { l.Text(65, site[21], g("View")); });
    static constexpr int kRightColumn[] = {0, 65, 65, 65, 67, 65};
    static constexpr const char* kUtility[] = {"",      "Electricity",    "Gas",
                                               "Water", "Sanitary sewer", "Storm sewer"};
    static constexpr const char* kStreet[] = {"",         "Street",        "Curb/gutter",
                                              "Sidewalk", "Street lights", "Alley"};
    static constexpr const char* kFeature[] = {
        "", "Landscaping", "Driveway", "Apparent easements", "Flood hazard area", "Flood map zone"};
    for (int n = 1; n <= 5; ++n) {
        const auto u = static_cast<std::size_t>(n);
        Line([&](FormLine& l) {
            if (site[u + 6] == "X")
                l.Mark(11, "X");
            else
                l.Text(14, site[u + 6], f(kUtility[n]));
            l.Text(32, site[u + 11], g(kStreet[n]));
            const int improvement = CodeOf(r_.SiteImprovementCode[u]);
            if (improvement == 1 || improvement == 2) l.Mark(5 * improvement + 41, "X");
            l.Text(kRightColumn[n], site[u + 21], g(kFeature[n]));
        });
    }
    const auto& sc = r_.SiteComment;
    Line([&](FormLine& l) { l.Text(48, sc[1], In('H', "Site comment 1")); });
    Line([&](FormLine& l) { l.Text(3, sc[2], In('H', "Site comment 2")); });
    Line([&](FormLine& l) { l.Text(3, sc[3], In('H', "Site comment 3")); });
    Blank();

    // Improvements: the first six rows of all five columns, then the last three of columns 1 to
    // 4 with items 7 and 8 of column 5 one line lower (item 9 of column 5 is never printed).
    static constexpr int kImprovementColumn[] = {0, 12, 29, 45, 61, 74};
    auto improvement = [&](FormLine& l, int column, int at, std::size_t item) {
        l.Text(at, r_.ImprovementColumn(column)[item],
               In('I', "Improvements column " + std::to_string(column) + " item " +
                           std::to_string(item)));
    };
    auto improvementRow = [&](FormLine& l, std::size_t item) {
        for (int col = 1; col <= 4; ++col) improvement(l, col, kImprovementColumn[col], item);
    };
    for (std::size_t i = 1; i <= 6; ++i) {
        Line([&](FormLine& l) {
            improvementRow(l, i);
            improvement(l, 5, kImprovementColumn[5], i);
        });
    }
    Line([&](FormLine& l) { improvementRow(l, 7); });
    Line([&](FormLine& l) { improvementRow(l, 8), improvement(l, 5, 70, 7); });
    Line([&](FormLine& l) { improvementRow(l, 9), improvement(l, 5, 70, 8); });
    Blank();

    // Room list and the finished area line.
    static constexpr const char* kLevel[] = {"Basement", "Level 1", "Level 2", "Level 3"};
    static constexpr const char* kRoom[] = {"",     "Foyer", "Liv",   "Din",  "Kit",
                                            "Den",  "FamRm", "RecRm", "BdRm", "Bath",
                                            "Wash", "Other", "Area"};
    for (std::size_t level = 0; level <= 3; ++level) {
        Line([&](FormLine& l) {
            for (std::size_t col = 1; col <= 12; ++col)
                l.Text(6 * static_cast<int>(col) + 2, r_.RoomGrid[level][col],
                       In('J', std::string("Rooms ") + kLevel[level] + " " + kRoom[col]));
        });
    }
    Line([&](FormLine& l) {
        l.Text(19, r_.FinishedRooms, In('J', "Finished rooms"));
        l.Text(32, r_.FinishedBedrooms, In('J', "Finished bedrooms"));
        l.Text(44, r_.FinishedBaths, In('J', "Finished baths"));
        l.Text(57, r_.FinishedArea, In('J', "Finished area"));
    });
    Blank();

    // Interior finish, heating and cooling, kitchen, attic and property rating side by side.
    static constexpr const char* kFinish[] = {"",           "Floors",        "Walls", "Trim/finish",
                                              "Bath floor", "Bath wainscot", "Doors", "Other 1",
                                              "Other 2",    "Fireplace"};
    static constexpr const char* kHeating[] = {
        "",        "Heating type", "Fuel",          "Heating condition", "Heating adequacy",
        "Cooling", "Central",      "Cooling other", "Cooling condition", "Cooling adequacy"};
    const auto& pr = r_.PropertyRating;
    for (std::size_t i = 1; i <= 9; ++i) {
        Line([&](FormLine& l) {
            l.Text(10, r_.InteriorFinish[i], In('K', kFinish[i]));
            l.Text(27, r_.HeatingCooling[i], In('L', kHeating[i]));
            l.Mark(40, Mark(r_.KitchenCode[i])).Mark(50, Mark(r_.AtticCode[i]));
            RatingMark(l, pr[i], false);
        });
    }
    // Car storage beside the last rating and the two remaining lives.
    const auto& car = r_.CarStorageCode;
    Line([&](FormLine& l) {
        l.Mark(20, Mark(car[1])).Mark(31, Mark(car[4])).Mark(50, Mark(car[7]));
        RatingMark(l, pr[10], false);
    });
    Line([&](FormLine& l) {
        l.Number(8, NumberText(r_.CarCount), In('O', "Number of cars"));
        l.Mark(20, Mark(car[2])).Mark(31, Mark(car[5])).Mark(50, Mark(car[8]));
        l.Number(70, NumberText(pr[11]), In('P', "Remaining economic life"));
    });
    Line([&](FormLine& l) {
        l.Text(8, r_.CarStorageCondition, In('O', "Car storage condition"));
        l.Mark(20, Mark(car[3])).Mark(31, Mark(car[6])).Mark(50, Mark(car[9]));
        l.Number(70, NumberText(pr[12]), In('P', "Remaining physical life"));
    });

    // Comments: additional features, depreciation, general market conditions.
    const auto& gc = r_.GeneralComment;
    auto comment = [&](int column, std::size_t i, const char* what, std::size_t n) {
        Line([&](FormLine& l) { l.Text(column, gc[i], In('Q', Numbered(what, n))); });
    };
    comment(12, 1, "Additional features", 1);
    comment(3, 2, "Additional features", 2), comment(3, 3, "Additional features", 3);
    comment(48, 4, "Depreciation", 1);
    for (std::size_t i = 5; i <= 7; ++i) comment(3, i, "Depreciation", i - 3);
    comment(67, 8, "Market conditions", 1);
    for (std::size_t i = 9; i <= 11; ++i) comment(3, i, "Market conditions", i - 7);
    for (int i = 0; i < 5; ++i) Blank();
}

// The lines of a side go to the printer, one print step each.
class PrinterOutput : public SideOutput {
  public:
    explicit PrinterOutput(Program& p) : p_(p) {}
    void BeginSide(int side) override {
        PrintStep(p_, Base(side), [&](Printer&) { SinkOf(p_).BeginSide(side); });
    }
    void Line(int side, int lineNumber, const FormLine& line) override {
        PrintStep(p_, Base(side) + lineNumber, [&](Printer& lp) {
            line.Render(lp, lineNumber, nullptr);
            lp.EndLine();
        });
    }

  private:
    static int Base(int side) { return side == 2 ? location::SideTwoLine : location::SideOneLine; }
    Program& p_;
};

}  // namespace

void LaySideOne(const Report& report, const Program& p, SideOutput& out) {
    out.BeginSide(1);
    SideOne(report, p, out).Print();
}

void LaySide(int side, Report& report, const Program& p, SideOutput& out) {
    if (side == 2)
        LaySideTwo(report, p, out);
    else
        LaySideOne(report, p, out);
}

void PrintSide(Program& p, int side) {
    PrinterOutput out(p);
    LaySide(side, p.report, p, out);
}

void SideOneLayout(Program& p) {
    PrintSide(p, 1);
    if (p.PrintChoice == 4) SideTwoLayout(p);
}

}  // namespace vedo
