/*
 * Checks a report file by loading its text, recomputing it and writing it back in memory, then
 * comparing the two texts line by line. Each line is cut into items by the kinds that the file's
 * own layout description gives, so a finding can name the field it concerns. Items that do not
 * read as the format expects go into one list, and differences between the file and its rewritten
 * form, with a reason, go into another. Lines missing, lines in excess and an end-of-file mark are
 * reported after the line-by-line pass.
 */
#include "cli/report_check.h"

#include <cmath>

#include "cli/report_elements.h"
#include "console/cp437.h"
#include "console/failure.h"
#include "core/number_text.h"
#include "report/field_catalogue.h"
#include "report/report_format.h"
#include "report/report_layout.h"

namespace vedo {

namespace {

// Only Number changes how an item is cut. For the other two the file decides: an item that begins
// with a double quote is read as quoted whichever of them the layout expects, which is how wrong
// quoting can be noticed later.
enum class Kind { Bare, Quoted, Number };

// One item of a line as it stands in the file.
struct Item {
    std::string raw;         // the item's characters, without quotes for a quoted text
    bool quoted = false;     // it began with a double quote
    bool closed = true;      // a quoted text found its closing quote
    bool missing = false;    // the line ended before it
    std::size_t blanks = 0;  // blanks in front of it
};

// None can only belong to the last line, when the text stops without a line feed.
enum class Ending { None, Lf, CrLf };

// The text is a view into the string that was split, so that string must outlive the lines.
struct Line {
    std::string_view text;  // without its line end
    Ending ending = Ending::None;
};

// A line end closes a line and does not open another: "a\r\nb\n" gives "a" with CrLf and "b" with
// Lf, and no empty third line. Empty text gives no lines.
std::vector<Line> SplitLines(std::string_view text) {
    std::vector<Line> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        const bool last = end == std::string_view::npos;
        if (last) end = text.size();
        Line line{text.substr(pos, end - pos), last ? Ending::None : Ending::Lf};
        // A carriage return counts as part of the line end only directly before a line feed;
        // anywhere else it stays in the text.
        if (!last && !line.text.empty() && line.text.back() == '\r') {
            line.text.remove_suffix(1);
            line.ending = Ending::CrLf;
        }
        lines.push_back(line);
        pos = last ? text.size() : end + 1;
    }
    return lines;
}

// Takes the items of one line by the reading rules, for the kinds the writer puts there; what is
// left after them is returned in `rest`.
std::vector<Item> TakeItems(std::string_view line, const std::vector<Kind>& kinds,
                            std::string_view& rest) {
    std::vector<Item> items;
    std::size_t pos = 0;
    auto skipBlanks = [&] {
        while (pos < line.size() && line[pos] == ' ') ++pos;
    };
    // Blanks after a number or a closing quote belong to no item, and one comma at most is taken.
    // With kinds Quoted and Number, the line "Smith, J" , 12 (quotes included) gives Smith, J and
    // then 12 with one blank in front.
    auto endItem = [&] {
        skipBlanks();
        if (pos < line.size() && line[pos] == ',') ++pos;
    };
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        Item item;
        const std::size_t before = pos;
        skipBlanks();
        item.blanks = pos - before;
        // Running out of line does not stop the loop, so the result has one item for each kind and
        // can be indexed alongside kinds and fields.
        if (pos >= line.size()) {
            // A bare text at the end of its line is simply empty there.
            item.missing = !(kinds[k] == Kind::Bare && k + 1 == kinds.size());
        } else if (kinds[k] == Kind::Number) {
            // This branch comes before the quote test, so a quote in a number's place stays in raw
            // and fails the number check. Two commas in a row give an empty raw, which fails it
            // too.
            const std::size_t begin = pos;
            while (pos < line.size() && line[pos] != ' ' && line[pos] != ',') ++pos;
            item.raw = line.substr(begin, pos - begin);
            endItem();
        } else if (line[pos] == '"') {
            item.quoted = true;
            const std::size_t close = line.find('"', pos + 1);
            item.closed = close != std::string_view::npos;
            const std::size_t end = item.closed ? close : line.size();
            item.raw = line.substr(pos + 1, end - pos - 1);
            pos = item.closed ? close + 1 : line.size();
            endItem();
        } else {
            // A bare text ends only at a comma, so blanks inside and behind it are kept as part of
            // it.
            const std::size_t begin = pos;
            while (pos < line.size() && line[pos] != ',') ++pos;
            item.raw = line.substr(begin, pos - begin);
            if (pos < line.size()) ++pos;
        }
        items.push_back(item);
    }
    // Trailing blanks are dropped first, so that they are not reported as unread text.
    skipBlanks();
    rest = line.substr(pos);
    return items;
}

