/*
 * Turns an XML document of the data standard into a report, or into a refusal that says why it was
 * not read. The document passes its checks from the cheapest to the deepest before a single Reader
 * walks the tree. Values stored in our own extension go in first, and the standard's elements then
 * fill only the fields still open. Baths and leftover adjustment lines come last, because they
 * depend on what the whole pass over the map has gathered.
 */
#include "vedo_uad/uad_reader.h"

#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "console/cp437.h"
#include "report/field_catalogue.h"
#include "report/fields.h"
#include "report/written_date.h"
#include "uad/uad_map.h"
#include "vedo_uad/uad_paths.h"

namespace vedo {

namespace {

std::string Trim(std::string s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

// The whole text must be one finite number: "12 ft" gives nothing, and neither does a figure too
// large for a float, which strtof turns into infinity. Trailing blanks also fail, so callers trim
// first.
std::optional<float> NumberOf(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    if (*end != '\0' || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Counts the node itself, so an element without child elements has depth 1.
int Depth(xmlNodePtr node) {
    int deepest = 0;
    for (xmlNodePtr c = node->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE) deepest = std::max(deepest, Depth(c));
    return deepest + 1;
}

// Goes by the namespace's URI and not its prefix, which a document may choose freely; an element
// in no namespace is not ours.
bool IsOurs(xmlNodePtr node, std::string_view name) {
    return node->type == XML_ELEMENT_NODE && node->ns &&
           std::string_view(reinterpret_cast<const char*>(node->ns->href)) ==
               kUadExtensionNamespace &&
           name == reinterpret_cast<const char*>(node->name);
}

// A date of the standard ("2026-05-14", "2026-05", "2026") as the field's width takes it, the
// longest form that fits: 05/14/2026, 05/14/26, 051426; 05/2026, 05/26.
std::string DateForField(const WrittenDate& d, int width) {
    // A field without a width of its own takes the longest form, ten characters.
    if (width == 0) width = 10;
    char text[16];
    // Two digits are used only for years in this range. 1949 is outside it and keeps all four
    // digits, however narrow the field.
    const bool twoDigits = d.year >= 1950 && d.year <= 2000 + kTwoDigitYearPivot;
    const int yy = d.year % 100;
    if (d.month == 0) {
        std::snprintf(text, sizeof text, "%04d", d.year);
    } else if (d.day == 0) {
        if (width >= 7 || !twoDigits)
            std::snprintf(text, sizeof text, "%02d/%04d", d.month, d.year);
        else
            std::snprintf(text, sizeof text, "%02d/%02d", d.month, yy);
    } else if (width >= 10 || !twoDigits) {
        std::snprintf(text, sizeof text, "%02d/%02d/%04d", d.month, d.day, d.year);
    } else if (width >= 8) {
        std::snprintf(text, sizeof text, "%02d/%02d/%02d", d.month, d.day, yy);
    } else {
        std::snprintf(text, sizeof text, "%02d%02d%02d", d.month, d.day, yy);
    }
    return text;
}

class Reader {
  public:
    Reader(xmlNodePtr root, UadImport& out) : root_(root), out_(out) {}

    // The order matters: the extension must fill its fields before the map is walked, and the map
    // must be walked to its end before the baths are joined and the free rows can tell which
    // adjustment lines are left.
    void Run() {
        ReadExtension();
        for (const UadRow& row : UadMap()) {
            const FieldEntry& e = *row.field;
            // A row with a number of its own stands for that one field, a family's row without one
            // for each number from first to last, and any other row for the single number 0.
            const int from = row.number ? row.number : e.IsFamily() ? e.first : 0;
            const int to = row.number ? row.number : e.IsFamily() ? e.last : 0;
            for (int n = from; n <= to; ++n) ReadRow(row, FieldRef{&e, n});
        }
        PutBaths();
        for (int n = 1; n <= 3; ++n) PutFreeRows(n);
    }

  private:
    // Our own extension first: each field as it was stored.
    void ReadExtension() {
        xmlNodePtr other = Find(root_, StepsOf("EXTENSION/OTHER"));
        if (!other) return;
        for (xmlNodePtr report = other->children; report; report = report->next) {
            if (!IsOurs(report, "report")) continue;
            for (xmlNodePtr f = report->children; f; f = f->next) {
                if (!IsOurs(f, "field")) continue;
                xmlChar* name = xmlGetProp(f, X("name"));
                const std::optional<FieldRef> ref =
                    name ? FieldNamed(reinterpret_cast<const char*>(name)) : std::nullopt;
                xmlFree(name);
                // A field name the catalogue does not know is passed over, and the rest of the
                // extension is still read.
                if (!ref) continue;
                const std::string value = TextOfNode(f);
                if (ShapeOf(ref->entry->member).texts) {
                    Text(out_.report, *ref) = Utf8ToCp437(value);
                } else if (const auto number = NumberOf(Trim(value))) {
                    Number(out_.report, *ref) = *number;
                } else {
                    continue;
                }
                // An empty text or a zero counts as filled too, so a field stored blank stays
                // blank whatever the standard's elements say. A number that cannot be read is not
                // marked, which leaves the field open to the map.
                filled_.insert(ref->Name());
            }
        }
    }

    // Which of the rows that share the element this one is (its line of a joined text).
    int LineOf(const UadRow& row) const {
        // Rows of one path take their lines in map order: the second row with the same path gets
        // 1, the second line of the text.
        int k = 0;
        for (const UadRow& other : UadMap()) {
            if (&other == &row) return k;
            if (other.path == row.path) ++k;
        }
        return k;
    }
    int LinesOf(const UadRow& row) const {
        int k = 0;
        for (const UadRow& other : UadMap()) k += other.path == row.path;
        return k;
    }

    void PutText(const FieldRef& f, const std::string& utf8) {
        Text(out_.report, f) = Utf8ToCp437(utf8);
        filled_.insert(f.Name());
    }

    // A row that writes a text as the standard's "Other" with its description reads a kind the
    // standard names ("ForcedWarmAir") as that name: the path without the "Other"s, to the kind.
    static std::string PathToKind(std::string path) {
        // For example A[K='Other']/KOtherDescription first loses its ending and becomes
        // A[K='Other']/K, then loses the bracket and becomes A/K. A path without that ending gives
        // an empty string, and no second search is made.
        constexpr std::string_view kOther = "OtherDescription";
        if (path.size() < kOther.size() ||
            path.compare(path.size() - kOther.size(), kOther.size(), kOther) != 0)
            return {};
        path.erase(path.size() - kOther.size());
        for (auto at = path.find("='Other']"); at != std::string::npos;
             at = path.find("='Other']")) {
            const auto open = path.rfind('[', at);
            path.erase(open, at + 9 - open);
        }
        return path;
    }

    // Finds the row's element, notes the adjustment line it belongs to, and converts the text by
    // the row's kind of value. Text that does not convert leaves the field untouched and unmarked,
    // so a later row may still fill it.
    void ReadRow(const UadRow& row, const FieldRef& f) {
        xmlNodePtr node = Find(root_, StepsOf(UadPath(row, f.number)));
        if (!node && row.value == UadValue::Text) {
            const std::string kind = PathToKind(UadPath(row, f.number));
            if (!kind.empty()) node = Find(root_, StepsOf(kind));
        }
        if (!node) return;
        // An adjustment line a row of the grid stands for, whether its value came from there or
        // from our extension, is no free line.
        if (node->parent && std::string_view(reinterpret_cast<const char*>(node->parent->name)) ==
                                "COMPARABLE_ADJUSTMENT")
            taken_.insert(node->parent);
        // Stays below the note of the taken line: a field filled from the extension returns here,
        // and its adjustment would otherwise be counted again in the free rows.
        if (filled_.count(f.Name())) return;
        const std::string raw = TextOfNode(node);
        const std::string text = Trim(raw);
        const bool texts = ShapeOf(f.entry->member).texts;
        switch (row.value) {
            case UadValue::Text:
                // As it stands: an export writes a text with the blanks it was stored with.
                if (!text.empty()) PutText(f, raw);
                return;
            case UadValue::Line: {
                // The lines of the joined text, one to a row; what is left over goes on the last.
                std::vector<std::string> lines;
                // The bound includes the size itself, so a text ending in a line break yields a
                // last empty line, and an empty text yields one empty line.
                for (std::size_t at = 0; at <= raw.size();) {
                    const auto end = std::min(raw.find('\n', at), raw.size());
                    lines.push_back(raw.substr(at, end - at));
                    at = end + 1;
                }
                // A family's row is a line for each number of it.
                const bool family = row.number == 0 && f.entry->IsFamily();
                const int k = family ? f.number - f.entry->first : LineOf(row);
                const int last = family ? f.entry->last - f.entry->first : LinesOf(row) - 1;
                std::string line = k < static_cast<int>(lines.size()) ? lines[k] : "";
                if (k == last)
                    for (std::size_t i = k + 1; i < lines.size(); ++i) line += " " + lines[i];
                if (!Trim(line).empty()) PutText(f, line);
                return;
            }
            case UadValue::Amount:
            case UadValue::Number:
            case UadValue::Count:
            case UadValue::Year: {
                const auto number = NumberOf(text);
                if (!number) return;
                // A field kept as text takes the figure as the document writes it, without a round
                // trip through float.
                if (texts) {
                    PutText(f, text);
                } else {
                    Number(out_.report, f) = *number;
                    filled_.insert(f.Name());
                }
                return;
            }
            case UadValue::Date:
                if (const auto d = ReadWrittenDate(text); d && texts)
                    PutText(f, DateForField(*d, f.entry->width));
                return;
            case UadValue::Code:
                PutCode(row, f, text);
                return;
            case UadValue::ProximityMiles:
            case UadValue::ProximityDirection:
                // The proximity comes back from our extension only: a distance and a direction
                // are not the words the appraiser typed.
                return;
            case UadValue::FullBaths:
            case UadValue::HalfBaths:
                // Whole and half baths come from separate rows for the same field, so they are
                // only collected here, whole at index 0 and half at index 1. A count that never
                // turns up stays 0.
                if (const auto number = NumberOf(text); number && *number >= 0)
                    baths_[f.Name()][row.value == UadValue::HalfBaths] = static_cast<int>(*number);
                return;
        }
    }

    void PutCode(const UadRow& row, const FieldRef& f, const std::string& text) {
        // The answers are names parted by bars, and a name's place counted from 1 is its code:
        // with A|B|C, the text B stores 2. A text that is not among them leaves the field as it
        // is.
        std::string_view names = row.answers;
        for (int code = 1; !names.empty(); ++code) {
            const auto bar = names.find('|');
            if (names.substr(0, bar) == text) {
                Number(out_.report, f) = static_cast<float>(code);
                filled_.insert(f.Name());
                return;
            }
            if (bar == std::string_view::npos) return;
            names.remove_prefix(bar + 1);
        }
    }

    // The baths as the form writes them: 2 whole and 1 half is "2.5", 2 halves "2.2".
    void PutBaths() {
        for (const auto& [name, counts] : baths_) {
            const std::optional<FieldRef> f = FieldNamed(name);
            if (!f || filled_.count(name)) continue;
            // With only half baths given the whole count is 0, so one half bath reads "0.5".
            std::string text = std::to_string(counts[0]);
            if (counts[1] == 1) text += ".5";
            if (counts[1] > 1) text += "." + std::to_string(counts[1]);
            PutText(*f, text);
        }
    }

    // The adjustment lines of the comparable that no row of the grid takes go to its two free
    // rows: the largest under its own name, the rest summed under a name listing them, so that
    // the lines still add up to the net adjustment.
    void PutFreeRows(int n) {
        const xmlNodePtr adjustments =
            Find(root_, StepsOf(UadExpand("$C/COMPARABLE/COMPARABLE_ADJUSTMENTS", n)));
        if (!adjustments) return;
        struct Line {
            std::string name;
            float amount;
        };
        std::vector<Line> free;
        for (xmlNodePtr a = adjustments->children; a; a = a->next) {
            if (a->type != XML_ELEMENT_NODE ||
                std::string_view(reinterpret_cast<const char*>(a->name)) != "COMPARABLE_ADJUSTMENT")
                continue;
            const xmlNodePtr amountNode = ChildNamed(a, "ComparableAdjustmentAmount");
            const auto amount = amountNode ? NumberOf(Trim(TextOfNode(amountNode))) : std::nullopt;
            // A line without a readable amount, or with zero, adds nothing to the net adjustment
            // and would only use up a free row.
            if (!amount || *amount == 0) continue;
            if (taken_.count(a)) continue;
            // The line's own identifier is the better name; the standard's type serves when there
            // is none, and "Other" when both are absent.
            xmlNodePtr named = ChildNamed(a, "AdditionalComparisonLineItemIdentifier");
            if (!named) named = ChildNamed(a, "ComparableAdjustmentType");
            free.push_back({named ? Trim(TextOfNode(named)) : "Other", *amount});
        }
        if (free.empty()) return;
        // Compares sizes without their sign, so a large deduction comes before a small addition;
        // equal sizes keep the document's order.
        std::stable_sort(free.begin(), free.end(), [](const Line& a, const Line& b) {
            return std::fabs(a.amount) > std::fabs(b.amount);
        });
        using namespace fields;
        Report& r = out_.report;
        const FieldRef first{&kSalesComparableOther1Adjustment, n};
        const FieldRef second{&kSalesComparableOther2Adjustment, n};
        std::size_t i = 0;
        // The first free row is used only when nothing has claimed it, not even a zero stored in
        // the extension. Otherwise every line goes to the second row.
        if (Number(r, first) == 0 && !filled_.count(first.Name())) {
            Number(r, first) += free[0].amount;
            Text(r, FieldRef{&kSalesComparableOther1, n}) = Utf8ToCp437(free[0].name);
            Note(n, 25, free[0].name, free[0].amount);
            i = 1;
        }
        if (i == free.size()) return;
        std::string names;
        float sum = 0;
        // Lines of 5000, -3000 and 1000 put 5000 in the first row and -2000 here, under the last
        // two names joined by a plus sign.
        for (; i < free.size(); ++i) {
            names += (names.empty() ? "" : " + ") + free[i].name;
            sum += free[i].amount;
        }
        // Adds to the amount already there instead of replacing it, so that an adjustment read
        // earlier stays in the total.
        Number(r, second) += sum;
        std::string& text = Text(r, FieldRef{&kSalesComparableOther2, n});
        text = Utf8ToCp437(names);
        Note(n, 26, names, sum);
    }

    void Note(int n, int row, const std::string& name, float amount) {
        char figure[32];
        // Rounds to whole units for the note alone; the report keeps the amount as read.
        std::snprintf(figure, sizeof figure, "%.0f", amount);
        out_.notes.push_back("comparable " + std::to_string(n) + ", row " + std::to_string(row) +
                             ": " + name + " " + figure);
    }

    xmlNodePtr root_;
    UadImport& out_;
    // Names of the fields that already have their value; the first source to fill a field wins.
    std::set<std::string> filled_;
    // Adjustment elements that belong to a row of the grid, kept as pointers into the tree, so the
    // document must outlive the Reader.
    std::set<xmlNodePtr> taken_;
    std::map<std::string, std::array<int, 2>> baths_;
};

}  // namespace

UadImport ReadUadDocument(std::string_view xml) {
    UadImport out;
    // Comes first so that the text searches and the parser below only work on input of limited
    // size.
    if (xml.size() > kLargestUadDocument) {
        out.refusal =
            "is larger than " + std::to_string(kLargestUadDocument / (1024 * 1024)) + " MB";
        return out;
    }
    // A document type declaration is where entities (and their expansion) and external
    // references come from: none is read at all.
    if (xml.find("<!DOCTYPE") != std::string_view::npos ||
        xml.find("<!ENTITY") != std::string_view::npos) {
        // The search covers the plain bytes, so these words refuse a document even when they stand
        // inside a comment or a CDATA section.
        out.refusal = "holds a document type declaration, which is not read";
        return out;
    }
    // libxml2 keeps its last error between calls; clearing it makes sure the message below belongs
    // to this parse.
    xmlResetLastError();
    // Frees the tree on every way out; the report and the notes hold copies of its texts, so
    // nothing returned points into it.
    const std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> doc(
        xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "report.xml", nullptr,
                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
        xmlFreeDoc);
    if (!doc) {
        const xmlError* e = xmlGetLastError();
        out.refusal =
            "is not well-formed XML" +
            (e && e->message ? ": line " + std::to_string(e->line) + ": " + Trim(e->message)
                             : std::string());
        return out;
    }
    const xmlNodePtr root = xmlDocGetRootElement(doc.get());
    if (!root || std::string_view(reinterpret_cast<const char*>(root->name)) != "MESSAGE" ||
        !root->ns ||
        std::string_view(reinterpret_cast<const char*>(root->ns->href)) != kUadNamespace) {
        out.refusal = "is not a MESSAGE of the data standard";
        return out;
    }
    if (Depth(root) > kDeepestUadNesting) {
        out.refusal = "nests its elements deeper than " + std::to_string(kDeepestUadNesting);
        return out;
    }
    Reader(root, out).Run();
    // Set only once the Reader has finished; each earlier return leaves it unset and gives the
    // reason in refusal.
    out.read = true;
    return out;
}

}  // namespace vedo
