#include "print/side_two.h"

#include <cmath>
#include <string>

#include "core/number_text.h"
#include "print/side_one.h"
#include "ui/locations.h"

namespace vedo {

namespace {

constexpr std::string_view kAmount = "######";
constexpr std::string_view kRate = "###.##";
constexpr std::string_view kPlusMark = " X          ######";
constexpr std::string_view kMinusMark = "      X     ######";
constexpr std::string_view kPercent = " ###%";
constexpr std::string_view kAdjustedValue = "       ######";  // the rest of the percent mask
constexpr std::size_t kGridText = 11;
constexpr int kComparableColumn[] = {14, 25, 44, 63};  // the subject, then comparables 1 to 3
constexpr int kMarkColumn[] = {0, 24, 43, 62};

std::string FirstTen(const std::string& text) {
    return text.substr(0, 10);
}

class SideTwo {
  public:
    explicit SideTwo(Program& p) : p_(p), r_(p.report) {}

    void Print();

  private:
    template <class Items>
    void Line(Items&& items) {
        ++line_;
        PrintStep(p_, location::SideTwoLine + line_, [&](Printer& lp) {
            items(lp);
            lp.EndLine();
        });
    }
    void Blank() {
        Line([](Printer&) {});
    }
    void Blanks(int n) {
        for (int i = 0; i < n; ++i) Blank();
    }

    void GridRow(std::size_t k);
    // Price per square foot of living area; the area is the number its "Area" text begins with.
    // An area that is empty, not a number or 0 leaves the cell blank.
    static void Rate(Printer& lp, int column, float price, const std::string& areaText) {
        lp.Tab(column);
        const double area = NumericValue(areaText);
        const double rate = static_cast<double>(price) / area;
        if (area == 0.0 || !std::isfinite(rate))
            lp.Text(std::string(kRate.size(), ' '));
        else
            lp.Using(kRate, rate);
    }