// The items of each of the 218 lines, from the file's own description: their kinds, and the
// fields they hold, by which the findings name them.
struct LinesOfFile {
    std::vector<std::vector<Kind>> kinds;
    std::vector<std::vector<std::string>> fields;  // "item 1 (subject.owner, \"Owner\")"
};

// Passed to the layout description as the receiver of its lines: each call of Line adds one entry
// to kinds and one to fields, which keeps the two parallel.
struct ItemsOfLines {
    LinesOfFile lines;

    template <class... Items>
    void Line(const Items&... items) {
        lines.kinds.push_back({KindOf(items.kind)...});
        lines.fields.emplace_back();
        // The fold over the comma runs from left to right, so the numbers count from 1 in the
        // order of the items.
        std::size_t k = 0;
        (lines.fields.back().push_back(Named(++k, items.field)), ...);
    }
    static Kind KindOf(layout::ItemKind k) {
        return k == layout::ItemKind::Bare     ? Kind::Bare
               : k == layout::ItemKind::Quoted ? Kind::Quoted
                                               : Kind::Number;
    }
    static std::string Named(std::size_t k, const FieldRef& f) {
        // The caption where it says more in a few words: the internal fields' and the codes'
        // long ones would bury the finding.
        const std::string_view caption = f.entry->caption;
        const bool shown = SectionOf(f.entry->name) != "internal" && caption.size() <= 40;
        return "item " + std::to_string(k) + " (" + f.Name() +
               (shown ? ", \"" + std::string(caption) + "\"" : "") + ")";
    }
};

// Built on the first call and kept. The blank report is needed only while the layout is described,
// because the names are copied into strings.
const LinesOfFile& FileLines() {
    static const LinesOfFile lines = [] {
        const Report report;
        ItemsOfLines file;
        layout::DescribeReportFile(file, report);
        return file.lines;
    }();
    return lines;
}

// Sign, digits with a decimal point, and an exponent: the whole item is a number.
bool WellFormedNumber(std::string_view s) {
    std::size_t i = 0, digits = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
    if (i < s.size() && s[i] == '.') ++i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
    // Digits may stand on either side of the point, so "5." and ".5" pass while "." and "-" do
    // not.
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t e = 0;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++e;
        if (e == 0) return false;
    }
    // Anything left over fails the item: "1.5E+3" is a number, "12A" and "1E" are not.
    return i == s.size();
}

// The file's bytes are in code page 437 and are converted to UTF-8 for the message.
std::string Shown(std::string_view raw) {
    return "\"" + Cp437ToUtf8(raw) + "\"";
}
float ValueOf(std::string_view raw) {
    return FileNumberValue(raw);
}

// How the items of a line fail to read as the format expects; empty when they read well.
std::vector<std::string> Misreadings(const std::vector<Item>& items, std::string_view rest,
                                     const std::vector<Kind>& kinds,
                                     const std::vector<std::string>& fields) {
    std::vector<std::string> notes;
    // Missing items are counted and told in one note, so a line with 2 of its 4 items says "holds
    // 2 of its 4 items".
    std::size_t missing = 0;
    for (std::size_t k = 0; k < items.size(); ++k) {
        const Item& item = items[k];
        const std::string& which = fields[k];
        if (item.missing) {
            ++missing;
        } else if (kinds[k] == Kind::Number && !WellFormedNumber(item.raw)) {
            char value[32];
            std::snprintf(value, sizeof value, "%g", static_cast<double>(ValueOf(item.raw)));
            notes.push_back(which + " should be a number: " + Shown(item.raw) + " reads as " +
                            value);
        } else if (item.quoted && !item.closed) {
            notes.push_back(which + ": the double quote is not closed on its line");
        }
    }
    if (missing > 0)
        notes.push_back("holds " + std::to_string(items.size() - missing) + " of its " +
                        std::to_string(items.size()) +
                        " items; the missing ones read as empty or 0");
    if (!rest.empty())
        notes.push_back("after its " + std::to_string(items.size()) + " items, " + Shown(rest) +
                        " is not read");
    return notes;
}

