#include "print/side_two.h"

#include <cmath>
#include <string>

#include "core/number_text.h"
#include "ui/locations.h"

namespace vedo {

namespace {

constexpr std::string_view kAmount = "######";
constexpr std::string_view kRate = "###.##";
constexpr std::string_view kPercent = " ###%";
constexpr std::size_t kGridText = 11;
constexpr int kComparableColumn[] = {14, 25, 44, 63};  // the subject, then comparables 1 to 3
// Where a comparable's adjustment, net adjustment and adjusted value stand: in line with each
// other, six columns at the right of its 17-column cell.
constexpr int kAmountColumn[] = {0, 36, 55, 74};
constexpr int kMarkColumn[] = {0, 24, 43, 62};

std::string FirstTen(const std::string& text) {
    return text.substr(0, 10);
}

PrintedField In(char section, std::string name) {
    return {std::move(name), std::string(1, section)};
}

std::string Comparable(std::size_t j, const char* what) {
    return "Comparable " + std::to_string(j) + " " + what;
}

class SideTwo {
  public:
    SideTwo(Report& r, const Program& p, SideOutput& out) : r_(r), p_(p), out_(out) {}

    void Print();

  private:
    template <class Items>
    void Line(Items&& items) {
        FormLine line;
        items(line);
        out_.Line(2, ++line_, line);
    }
    void Blank() {
        Line([](FormLine&) {});
    }
    void Blanks(int n) {
        for (int i = 0; i < n; ++i) Blank();
    }

    void GridRow(std::size_t k);
    // Price per square foot of living area; the area is the number its "Area" text begins with.
    // An area that is empty, not a number or 0 leaves the cell blank.
    static void Rate(FormLine& l, int column, float price, const std::string& areaText,
                     PrintedField field) {
        const double area = NumericValue(areaText);
        const double rate = static_cast<double>(price) / area;
        if (area == 0.0 || !std::isfinite(rate))
            l.Number(column, std::string(kRate.size(), ' '), std::move(field));
        else
            l.Number(column, FormatUsing(kRate, rate), std::move(field));
    }

