/*
 * Turns one appraisal report into a list of sale records, reading the sales grid column by column
 * through field names built from the catalogue. SaleColumns fixes the order of the grid rows, and
 * SalesOf fills each record's values in that same order, so an index means the same row in both.
 * The named members are then picked out of those values, with dates going through PutDate and
 * typed figures through LeadingNumber. The subject column is completed from fields outside the
 * grid before it is decided whether a column is kept.
 */
#include "vedo_comps/sale_rows.h"

#include <cctype>

#include "report/field_catalogue.h"
#include "report/written_date.h"

namespace vedo {

namespace {

constexpr std::string_view kComparablePrefix = "sales.comparable[].";

bool Blank(std::string_view text) {
    for (char c : text)
        if (c != ' ') return false;
    return true;
}

std::string Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return std::string(text);
}

// The month must be 1 to 12, as it indexes the table. February has 29 days in 2000 but 28 in 1900.
int DaysIn(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// An unreadable date leaves soldOn empty and soldLast 0. A missing month or day is 0 and is filled
// with the latest possible one: 1994 alone gives 19941231, and February 1994 gives 19940228.
void PutDate(Sale& s, std::string_view written) {
    const std::optional<WrittenDate> d = ReadWrittenDate(written);
    if (!d) return;
    s.soldOn = d->Iso();
    const int month = d->month ? d->month : 12;
    const int day = d->day ? d->day : DaysIn(d->year, month);
    s.soldLast = d->year * 10000L + month * 100L + day;
}

}  // namespace

const std::vector<SaleColumn>& SaleColumns() {
    // Built once, on the first call; later calls return the same vector, so references to it stay
    // valid.
    static const std::vector<SaleColumn> columns = [] {
        std::vector<SaleColumn> out;
        for (const FieldEntry* e : Catalogue()) {
            if (e->name.substr(0, kComparablePrefix.size()) != kComparablePrefix) continue;
            out.push_back({std::string(e->name.substr(kComparablePrefix.size())),
                           e->kind == FieldKind::Text});
        }
        return out;
    }();
    return columns;
}

std::optional<double> LeadingNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    // The bounds check lets callers ask about i + 1 at the end of the text. The cast is needed
    // because isdigit is undefined for negative char values.
    const auto digit = [&](std::size_t k) {
        return k < text.size() && std::isdigit(static_cast<unsigned char>(text[k]));
    };
    if (!digit(i)) return std::nullopt;
    double value = 0;
    for (; i < text.size(); ++i) {
        // A separator counts only with a digit right after it, so "7, 3" stops at the comma and
        // gives 7.
        if (digit(i)) {
            value = value * 10 + (text[i] - '0');
        } else if ((text[i] == ';' || text[i] == ',') && digit(i + 1)) {
            continue;
        } else {
            break;
        }
    }
    // A point with no digit after it is ignored. For "2.5" the loop adds 5 * 0.1 to 2.
    if (i < text.size() && text[i] == '.' && digit(i + 1)) {
        double scale = 0.1;
        for (++i; digit(i); ++i, scale /= 10) value += (text[i] - '0') * scale;
    }
    return value;
}

std::vector<Sale> SalesOf(const Report& report) {
    std::vector<Sale> sales;
    const std::vector<SaleColumn>& columns = SaleColumns();
    for (int c = 0; c <= 3; ++c) {
        Sale s;
        s.gridColumn = c;
        // Set by any text that isn't blank or any nonzero figure that isn't derived; for the
        // subject this result is replaced below.
        bool holds = false;
        std::string texts;
        for (const SaleColumn& col : columns) {
            const std::string name =
                c == 0 ? "sales.subject." + col.column
                       : "sales.comparable[" + std::to_string(c) + "]." + col.column;
            const std::optional<FieldRef> f = FieldNamed(name);
            if (!f) {
                // The empty entry keeps values in step with columns; without it every later row
                // would be looked up under the wrong name.
                s.values.emplace_back();
                continue;
            }
            if (f->entry->kind == FieldKind::Text) {
                const std::string& t = Text(report, *f);
                holds = holds || !Blank(t);
                if (!Blank(t)) texts += Trimmed(t) + ' ';
                s.values.emplace_back(t);
            } else {
                const double v = Number(report, *f);
                // The figures worked out from the rest say nothing of their own.
                if (f->entry->rule != EntryRule::Derived) holds = holds || v != 0;
                s.values.emplace_back(v);
            }
        }
        // Looks a row up by name, so it works only once the loop above has filled values. An
        // unknown name gets the static empty variant, which outlives the call and can be returned
        // by reference.
        const auto value = [&](std::string_view column) -> const auto& {
            for (std::size_t k = 0; k < columns.size(); ++k)
                if (columns[k].column == column) return s.values[k];
            static const std::variant<std::monostate, std::string, double> none;
            return none;
        };
        const auto text = [&](std::string_view column) {
            const auto& v = value(column);
            return std::holds_alternative<std::string>(v) ? std::get<std::string>(v)
                                                          : std::string();
        };
        s.address = Trimmed(text("address"));
        s.city = Trimmed(text("city"));
        // A price of 0 counts as none, which lets the subject fall back to its typed sale price.
        if (const auto& p = value("price");
            std::holds_alternative<double>(p) && std::get<double>(p))
            s.price = std::get<double>(p);
        s.area = LeadingNumber(text("living_area"));
        s.rooms = LeadingNumber(text("rooms"));
        if (c == 0) {
            // The subject's own screen holds its address and city in full; the grid a short form.
            if (const std::string a = Trimmed(Text(report, *FieldNamed("subject.address")));
                !a.empty())
                s.address = a;
            if (const std::string a = Trimmed(Text(report, *FieldNamed("subject.city")));
                !a.empty())
                s.city = a;
            s.appraisalDate = Trimmed(Text(report, *FieldNamed("reconciliation.appraisal_date")));
            s.dateAsWritten = s.appraisalDate;
            PutDate(s, s.appraisalDate);
            // No price in the grid: the sale price typed on the first screen, if it is one.
            if (!s.price) {
                std::string typed = Trimmed(Text(report, *FieldNamed("subject.sale_price")));
                // LeadingNumber needs a digit first, so the sign has to go: "$125;000" becomes
                // "125;000" and reads as 125000.
                if (!typed.empty() && typed[0] == '$') typed.erase(0, 1);
                if (const auto p = LeadingNumber(typed); p && *p) s.price = p;
            }
            const double indicated = Number(report, *FieldNamed("sales.indicated_value"));
            if (indicated != 0)
                s.value = indicated;
            else {
                std::string typed =
                    Trimmed(Text(report, *FieldNamed("reconciliation.estimated_value")));
                if (!typed.empty() && typed[0] == '$') typed.erase(0, 1);
                s.value = LeadingNumber(typed);
            }
            // The subject's grid column holds the load's marks in its concessions rows and the
            // start's texts: it is a sale when it says where, what or when.
            holds = !s.address.empty() || s.city.size() || s.value || s.price ||
                    !s.appraisalDate.empty();
            // Puts the final address and city in front, so the fuller forms can be searched along
            // with the grid's own.
            texts = s.address + ' ' + s.city + ' ' + texts;
        } else {
            s.dateAsWritten = Trimmed(text("date_of_sale"));
            PutDate(s, s.dateAsWritten);
        }
        s.texts = Trimmed(texts);
        if (holds) sales.push_back(std::move(s));
    }
    return sales;
}

}  // namespace vedo
