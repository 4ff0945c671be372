#include "report/report_format.h"

#include <cfloat>
#include <cstddef>

#include "core/number_text.h"
#include "platform/failure.h"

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

// One line of the file as the writer builds it.
class LineWriter {
  public:
    explicit LineWriter(std::string& out) : out_(out), lineStart_(out.size()) {}

    LineWriter& Bare(std::string_view text) {
        AppendBareItem(out_, text);
        return *this;
    }
    LineWriter& Quoted(std::string_view text) {
        out_ += '"';
        AppendQuotedItem(out_, text);
        out_ += '"';
        return *this;
    }
    LineWriter& Number(float value) {
        out_ += NumberText(value);
        return *this;
    }
    LineWriter& Comma() {
        out_ += ',';
        return *this;
    }
    // Blanks up to the start of the next 14-column zone. Like the comma of a BASIC print list
    // it always moves on: a line already standing at the start of a zone goes to the next one.
    LineWriter& Zone() {
        const std::size_t column = out_.size() - lineStart_;
        out_.append(kZoneWidth - column % kZoneWidth, ' ');
        return *this;
    }
    void End() { out_ += "\r\n"; }

  private:
    std::string& out_;
    std::size_t lineStart_;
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

std::size_t Index(int i) {
    return static_cast<std::size_t>(i);
}

// Beyond the range of a single-precision number a value stands at its largest.
float Narrow(double value) {
    if (value > FLT_MAX) return FLT_MAX;
    if (value < -FLT_MAX) return -FLT_MAX;
    return static_cast<float>(value);
}

}  // namespace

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
    const double value = NumericValue(text_.substr(begin, pos_ - begin));
    EndItem();
    return Narrow(value);
}

// ---- Writer ------------------------------------------------------------------------------