// Why a line that reads well is written back differently.
std::string WhyChanged(const Line& was, const Line& now, const std::vector<Kind>& kinds,
                       const std::vector<std::string>& fields) {
    std::string_view restWas, restNow;
    const std::vector<Item> a = TakeItems(was.text, kinds, restWas);
    const std::vector<Item> b = TakeItems(now.text, kinds, restNow);
    std::vector<std::string> why;
    for (std::size_t k = 0; k < a.size() && k < b.size(); ++k) {
        const std::string which = fields[k] + ": ";
        // The same characters can still differ in what surrounds them: blanks in front or the
        // quotes.
        if (a[k].raw == b[k].raw) {
            if (kinds[k] == Kind::Bare && !a[k].quoted && a[k].blanks > b[k].blanks)
                why.push_back(which + "a load drops the blanks in front of " + Shown(a[k].raw));
            else if (a[k].quoted != b[k].quoted)
                why.push_back(which + (a[k].quoted ? "quoted where a save writes it bare"
                                                   : "bare where a save quotes it"));
            continue;
        }
        if (a[k].missing) continue;  // already said
        // The order of the tests matters: a malformed item first, then equal values spelled
        // differently, then a value that does not survive its own stored text. Only what is left
        // can be put down to the recomputation.
        if (kinds[k] == Kind::Number) {
            const float read = ValueOf(a[k].raw), written = ValueOf(b[k].raw);
            if (!WellFormedNumber(a[k].raw))
                why.push_back(which + Shown(a[k].raw) + " is written as " + b[k].raw);
            else if (read == written)
                why.push_back(which + "the number " + a[k].raw + " is written as " + b[k].raw);
            else if (ValueOf(NumberStoredText(read)) != read)
                why.push_back(which + a[k].raw + " needs more digits than the seven a save " +
                              "writes: it is written as " + b[k].raw);
            else
                why.push_back(which + "a load works this figure out afresh: " + a[k].raw +
                              " becomes " + b[k].raw);
        } else if (!a[k].closed || a[k].raw.find('"') != std::string::npos) {
            why.push_back(which + Shown(a[k].raw) + " is written as " + Shown(b[k].raw));
        } else {
            why.push_back(which + "a load sets this text afresh: " + Shown(a[k].raw) + " becomes " +
                          Shown(b[k].raw));
        }
    }
    if (!restWas.empty()) why.push_back("what follows the items is left out");
    if (why.empty() && was.text != now.text)
        why.push_back("the blanks around its items differ from what a save writes");
    if (was.ending == Ending::Lf) why.push_back("it ends in LF alone where a save writes CR LF");
    if (was.ending == Ending::None) why.push_back("it has no line end");
    std::string out;
    for (const std::string& w : why) out += (out.empty() ? "" : "; ") + w;
    return out;
}

}  // namespace

ReportCheck CheckReportText(std::string_view bytes) {
    ReportCheck check;
    const std::string_view text = TextBeforeEndMark(bytes);
    const std::vector<Line> lines = SplitLines(text);
    check.lines = static_cast<int>(lines.size());
    Report loaded = StartReport();
    try {
        ReadReportText(bytes, loaded);
    } catch (const PlatformError& e) {
        // Running out of input means a report that is too short: what was read is kept and the
        // check goes on. Any other failure is passed to the caller.
        if (e.code != failure::InputPastEnd) throw;
        check.whole = false;
    }
    // Must come before the writing, so that figures a load works out again show up as changes.
    RecomputeAfterLoad(loaded, kBarString);
    const std::string written = WriteReportText(loaded);
    // Compared with all the bytes, not just the text before the end mark, so a file with such a
    // mark is never unchanged.
    check.unchanged = written == bytes;
    const std::vector<Line> rewritten = SplitLines(written);
    const LinesOfFile& file = FileLines();
    // Lines past the report's own have no kinds to be read by, so the loop stops at whichever
    // count is smaller. The rewritten text must hold at least that many lines, as it is indexed
    // alongside.
    const std::size_t common = std::min<std::size_t>(lines.size(), kReportFileLines);
    for (std::size_t i = 0; i < common; ++i) {
        const int number = static_cast<int>(i) + 1;
        std::string_view rest;
        const std::vector<Kind>& kinds = file.kinds[i];
        const std::vector<Item> items = TakeItems(lines[i].text, kinds, rest);
        for (const std::string& note : Misreadings(items, rest, kinds, file.fields[i]))
            check.unreadable.push_back({number, note});
        const Line& now = rewritten[i];
        if (lines[i].text != now.text || lines[i].ending != now.ending)
            check.changes.push_back({number, WhyChanged(lines[i], now, kinds, file.fields[i])});
    }
    if (!check.whole)
        check.changes.push_back(
            {check.lines + 1, "lines " + std::to_string(check.lines + 1) + " to " +
                                  std::to_string(kReportFileLines) +
                                  " are missing: a save writes them as a start leaves them"});
    if (lines.size() > static_cast<std::size_t>(kReportFileLines))
        check.changes.push_back(
            {kReportFileLines + 1, "lines " + std::to_string(kReportFileLines + 1) + " to " +
                                       std::to_string(lines.size()) +
                                       " are not part of a report: a load does not read them " +
                                       "and a save leaves them out"});
    if (text.size() < bytes.size())
        check.changes.push_back({check.lines + 1,
                                 "an end-of-file mark (character 26) ends the text here; a save "
                                 "writes none and leaves out what follows it"});
    return check;
}

}  // namespace vedo