    Report& r_;
    const Program& p_;
    SideOutput& out_;
    int line_ = 0;
};

// One row k of the sales comparison grid: the subject's text, then each comparable's text in
// 11 columns with its adjustment in the next 6 (blank when there is none). The cells are as wide
// as screen T's, so their texts are cut as the screen cuts them.
void SideTwo::GridRow(std::size_t k) {
    for (std::size_t j = 1; j <= 3; ++j)
        if (r_.CompMarketText[k][j].empty()) r_.CompMarketText[k][j] = "Equal";
    Line([&](FormLine& l) {
        l.Mark(14, FirstTen(r_.SubjectMarketColumn[k]));
        for (std::size_t j = 1; j <= 3; ++j) {
            l.Mark(kComparableColumn[j], FitText(r_.CompMarketText[k][j], kGridText));
            const float adjustment = r_.CompAdjustment[k][j];
            l.Number(kAmountColumn[j],
                     adjustment == 0 ? std::string(kAmount.size(), ' ')
                                     : FormatUsing(kAmount, adjustment),
                     In('T', Comparable(j, "adjustment, grid row ") + std::to_string(k)));
        }
    });
}

void SideTwo::Print() {
    const auto& cc = r_.CostComment;
    const auto& cf = r_.CostFigure;
    auto comment = [&](FormLine& l, std::size_t i) {
        l.Text(3, cc[i], In('R', "Cost comment " + std::to_string(i)));
    };
    auto s = [](const char* name) { return In('S', name); };
    auto plain = [](float v) { return NumberText(v); };
    auto amount = [](float v) { return FormatUsing(kAmount, v); };
    // An amount at column 73 when it is not 0; the head still goes to 73 when it is.
    auto amountAt73 = [&](FormLine& l, float v, const char* name) {
        l.Number(73, v != 0 ? amount(v) : std::string(), s(name));
    };

    // Cost approach.
    Line([&](FormLine& l) {
        l.Number(51, plain(r_.DwellingArea[1]), s("Dwelling area"));
        l.Number(64, plain(r_.DwellingRate[1]), s("Dwelling cost per sq ft"));
        amountAt73(l, cf[1], "Dwelling cost");
    });
    Line([&](FormLine& l) {
        comment(l, 1);
        if (cf[2] != 0) {
            l.Number(51, plain(r_.DwellingArea[2]), s("Second area"));
            l.Number(64, plain(r_.DwellingRate[2]), s("Second area cost per sq ft"));
            l.Number(73, amount(cf[2]), s("Second area cost"));
        }
    });
    Line([&](FormLine& l) {
        comment(l, 2), l.Text(49, cc[15], s("Extras 1")), amountAt73(l, cf[3], "Extras 1 cost");
    });
    Line([&](FormLine& l) {
        comment(l, 3), l.Text(49, cc[16], s("Extras 2")), amountAt73(l, cf[4], "Extras 2 cost");
    });
    Line([&](FormLine& l) {
        comment(l, 4), l.Text(60, cc[17], s("Energy items"));
        amountAt73(l, cf[5], "Energy items cost");
    });
    Line([&](FormLine& l) {
        comment(l, 5), l.Text(56, cc[18], s("Patio/porch"));
        amountAt73(l, cf[6], "Patio/porch cost");
    });
    Line([&](FormLine& l) {
        comment(l, 6);
        if (cf[7] != 0) {
            l.Number(53, plain(cf[18]), s("Garage area"));
            l.Number(64, plain(cf[17]), s("Garage cost per sq ft"));
            l.Number(73, amount(cf[7]), s("Garage cost"));
        }
    });
    Line([&](FormLine& l) { comment(l, 7), l.Number(73, amount(cf[9]), s("Total cost new")); });
    Line([&](FormLine& l) { comment(l, 8); });
    Line([&](FormLine& l) { comment(l, 9); });
    Line([&](FormLine& l) {
        comment(l, 10);
        if (cf[10] == 0) {
            l.Mark(73, "None");
        } else {
            l.Number(51, plain(cf[14]), s("Physical depreciation"));
            l.Number(58, plain(cf[15]), s("Functional depreciation"));
            l.Number(65, plain(cf[16]), s("External depreciation"));
            l.Number(73, amount(cf[10]), s("Total depreciation"));
        }
    });
    Line(
        [&](FormLine& l) { comment(l, 11), l.Number(73, amount(cf[11]), s("Depreciated value")); });
    Line([&](FormLine& l) { comment(l, 12), l.Number(73, amount(cf[8]), s("Site improvements")); });
    Line([&](FormLine& l) { comment(l, 13), l.Number(73, amount(cf[12]), s("Site value")); });
    Line([&](FormLine& l) { comment(l, 14); });
    Line([&](FormLine& l) { l.Number(73, amount(cf[13]), s("Value by cost approach")); });

    // Construction warranty and FHA/VA conformity.
    const int warranty = WarrantyMark(r_);
    const int conforms = ConformsMark(r_);
    Line([&](FormLine& l) {
        if (warranty == 1)
            l.Mark(59, "X");
        else if (warranty == 2)
            l.Mark(65, "X");
    });
    Line([&](FormLine& l) {
        if (conforms == 1)
            l.Mark(35, "X");
        else if (conforms == 2)
            l.Mark(41, "X");
        l.Text(59, r_.WarrantyProgram, s("Warranty program"));
    });
    Line([&](FormLine& l) {
        l.Text(10, r_.FhaVaExplanation1, In('R', "FHA/VA explanation 1"));
        l.Text(59, r_.WarrantyExpires, s("Warranty expires"));
    });
    Line([&](FormLine& l) { l.Text(10, r_.FhaVaExplanation2, In('R', "FHA/VA explanation 2")); });
    Blanks(4);

    // Sales comparison: addresses, cities, proximity, prices, price per square foot, sources.
    const auto& subject = r_.SubjectMarketColumn;
    const auto& comp = r_.CompMarketText;
    static constexpr const char* kRow[] = {"", "address", "city"};
    for (std::size_t k = 1; k <= 2; ++k) {
        Line([&](FormLine& l) {
            l.Mark(14, FirstTen(subject[k]));
            for (std::size_t j = 1; j <= 3; ++j)
                l.Text(kComparableColumn[j], comp[k][j], In('T', Comparable(j, kRow[k])));
        });
    }
    Line([&](FormLine& l) {
        for (std::size_t j = 1; j <= 3; ++j)
            l.Text(kComparableColumn[j], r_.CompText[j], In('T', Comparable(j, "proximity")));
    });
    Line([&](FormLine& l) {
        static constexpr int kPriceColumn[] = {14, 35, 54, 73};
        l.Number(kPriceColumn[0], amount(r_.CompPrice[0]), In('T', "Subject sale price"));
        for (std::size_t j = 1; j <= 3; ++j)
            l.Number(kPriceColumn[j], amount(r_.CompPrice[j]),
                     In('T', Comparable(j, "sale price")));
    });
    Line([&](FormLine& l) {
        Rate(l, 14, r_.CompPrice[0], subject[14], In('T', "Subject price per sq ft"));
        for (std::size_t j = 1; j <= 3; ++j)
            Rate(l, kComparableColumn[j], r_.CompPrice[j], comp[14][j],
                 In('T', Comparable(j, "price per sq ft")));
    });
    Line([&](FormLine& l) {
        l.Text(14, subject[3], In('T', "Subject data source"));
        for (std::size_t j = 1; j <= 3; ++j)
            l.Text(kComparableColumn[j], comp[3][j], In('T', Comparable(j, "data source")));
    });
    Blank();
    for (std::size_t k = 4; k <= 12; ++k) GridRow(k);
    Blank();
    for (std::size_t k = 13; k <= 26; ++k) GridRow(k);

    // Net adjustments (plus or minus box, then the amount), then as a percentage of the price
    // beside the adjusted values.
    Line([&](FormLine& l) {
        for (std::size_t j = 1; j <= 3; ++j) {
            const float net = r_.CompNetAdjustment[j];
            l.Mark(kMarkColumn[j] + (net < 0 ? 6 : 1), "X");
            l.Number(kAmountColumn[j], amount(net), In('T', Comparable(j, "net adjustment")));
        }
    });
    Blank();
    Line([&](FormLine& l) {
        for (std::size_t j = 1; j <= 3; ++j) {
            const float price = r_.CompPrice[j];
            const float percent = r_.CompNetAdjustment[j] / price * 100.0f;
            // A comparable without a price has no percentage: the cell stays blank.
            l.Number(kMarkColumn[j],
                     price == 0 || !std::isfinite(percent) ? std::string(kPercent.size(), ' ')
                                                           : FormatUsing(kPercent, percent),
                     In('T', Comparable(j, "net adjustment %")));
            l.Number(kAmountColumn[j], amount(r_.CompAdjustedValue[j]),
                     In('T', Comparable(j, "adjusted value")));
        }
    });

    // Market comments, the approaches' values, requirements, conditions, reconciliation.
    const auto& mc = r_.MarketComment;
    Line([&](FormLine& l) { l.Text(18, mc[1], In('U', "Market comment 1")); });
    Line([&](FormLine& l) { l.Text(3, mc[2], In('U', "Market comment 2")); });
    Line([&](FormLine& l) { l.Text(3, mc[3], In('U', "Market comment 3")); });
    Line([&](FormLine& l) {
        l.Number(73, amount(r_.IndicatedMarketValue), In('T', "Value by sales comparison"));
    });
    Line([&](FormLine& l) {
        if (r_.IncomeValue == 0) {
            l.Mark(74, "N/A");
        } else {
            l.Number(41, plain(r_.EconomicRent), In('V', "Economic rent"));
            l.Number(65, plain(r_.GrossRentMultiplier), In('V', "Gross rent multiplier"));
            l.Number(73, amount(r_.IncomeValue), In('V', "Value by income approach"));
        }
    });
    // Only the three answers themselves: a fraction from a report file names none of them.
    Line([&](FormLine& l) {
        const float requirement = r_.RequirementCode;
        if (requirement == 1.0f)
            l.Mark(14, "X");
        else if (requirement == 2.0f)
            l.Mark(21, "X");
        else if (requirement == 3.0f)
            l.Mark(58, "X");
    });
    Line([&](FormLine& l) { l.Text(22, r_.ConditionText[1], In('X', "Conditions 1")); });
    Line([&](FormLine& l) { l.Text(3, r_.ConditionText[2], In('X', "Conditions 2")); });
    Line([&](FormLine& l) { l.Text(13, r_.ReconciliationText[1], In('X', "Reconciliation 1")); });
    Line([&](FormLine& l) { l.Text(3, r_.ReconciliationText[2], In('X', "Reconciliation 2")); });
    Line([&](FormLine& l) { l.Text(3, r_.ReconciliationText[3], In('X', "Reconciliation 3")); });
    Blank();

    // Instructions (every choice but 1 counts as the attached form), date, value, appraiser.
    // Screen Y stores any number, so a choice such as 1.4 is not 1.
    const bool instructions = r_.InstructionsChoice == 1.0f;
    Line([&](FormLine& l) {
        if (instructions) l.Mark(3, "X");
    });
    Line([&](FormLine& l) {
        if (!instructions) l.Mark(3, "X").Mark(72, "X");
    });
    Line([&](FormLine& l) {
        l.Text(47, r_.AppraisalDate, In('Y', "Date of appraisal"));
        l.Text(72, r_.EstimatedValueText, In('Y', "Estimated market value"));
    });
    Blanks(4);
    Line([&](FormLine& l) { l.Text(13, p_.AppraiserName, {"Appraiser's name", "Settings"}); });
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

void LaySideTwo(Report& report, const Program& p, SideOutput& out) {
    out.BeginSide(2);
    SideTwo(report, p, out).Print();
}

void SideTwoLayout(Program& p) {
    PrintSide(p, 2);
}

}  // namespace vedo