std::string WriteReportText(const Report& r) {
    std::string out;
    out.reserve(16384);
    auto line = [&out] { return LineWriter(out); };

    for (int i = 1; i <= 18; ++i) {  // block 1
        const std::size_t k = Index(i);
        line()
            .Bare(r.SubjectText[k])
            .Comma()
            .Quoted(r.NeighborhoodText[k])
            .Number(r.CodeScratch[k])
            .Number(r.CostFigure[k])
            .End();
    }
    for (int i = 1; i <= 14; ++i) {  // block 2
        const std::size_t k = Index(i);
        line()
            .Bare(r.CostComment[k])
            .Comma()
            .Bare(r.GeneralComment[k])
            .Comma()
            .Bare(r.SpareTextA[k])
            .Comma()
            .Number(r.PropertyRating[k])
            .Number(r.NeighborhoodRating[k])
            .Number(r.SpareNumberA[k])
            .Number(r.CarStorageCode[k])
            .End();
    }
    for (int i = 1; i <= 9; ++i) {  // block 3
        const std::size_t k = Index(i);
        line()
            .Bare(r.ImprovementColumn1[k])
            .Comma()
            .Bare(r.ImprovementColumn2[k])
            .Comma()
            .Bare(r.ImprovementColumn3[k])
            .Comma()
            .Bare(r.ImprovementColumn4[k])
            .Comma()
            .Bare(r.ImprovementColumn5[k])
            .End();
    }
    for (int level = 0; level <= 3; ++level)  // block 4
        for (int column = 1; column <= 12; ++column)
            line().Bare(r.RoomGrid[Index(level)][Index(column)]).End();
    for (int i = 1; i <= 9; ++i) {  // block 5
        const std::size_t k = Index(i);
        line()
            .Bare(r.InteriorFinish[k])
            .Comma()
            .Bare(r.HeatingCooling[k])
            .Comma()
            .Bare(r.LandUseText[k])
            .Comma()
            .Number(r.KitchenCode[k])
            .Number(r.AtticCode[k])
            .End();
    }
    for (int i = 0; i <= 4; ++i) {  // block 6
        const std::size_t k = Index(i);
        line()
            .Quoted(r.SiteComment[k])
            .Comma()
            .Bare(r.NeighborhoodComment[k])
            .Comma()
            .Bare(r.CompText[k])
            .Comma()
            .Bare(r.MarketComment[k])
            .Comma()
            .Bare(r.ConditionText[k])
            .Comma()
            .Bare(r.ReconciliationText[k])
            .Comma()
            .Number(r.DwellingRate[k])
            .Number(r.DwellingArea[k])
            .Number(r.CompPrice[k])
            .Number(r.CompFigure[k])
            .Number(r.CompAdjustedValue[k])
            .Number(r.CompNetAdjustment[k])
            .End();
    }
    for (int i = 1; i <= 10; ++i) {  // block 7
        const std::size_t k = Index(i);
        line()
            .Number(r.NeighborhoodCode[k])
            .Number(r.SiteImprovementCode[k])
            .Number(r.SpareNumberB[k])
            .End();
    }
    for (int i = 1; i <= 26; ++i) {  // block 8
        const std::size_t k = Index(i);
        line()
            .Bare(r.CostComment[k])
            .Comma()
            .Bare(r.SubjectMarketColumn[k])
            .Comma()
            .Bare(r.SiteText[k])
            .End();
    }
    for (int comp = 1; comp <= 3; ++comp)  // block 9
        for (int row = 1; row <= 26; ++row)
            line()
                .Bare(r.CompMarketText[Index(row)][Index(comp)])
                .Comma()
                .Number(r.CompAdjustment[Index(row)][Index(comp)])
                .End();
    // Block 10.
    line()
        .Quoted(r.AppraisalDate)
        .Quoted(r.EstimatedValueText)
        .Number(r.IndicatedMarketValue)
        .Zone()
        .Number(r.PropertyRightsCode)
        .Zone()
        .Number(r.EconomicRent)
        .Zone()
        .Number(r.GrossRentMultiplier)
        .Zone()
        .Number(r.IncomeValue)
        .Zone()
        .Number(r.RequirementCode)
        .Zone()
        .Number(r.CarCount)
        .Comma()
        .Bare(r.FhaVaConforms)
        .Comma()
        .Number(r.InstructionsChoice)
        .Comma()
        .Bare(r.SpareText)
        .Comma()
        .Bare(r.CarStorageCondition)
        .Comma()
        .Bare(r.FinishedRooms)
        .Comma()
        .Bare(r.FinishedBedrooms)
        .Comma()
        .Bare(r.FinishedBaths)
        .Comma()
        .Bare(r.FinishedArea)
        .Comma()
        .Bare(r.WarrantyAnswer)
        .Comma()
        .Bare(r.WarrantyProgram)
        .Comma()
        .Bare(r.WarrantyExpires)
        .Comma()
        .Bare(r.FhaVaExplanation1)
        .Comma()
        .Bare(r.FhaVaExplanation2)
        .End();
    return out;
}

// ---- Reader ------------------------------------------------------------------------------