    Program& p_;
    Report& r_;
    int line_ = 0;
};

// One row k of the sales comparison grid: the subject's text, then each comparable's text in
// 11 columns with its adjustment in the next 6 (blank when there is none).
void SideTwo::GridRow(std::size_t k) {
    Line([&](Printer& lp) {
        for (std::size_t j = 1; j <= 3; ++j)
            if (r_.CompMarketText[k][j].empty()) r_.CompMarketText[k][j] = "Equal";
        lp.At(14, FirstTen(r_.SubjectMarketColumn[k]));
        lp.Tab(25);
        for (std::size_t j = 1; j <= 3; ++j) {
            lp.Field(r_.CompMarketText[k][j], kGridText);
            const float adjustment = r_.CompAdjustment[k][j];
            if (adjustment == 0)
                lp.Text(std::string(kAmount.size(), ' '));
            else
                lp.Using(kAmount, adjustment);
            if (j < 3) lp.Text("  ");
        }
    });
}

void SideTwo::Print() {
    const auto& cc = r_.CostComment;
    const auto& cf = r_.CostFigure;
    auto comment = [](Printer& lp, const std::string& text) { lp.Text("  "), lp.Text(text); };
    // An amount at column 73 when it is not 0; the head still goes to 73 when it is.
    auto amountAt73 = [](Printer& lp, float amount) {
        lp.Tab(73);
        if (amount != 0) lp.Using(kAmount, amount);
    };

    // Cost approach.
    Line([&](Printer& lp) {
        lp.NumberAt(51, r_.DwellingArea[1]), lp.NumberAt(64, r_.DwellingRate[1]);
        amountAt73(lp, cf[1]);
    });
    Line([&](Printer& lp) {
        comment(lp, cc[1]);
        if (cf[2] != 0) {
            lp.NumberAt(51, r_.DwellingArea[2]), lp.NumberAt(64, r_.DwellingRate[2]);
            lp.UsingAt(73, kAmount, cf[2]);
        }
    });
    Line([&](Printer& lp) { comment(lp, cc[2]), lp.At(49, cc[15]), amountAt73(lp, cf[3]); });
    Line([&](Printer& lp) { comment(lp, cc[3]), lp.At(49, cc[16]), amountAt73(lp, cf[4]); });
    Line([&](Printer& lp) { comment(lp, cc[4]), lp.At(60, cc[17]), amountAt73(lp, cf[5]); });
    Line([&](Printer& lp) { comment(lp, cc[5]), lp.At(56, cc[18]), amountAt73(lp, cf[6]); });
    Line([&](Printer& lp) {
        comment(lp, cc[6]);
        if (cf[7] != 0) {
            lp.NumberAt(53, cf[18]), lp.NumberAt(64, cf[17]);
            lp.UsingAt(73, kAmount, cf[7]);
        }
    });
    Line([&](Printer& lp) { comment(lp, cc[7]), lp.UsingAt(73, kAmount, cf[9]); });
    Line([&](Printer& lp) { comment(lp, cc[8]); });
    Line([&](Printer& lp) { comment(lp, cc[9]); });
    Line([&](Printer& lp) {
        comment(lp, cc[10]);
        if (cf[10] == 0) {
            lp.At(73, "None");
        } else {
            lp.NumberAt(51, cf[14]), lp.NumberAt(58, cf[15]), lp.NumberAt(65, cf[16]);
            lp.UsingAt(73, kAmount, cf[10]);
        }
    });
    Line([&](Printer& lp) { comment(lp, cc[11]), lp.UsingAt(73, kAmount, cf[11]); });
    Line([&](Printer& lp) { comment(lp, cc[12]), lp.UsingAt(73, kAmount, cf[8]); });
    Line([&](Printer& lp) { comment(lp, cc[13]), lp.UsingAt(73, kAmount, cf[12]); });
    Line([&](Printer& lp) { comment(lp, cc[14]); });
    Line([&](Printer& lp) { lp.UsingAt(73, kAmount, cf[13]); });

    // Construction warranty and FHA/VA conformity.
    const int warranty = WarrantyMark(r_);
    const int conforms = ConformsMark(r_);
    Line([&](Printer& lp) {
        if (warranty == 1)
            lp.At(59, "X");
        else if (warranty == 2)
            lp.At(65, "X");
    });
    Line([&](Printer& lp) {
        if (conforms == 1)
            lp.At(35, "X");
        else if (conforms == 2)
            lp.At(41, "X");
        lp.At(59, r_.WarrantyProgram);
    });
    Line([&](Printer& lp) { lp.At(10, r_.FhaVaExplanation1), lp.At(59, r_.WarrantyExpires); });
    Line([&](Printer& lp) { lp.At(10, r_.FhaVaExplanation2); });
    Blanks(4);

    // Sales comparison: addresses, cities, proximity, prices, price per square foot, sources.
    const auto& subject = r_.SubjectMarketColumn;
    const auto& comp = r_.CompMarketText;
    for (std::size_t k = 1; k <= 2; ++k) {
        Line([&](Printer& lp) {
            lp.At(14, FirstTen(subject[k]));
            for (std::size_t j = 1; j <= 3; ++j) lp.At(kComparableColumn[j], comp[k][j]);
        });
    }
    Line([&](Printer& lp) {
        for (std::size_t j = 1; j <= 3; ++j) lp.At(kComparableColumn[j], r_.CompText[j]);
    });
    Line([&](Printer& lp) {
        static constexpr int kPriceColumn[] = {14, 35, 54, 73};
        for (std::size_t j = 0; j <= 3; ++j) lp.UsingAt(kPriceColumn[j], kAmount, r_.CompPrice[j]);
    });
    Line([&](Printer& lp) {
        Rate(lp, 14, r_.CompPrice[0], subject[14]);
        for (std::size_t j = 1; j <= 3; ++j)
            Rate(lp, kComparableColumn[j], r_.CompPrice[j], comp[14][j]);
    });
    Line([&](Printer& lp) {
        lp.At(14, subject[3]);
        for (std::size_t j = 1; j <= 3; ++j) lp.At(kComparableColumn[j], comp[3][j]);
    });
    Blank();
    for (std::size_t k = 4; k <= 12; ++k) GridRow(k);
    Blank();
    for (std::size_t k = 13; k <= 26; ++k) GridRow(k);

    // Net adjustments, then as a percentage of the price beside the adjusted values.
    Line([&](Printer& lp) {
        for (std::size_t j = 1; j <= 3; ++j) {
            const float net = r_.CompNetAdjustment[j];
            lp.UsingAt(kMarkColumn[j], net < 0 ? kMinusMark : kPlusMark, net);
        }
    });
    Blank();
    Line([&](Printer& lp) {
        for (std::size_t j = 1; j <= 3; ++j) {
            lp.Tab(kMarkColumn[j]);
            const float price = r_.CompPrice[j];
            const float percent = r_.CompNetAdjustment[j] / price * 100.0f;
            // A comparable without a price has no percentage: the cell stays blank.
            if (price == 0 || !std::isfinite(percent))
                lp.Text(std::string(kPercent.size(), ' '));
            else
                lp.Using(kPercent, percent);
            lp.Using(kAdjustedValue, r_.CompAdjustedValue[j]);
        }
    });

    // Market comments, the approaches' values, requirements, conditions, reconciliation.
    const auto& mc = r_.MarketComment;
    Line([&](Printer& lp) { lp.At(18, mc[1]); });
    Line([&](Printer& lp) { comment(lp, mc[2]); });
    Line([&](Printer& lp) { comment(lp, mc[3]); });
    Line([&](Printer& lp) { lp.UsingAt(73, kAmount, r_.IndicatedMarketValue); });
    Line([&](Printer& lp) {
        if (r_.IncomeValue == 0) {
            lp.At(74, "N/A");
        } else {
            lp.NumberAt(41, r_.EconomicRent), lp.NumberAt(65, r_.GrossRentMultiplier);
            lp.UsingAt(73, kAmount, r_.IncomeValue);
        }
    });
    // Only the three answers themselves: a fraction from a report file names none of them.
    Line([&](Printer& lp) {
        const float requirement = r_.RequirementCode;
        if (requirement == 1.0f)
            lp.At(14, "X");
        else if (requirement == 2.0f)
            lp.At(21, "X");
        else if (requirement == 3.0f)
            lp.At(58, "X");
    });
    Line([&](Printer& lp) { lp.At(22, r_.ConditionText[1]); });
    Line([&](Printer& lp) { comment(lp, r_.ConditionText[2]); });
    Line([&](Printer& lp) { lp.At(13, r_.ReconciliationText[1]); });
    Line([&](Printer& lp) { comment(lp, r_.ReconciliationText[2]); });
    Line([&](Printer& lp) { comment(lp, r_.ReconciliationText[3]); });
    Blank();

    // Instructions (every choice but 1 counts as the attached form), date, value, appraiser.
    // Screen Y stores any number, so a choice such as 1.4 is not 1.
    const bool instructions = r_.InstructionsChoice == 1.0f;
    Line([&](Printer& lp) {
        if (instructions) lp.At(3, "X");
    });
    Line([&](Printer& lp) {
        if (!instructions) {
            lp.At(3, "X");
            lp.At(72, "X");
        }
    });
    Line([&](Printer& lp) { lp.At(47, r_.AppraisalDate), lp.At(72, r_.EstimatedValueText); });
    Blanks(4);
    Line([&](Printer& lp) { lp.At(13, p_.AppraiserName); });
    Blanks(5);
}

}  // namespace

int WarrantyMark(const Report& r) {
    if (r.WarrantyAnswer == "Y" || r.WarrantyAnswer == "y") return 1;
    if (r.WarrantyAnswer == "N" || r.WarrantyAnswer == "n") return 2;
    return 0;
}

int ConformsMark(const Report& r) {
    if (r.FhaVaConforms == "1") return 1;
    if (r.FhaVaConforms == "2") return 2;
    return 0;
}

void SideTwoLayout(Program& p) {
    PrintStep(p, location::SideTwoLine, [&](Printer&) { SinkOf(p).BeginSide(2); });
    SideTwo(p).Print();
}

}  // namespace vedo
