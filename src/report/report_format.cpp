#include "report/report_format.h"

#include <cfloat>
#include <cstddef>

#include "console/failure.h"
#include "core/number_text.h"
#include "report/report_layout.h"

namespace vedo {

namespace {

constexpr char kEndMark = 26;
constexpr std::size_t kZoneWidth = 14;

bool CutsLine(char c) {
    return c == '\r' || c == '\n' || c == kEndMark;
}

// The mending of TextForBareItem and TextForQuotedItem, appended straight to the file's text so
// the writer makes no string of its own for each item.
void AppendBareItem(std::string& out, std::string_view text) {
    const std::size_t start = out.size();
    out.append(text);
    std::size_t i = start;
    // Blanks in front, then the first other character, which must not be a double quote.
    for (; i < out.size(); ++i) {
        char& c = out[i];
        if (c == ',')
            c = ';';
        else if (CutsLine(c))
            c = ' ';
        if (c == '"') c = '\'';
        if (c != ' ') {
            ++i;
            break;
        }
    }
    // The rest: every character to be mended lies at or below the comma in the code page.
    for (; i < out.size(); ++i) {
        char& c = out[i];
        if (static_cast<unsigned char>(c) > ',') continue;
        if (c == ',')
            c = ';';
        else if (CutsLine(c))
            c = ' ';
    }
}

void AppendQuotedItem(std::string& out, std::string_view text) {
    const std::size_t start = out.size();
    out.append(text);
    for (std::size_t i = start; i < out.size(); ++i) {
        char& c = out[i];
        if (c == '"')
            c = '\'';
        else if (CutsLine(c))
            c = ' ';
    }
}

// The writer's walk of the description: each line's items with what the kinds call for between
// them, straight onto the end of the file's text.
class FileWriter {
  public:
    explicit FileWriter(std::string& out) : out_(out) {}

    template <class... Items>
    void Line(const Items&... items) {
        lineStart_ = out_.size();
        PutAll(items...);
        out_ += "\r\n";
    }

  private:
    template <class A, class B, class... Rest>
    void PutAll(const A& a, const B& b, const Rest&... rest) {
        Put(a);
        Between(a, b);
        PutAll(b, rest...);
    }
    template <class A>
    void PutAll(const A& a) {
        Put(a);
    }

    void Put(const layout::Bare<const std::string>& item) { AppendBareItem(out_, item.text); }
    void Put(const layout::Quoted<const std::string>& item) {
        out_ += '"';
        AppendQuotedItem(out_, item.text);
        out_ += '"';
    }
    void Put(const layout::Number<const float>& item) { out_ += NumberText(item.value); }

    template <class A, class B>
    void Between(const A& a, const B&) {
        using layout::ItemKind;
        if constexpr (A::kind == ItemKind::Bare) {
            out_ += ',';
        } else if constexpr (A::kind == ItemKind::Quoted) {
            if (a.commaAfter) out_ += ',';
        } else {
            if (a.zoneAfter) Zone();
            if constexpr (B::kind != ItemKind::Number) out_ += ',';
        }
    }

    // Blanks up to the start of the next 14-column zone. Like the comma of a BASIC print list
    // it always moves on: a line already standing at the start of a zone goes to the next one.
    void Zone() {
        const std::size_t column = out_.size() - lineStart_;
        out_.append(kZoneWidth - column % kZoneWidth, ' ');
    }

    std::string& out_;
    std::size_t lineStart_ = 0;
};

// Hands out the lines of a file one at a time, each without its line end.
class LineSource {
  public:
    explicit LineSource(std::string_view text) : text_(TextBeforeEndMark(text)) {}

    ItemReader Next() {
        if (pos_ >= text_.size())
            throw PlatformError(failure::InputPastEnd,
                                "report file ends after line " + std::to_string(lines_));
        std::size_t end = text_.find('\n', pos_);
        std::size_t next = end == std::string_view::npos ? text_.size() : end + 1;
        if (end == std::string_view::npos) end = text_.size();
        std::string_view line = text_.substr(pos_, end - pos_);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        pos_ = next;
        ++lines_;
        return ItemReader(line);
    }

  private:
    std::string_view text_;
    std::size_t pos_ = 0;
    int lines_ = 0;
};

// The reader's walk of the description: one line of the file for each line described, its items
// taken in order by the item rules, each value put in its element at once.
class FileReader {
  public:
    explicit FileReader(std::string_view text) : lines_(text) {}