void ReadReportText(std::string_view text, Report& r) {
    LineSource lines(text);

    for (int i = 1; i <= 18; ++i) {  // block 1
        const std::size_t k = Index(i);
        ItemReader in = lines.Next();
        r.SubjectText[k] = in.Text();
        r.NeighborhoodText[k] = in.Text();
        r.CodeScratch[k] = in.Number();
        r.CostFigure[k] = in.Number();
    }
    for (int i = 1; i <= 14; ++i) {  // block 2
        const std::size_t k = Index(i);
        ItemReader in = lines.Next();
        r.CostComment[k] = in.Text();
        r.GeneralComment[k] = in.Text();
        r.SpareTextA[k] = in.Text();
        r.PropertyRating[k] = in.Number();
        r.NeighborhoodRating[k] = in.Number();
        r.SpareNumberA[k] = in.Number();
        r.CarStorageCode[k] = in.Number();
    }
    for (int i = 1; i <= 9; ++i) {  // block 3
        const std::size_t k = Index(i);
        ItemReader in = lines.Next();
        for (int c = 1; c <= 5; ++c) r.ImprovementColumn(c)[k] = in.Text();
    }
    for (int level = 0; level <= 3; ++level)  // block 4
        for (int column = 1; column <= 12; ++column)
            r.RoomGrid[Index(level)][Index(column)] = lines.Next().Text();
    for (int i = 1; i <= 9; ++i) {  // block 5
        const std::size_t k = Index(i);
        ItemReader in = lines.Next();
        r.InteriorFinish[k] = in.Text();
        r.HeatingCooling[k] = in.Text();
        r.LandUseText[k] = in.Text();
        r.KitchenCode[k] = in.Number();
        r.AtticCode[k] = in.Number();
    }
    for (int i = 0; i <= 4; ++i) {  // block 6
        const std::size_t k = Index(i);
        ItemReader in = lines.Next();
        r.SiteComment[k] = in.Text();
        r.NeighborhoodComment[k] = in.Text();
        r.CompText[k] = in.Text();
        r.MarketComment[k] = in.Text();
        r.ConditionText[k] = in.Text();
        r.ReconciliationText[k] = in.Text();
        r.DwellingRate[k] = in.Number();
        r.DwellingArea[k] = in.Number();
        r.CompPrice[k] = in.Number();
        r.CompFigure[k] = in.Number();
        r.CompAdjustedValue[k] = in.Number();
        r.CompNetAdjustment[k] = in.Number();
    }
    for (int i = 1; i <= 10; ++i) {  // block 7
        const std::size_t k = Index(i);
        ItemReader in = lines.Next();
        r.NeighborhoodCode[k] = in.Number();
        r.SiteImprovementCode[k] = in.Number();
        r.SpareNumberB[k] = in.Number();
    }
    for (int i = 1; i <= 26; ++i) {  // block 8; its CostComment 1..14 replace block 2's
        const std::size_t k = Index(i);
        ItemReader in = lines.Next();
        r.CostComment[k] = in.Text();
        r.SubjectMarketColumn[k] = in.Text();
        r.SiteText[k] = in.Text();
    }
    for (int comp = 1; comp <= 3; ++comp)  // block 9
        for (int row = 1; row <= 26; ++row) {
            ItemReader in = lines.Next();
            r.CompMarketText[Index(row)][Index(comp)] = in.Text();
            r.CompAdjustment[Index(row)][Index(comp)] = in.Number();
        }
    ItemReader in = lines.Next();  // block 10
    r.AppraisalDate = in.Text();
    r.EstimatedValueText = in.Text();
    r.IndicatedMarketValue = in.Number();
    r.PropertyRightsCode = in.Number();
    r.EconomicRent = in.Number();
    r.GrossRentMultiplier = in.Number();
    r.IncomeValue = in.Number();
    r.RequirementCode = in.Number();
    r.CarCount = in.Number();
    r.FhaVaConforms = in.Text();
    r.InstructionsChoice = in.Number();
    r.SpareText = in.Text();
    r.CarStorageCondition = in.Text();
    r.FinishedRooms = in.Text();
    r.FinishedBedrooms = in.Text();
    r.FinishedBaths = in.Text();
    r.FinishedArea = in.Text();
    r.WarrantyAnswer = in.Text();
    r.WarrantyProgram = in.Text();
    r.WarrantyExpires = in.Text();
    r.FhaVaExplanation1 = in.Text();
    r.FhaVaExplanation2 = in.Text();
}

void RecomputeAfterLoad(Report& r, std::string_view barString) {
    for (std::size_t c = 1; c <= 3; ++c)
        r.CompFigure[c] = Narrow(NumericValue(r.CompMarketText[14][c]));
    r.CompFigure[0] = Narrow(NumericValue(r.SubjectMarketColumn[14]));
    r.SubjectMarketColumn[4] = std::string(barString);
    r.SubjectMarketColumn[5] = std::string(barString);
}

}  // namespace vedo