    template <class... Items>
    void Line(const Items&... items) {
        ItemReader in = lines_.Next();
        (Take(in, items), ...);
    }

  private:
    static void Take(ItemReader& in, const layout::Bare<std::string>& item) {
        item.text = in.Text();
    }
    static void Take(ItemReader& in, const layout::Quoted<std::string>& item) {
        item.text = in.Text();
    }
    static void Take(ItemReader& in, const layout::Number<float>& item) {
        item.value = in.Number();
    }

    LineSource lines_;
};

}  // namespace

float FileNumberValue(std::string_view text) {
    // Beyond the range of a single-precision number a value stands at its largest, however far
    // beyond (past double precision too).
    const double value = UnboundedNumericValue(text);
    if (value > FLT_MAX) return FLT_MAX;
    if (value < -FLT_MAX) return -FLT_MAX;
    return static_cast<float>(value);
}

std::string_view TextBeforeEndMark(std::string_view text) {
    const std::size_t mark = text.find(kEndMark);
    return mark == std::string_view::npos ? text : text.substr(0, mark);
}

std::string TextForBareItem(std::string_view text) {
    std::string out;
    AppendBareItem(out, text);
    return out;
}

std::string TextForQuotedItem(std::string_view text) {
    std::string out;
    AppendQuotedItem(out, text);
    return out;
}

// ---- Items -------------------------------------------------------------------------------

bool ItemReader::AtLineEnd() const {
    if (pos_ >= text_.size()) return true;
    if (text_[pos_] == '\n') return true;
    return text_[pos_] == '\r' && (pos_ + 1 == text_.size() || text_[pos_ + 1] == '\n');
}

void ItemReader::ConsumeLineEnd() {
    if (pos_ < text_.size() && text_[pos_] == '\r') ++pos_;
    if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
}

void ItemReader::SkipBlanks() {
    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
}

void ItemReader::EndItem() {
    SkipBlanks();
    if (pos_ < text_.size() && text_[pos_] == ',')
        ++pos_;
    else if (AtLineEnd())
        ConsumeLineEnd();
}

std::string ItemReader::Text() {
    SkipBlanks();
    if (AtLineEnd()) {
        ConsumeLineEnd();
        return {};
    }
    if (text_[pos_] == '"') {
        const std::size_t begin = ++pos_;
        while (pos_ < text_.size() && text_[pos_] != '"' && !AtLineEnd()) ++pos_;
        std::string value(text_.substr(begin, pos_ - begin));
        if (pos_ < text_.size() && text_[pos_] == '"') {
            ++pos_;
            EndItem();
        } else {
            ConsumeLineEnd();
        }
        return value;
    }
    const std::size_t begin = pos_;
    while (pos_ < text_.size() && text_[pos_] != ',' && !AtLineEnd()) ++pos_;
    std::string value(text_.substr(begin, pos_ - begin));
    if (pos_ < text_.size() && text_[pos_] == ',')
        ++pos_;
    else
        ConsumeLineEnd();
    return value;
}

float ItemReader::Number() {
    SkipBlanks();
    const std::size_t begin = pos_;
    while (pos_ < text_.size() && text_[pos_] != ' ' && text_[pos_] != ',' && !AtLineEnd()) ++pos_;
    const float value = FileNumberValue(text_.substr(begin, pos_ - begin));
    EndItem();
    return value;
}

// ---- The file -----------------------------------------------------------------------------

std::string WriteReportText(const Report& report) {
    std::string out;
    out.reserve(16384);
    FileWriter file(out);
    layout::DescribeReportFile(file, report);
    return out;
}

void ReadReportText(std::string_view text, Report& report) {
    FileReader file(text);
    layout::DescribeReportFile(file, report);
}

void RecomputeAfterLoad(Report& r, std::string_view barString) {
    for (std::size_t c = 1; c <= 3; ++c) r.CompFigure[c] = FileNumberValue(r.CompMarketText[14][c]);
    r.CompFigure[0] = FileNumberValue(r.SubjectMarketColumn[14]);
    r.SubjectMarketColumn[4] = std::string(barString);
    r.SubjectMarketColumn[5] = std::string(barString);
}

}  // namespace vedo
