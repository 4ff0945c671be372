#include "cli/report_json.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>

#include "cli/report_elements.h"
#include "console/cp437.h"
#include "core/number_text.h"
#include "report/field_catalogue.h"
#include "report/report_format.h"

namespace vedo {

namespace {

using Json = nlohmann::ordered_json;

// The form's version: 2 names the fields by the catalogue, section by section; the earlier
// form, by the report's element names, had no version member.
constexpr int kFormVersion = 2;
constexpr const char* kVersionKey = "version";

// ---- Export ------------------------------------------------------------------------------

Json ToJson(const std::string& text) {
    return Cp437ToUtf8(text);
}

// The shortest decimal that gives the same single-precision value back, as text and as a value.
std::string Decimal(float value) {
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}
double ShortestDecimal(float value) {
    return std::strtod(Decimal(value).c_str(), nullptr);
}

// The shortest decimal that gives the same single-precision value back, so 0.1 is 0.1 and not
// the double nearest to the float; whole values as integers.
Json ToJson(float value) {
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15f)
        return static_cast<std::int64_t>(value);
    if (!std::isfinite(value)) return nullptr;  // no report file gives one; JSON has none
    return ShortestDecimal(value);
}

// ---- Import ------------------------------------------------------------------------------

// The document as the library's own parser builds it, but it names the key of a number too large
// for any number (where the library stops with a text of its own) and each key given twice in one
// object (where the library keeps the last without a word).
class DocumentBuilder {
  public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    explicit DocumentBuilder(Json& root) : root_(root) {}

    std::vector<std::string> refusals;  // "KEY: reason"
    std::string error;                  // why the text is no JSON, when it is not

    bool null() { return Put(nullptr); }
    bool boolean(bool b) { return Put(b); }
    bool number_integer(number_integer_t n) { return Put(n); }
    bool number_unsigned(number_unsigned_t n) { return Put(n); }
    bool number_float(number_float_t n, const string_t&) { return Put(n); }
    bool string(string_t& s) { return Put(std::move(s)); }
    bool binary(binary_t& b) { return Put(Json::binary(std::move(b))); }
    bool start_object(std::size_t) { return Open(Json::object(), false); }
    bool start_array(std::size_t) { return Open(Json::array(), true); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(string_t& k) {
        Frame& f = frames_.back();
        if (!f.seen.insert(k).second) refusals.push_back(Path(k) + ": is given more than once");
        f.key = std::move(k);
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        if (e.id == 406) {
            // A number past double precision, where the next value would stand.
            refusals.push_back(Path() + ": is beyond what a single-precision number holds");
        } else {
            error = e.what();
        }
        return false;
    }

  private:
    struct Frame {
        Json* container;
        bool array;
        std::size_t next = 0;  // the index of the array's next element
        std::string key;       // the object's key of its next value
        std::set<std::string> seen;
    };

    // The key of the value that stands next: "CompPrice[2]", "RoomGrid[1][3]".
    std::string Path(const std::string& lastKey = {}) const {
        std::string path;
        for (std::size_t i = 0; i < frames_.size(); ++i) {
            const Frame& f = frames_[i];
            if (f.array) {
                path += "[" + std::to_string(f.next) + "]";
                continue;
            }
            const std::string& k = i + 1 == frames_.size() && !lastKey.empty() ? lastKey : f.key;
            path += (path.empty() ? "" : ".") + k;
        }
        return path.empty() ? "the document" : path;
    }

    Json* Place(Json value) {
        if (frames_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Frame& f = frames_.back();
        if (f.array) {
            f.container->push_back(std::move(value));
            return &f.container->back();
        }
        Json& slot = (*f.container)[f.key];
        slot = std::move(value);
        return &slot;
    }
    bool Put(Json value) {
        Place(std::move(value));
        if (!frames_.empty() && frames_.back().array) ++frames_.back().next;
        return true;
    }
    bool Open(Json container, bool array) {
        // Nothing is added to the parent while this one is open, so the pointer stays good.
        Json* placed = Place(std::move(container));
        frames_.push_back({placed, array, 0, {}, {}});
        return true;
    }
    bool Close() {
        frames_.pop_back();
        if (!frames_.empty() && frames_.back().array) ++frames_.back().next;
        return true;
    }

    Json& root_;
    std::vector<Frame> frames_;
};

struct Refusals {
    std::vector<std::string> list;
    void Add(const std::string& key, const std::string& reason) {
        list.push_back(key + ": " + reason);
    }
};

std::string CodePoint(char32_t c) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
    return buffer;
}

// UTF-8 (the JSON parser has checked it) to code page 437; false with a refusal when a
// character has no form there.
bool TextFromUtf8(const std::string& utf8, std::string& out, const std::string& key,
                  Refusals& refusals) {
    out.clear();
    bool ok = true;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length && i + k < utf8.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += static_cast<std::size_t>(length);
        if (c == '\r' || c == '\n') {
            refusals.Add(key, "holds a line end, which the report file cannot keep");
            ok = false;
            continue;
        }
        const auto byte = UnicodeToCp437(c);
        if (!byte) {
            refusals.Add(key, "the character " + CodePoint(c) + " has no code page 437 form");
            ok = false;
            continue;
        }
        out += static_cast<char>(*byte);
    }
    return ok;
}

void Take(const Json& j, std::string& text, const std::string& key, Refusals& refusals) {
    if (!j.is_string()) return refusals.Add(key, "must be a text");
    TextFromUtf8(j.get<std::string>(), text, key, refusals);
}

void Take(const Json& j, float& number, const std::string& key, Refusals& refusals) {
    if (!j.is_number()) return refusals.Add(key, "must be a number");
    const double value = j.get<double>();
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
        return refusals.Add(key, "is beyond what a single-precision number holds");
    const float single = static_cast<float>(value);
    if (single == 0.0f && value != 0.0)
        return refusals.Add(key,
                            "is too close to 0 for a single-precision number: a save "
                            "would write 0");
    // The value must be the single-precision number itself, or the decimal that names it (as
    // the export writes it); anything else a save would change.
    if (static_cast<double>(single) != value && ShortestDecimal(single) != value)
        return refusals.Add(key, "a save would write it as " + NumberDigits(single) +
                                     ": a single-precision number keeps about seven digits");
    number = single;
}

// Every field of a report with where its value is kept, in the catalogue's order, so that
// several reports can be walked side by side.
struct Leaf {
    FieldRef field;
    std::string* text = nullptr;
    float* number = nullptr;
};

std::vector<Leaf> Leaves(Report& r) {
    std::vector<Leaf> out;
    ForEachField([&](const FieldRef& f) {
        if (f.entry->kind == FieldKind::Text)
            out.push_back({f, &Text(r, f), nullptr});
        else
            out.push_back({f, nullptr, &Number(r, f)});
    });
    return out;
}

void TakeField(const Json& j, Report& r, const FieldRef& f, const std::string& key,
               Refusals& refusals) {
    if (f.entry->kind == FieldKind::Text)
        Take(j, Text(r, f), key, refusals);
    else
        Take(j, Number(r, f), key, refusals);
}

// ---- The form by sections --------------------------------------------------------------

// A field's name within its section: what follows the section's ".".
std::string Within(const std::string& name) {
    return name.substr(name.find('.') + 1);
}

bool IsSection(std::string_view name) {
    static const std::set<std::string, std::less<>> sections = [] {
        std::set<std::string, std::less<>> all;
        for (const FieldEntry* e : Catalogue()) all.emplace(SectionOf(e->name));
        return all;
    }();
    return sections.find(name) != sections.end();
}

void TakeSection(const std::string& section, const Json& fields, Report& r, Refusals& refusals) {
    if (!IsSection(section)) return refusals.Add(section, "is not a section of the report");
    if (!fields.is_object())
        return refusals.Add(section, "must be an object of the section's fields");
    for (const auto& [name, value] : fields.items()) {
        const std::string full = section + "." + name;
        const std::optional<FieldRef> f = FieldNamed(full);
        if (!f)
            refusals.Add(full, "is not a field of the report");
        else
            TakeField(value, r, *f, full, refusals);
    }
}

void TakeSections(const Json& j, Report& r, Refusals& refusals) {
    for (const auto& [key, value] : j.items()) {
        if (key != kVersionKey) {
            TakeSection(key, value, r, refusals);
        } else if (!value.is_number_integer() || value.get<std::int64_t>() != kFormVersion) {
            refusals.Add(key, "must be " + std::to_string(kFormVersion) +
                                  ": this VEDO reads that form and the earlier one of the "
                                  "report's element names, which has no version");
        }
    }
}

// ---- The earlier form, by the report's element names ------------------------------------

// Files exported before the catalogue named the fields hold one key per member of the report,
// an array for an array and an array of rows for a grid.
constexpr Member kMembers[] = {
#define VEDO_MEMBER_VALUE(name) Member::name,
    VEDO_REPORT_MEMBERS(VEDO_MEMBER_VALUE)
#undef VEDO_MEMBER_VALUE
};

// The key of a field in the earlier form: "SubjectText[1]", "RoomGrid[1][3]", "CarCount".
std::string ElementKey(const FieldRef& f) {
    const MemberShape& shape = ShapeOf(f.entry->member);
    std::string key(shape.name);
    if (shape.rows > 1) key += "[" + std::to_string(f.Index()) + "]";
    if (shape.columns > 1) key += "[" + std::to_string(f.Column()) + "]";
    return key;
}

void TakeElement(const Json& j, Report& r, Member m, std::size_t index, std::size_t column,
                 const std::string& key, Refusals& refusals) {
    if (ShapeOf(m).texts)
        Take(j, *TextOf(r, m, index, column), key, refusals);
    else
        Take(j, *NumberOf(r, m, index, column), key, refusals);
}

void TakeMember(const Json& j, Report& r, Member m, Refusals& refusals) {
    const MemberShape& shape = ShapeOf(m);
    const std::string name(shape.name);
    const std::string kind = shape.texts ? "texts" : "numbers";
    if (shape.rows == 1 && shape.columns == 1) return TakeElement(j, r, m, 0, 0, name, refusals);
    if (!j.is_array() || j.size() != shape.rows)
        return refusals.Add(name, "must be an array of " + std::to_string(shape.rows) + " " +
                                      (shape.columns == 1 ? kind : "arrays"));
    for (std::size_t i = 0; i < shape.rows; ++i) {
        const std::string row = name + "[" + std::to_string(i) + "]";
        if (shape.columns == 1) {
            TakeElement(j[i], r, m, i, 0, row, refusals);
            continue;
        }
        if (!j[i].is_array() || j[i].size() != shape.columns) {
            refusals.Add(row, "must be an array of " + std::to_string(shape.columns) + " " + kind);
            continue;
        }
        for (std::size_t c = 0; c < shape.columns; ++c)
            TakeElement(j[i][c], r, m, i, c, row + "[" + std::to_string(c) + "]", refusals);
    }
}

void TakeMembers(const Json& j, Report& r, Refusals& refusals) {
    std::set<std::string, std::less<>> known;
    for (Member m : kMembers) {
        const std::string name(ShapeOf(m).name);
        known.insert(name);
        const auto it = j.find(name);
        if (it != j.end()) TakeMember(*it, r, m, refusals);
    }
    for (const auto& [key, value] : j.items())
        if (known.find(key) == known.end()) refusals.Add(key, "is not an element of the report");
}

// The form a document is in: by sections when it names its version or a section.
bool BySections(const Json& j) {
    for (const auto& [key, value] : j.items())
        if (key == kVersionKey || IsSection(key)) return true;
    return false;
}

// ---- The form by sections, in order ---------------------------------------------------

bool IsInternal(const FieldRef& f) {
    return SectionOf(f.entry->name) == "internal";
}

// The fields in the order of the form: the sections as the catalogue first names them, with
// the internal fields, which no screen shows, last.
template <class F>
void ForEachFieldOfTheForm(F&& f) {
    ForEachField([&](const FieldRef& field) {
        if (!IsInternal(field)) f(field);
    });
    ForEachField([&](const FieldRef& field) {
        if (IsInternal(field)) f(field);
    });
}

// ---- The schema --------------------------------------------------------------------------

Json FieldSchema(const FieldEntry& e) {
    Json p = Json::object();
    p["description"] = std::string(e.caption);
    switch (e.kind) {
        case FieldKind::Text:
            p["type"] = "string";
            break;
        case FieldKind::Number:
            p["type"] = "number";
            break;
        case FieldKind::Code:
            // 0 is a code not answered, whatever its first answer.
            p["type"] = "integer";
            p["minimum"] = 0;
            p["maximum"] = e.high;
            break;
    }
    return p;
}

// Which elements the report file keeps: a report with every element set, written and read back
// into an empty one.
const Report& KeptByFile() {
    static const Report kept = [] {
        Report probe;
        for (Leaf& leaf : Leaves(probe)) {
            if (leaf.text)
                *leaf.text = "T";
            else
                *leaf.number = 1;
        }
        Report back;
        ReadReportText(WriteReportText(probe), back);
        return back;
    }();
    return kept;
}

// Why a text does not come back from the report file as it was.
std::string WhyTextChanges(const std::string& text, const std::string& back) {
    if (text.find_first_of("\r\n\x1a") != std::string::npos)
        return "holds a line end, which the report file cannot keep";
    if (text.find('"') != std::string::npos)
        return "holds a double quote, which the report file cannot keep here";
    if (text.find(',') != std::string::npos)
        return "holds a comma, which ends an item of the report file here";
    if (!text.empty() && text.front() == ' ' && back.size() < text.size())
        return "begins with blanks, which a load drops here";
    return "would read back from the report file as \"" + Cp437ToUtf8(back) + "\"";
}

// What a load of the file that this report writes gives back, field by field: refused where
// it differs from what the JSON gave, or where the file does not keep the field at all.
void RefuseWhatASaveChanges(Report& r, bool bySections, Refusals& refusals) {
    RecomputeAfterLoad(r, kBarString);
    Report back = StartReport();
    ReadReportText(WriteReportText(r), back);
    RecomputeAfterLoad(back, kBarString);
    Report kept = KeptByFile();
    Report start = StartReport();
    const std::vector<Leaf> mine = Leaves(r), read = Leaves(back), inFile = Leaves(kept),
                            started = Leaves(start);
    for (std::size_t i = 0; i < mine.size(); ++i) {
        const std::string key = bySections ? mine[i].field.Name() : ElementKey(mine[i].field);
        const bool keptByFile = inFile[i].text ? !inFile[i].text->empty() : *inFile[i].number != 0;
        if (!keptByFile) {
            const bool asStarted = mine[i].text ? *mine[i].text == *started[i].text
                                                : *mine[i].number == *started[i].number;
            if (!asStarted) refusals.Add(key, "is not kept in the report file");
            continue;
        }
        if (mine[i].text && *mine[i].text != *read[i].text)
            refusals.Add(key, WhyTextChanges(*mine[i].text, *read[i].text));
        if (mine[i].number && *mine[i].number != *read[i].number)
            refusals.Add(key, "a save would write it as " + NumberDigits(*mine[i].number) +
                                  ", which reads back as " + Decimal(*read[i].number));
    }
}

}  // namespace

std::string ReportToJson(const Report& report) {
    Json out = Json::object();
    out[kVersionKey] = kFormVersion;
    ForEachFieldOfTheForm([&](const FieldRef& f) {
        const std::string name = f.Name();
        Json& value = out[std::string(SectionOf(name))][Within(name)];
        if (f.entry->kind == FieldKind::Text)
            value = ToJson(Text(report, f));
        else
            value = ToJson(Number(report, f));
    });
    return out.dump(2) + "\n";
}

std::string ReportJsonSchema() {
    Json sections = Json::object();
    sections[kVersionKey] = {{"description", "The version of this form of the report"},
                             {"const", kFormVersion}};
    ForEachFieldOfTheForm([&](const FieldRef& f) {
        const std::string name = f.Name();
        const std::string section(SectionOf(name));
        if (!sections.contains(section))
            sections[section] = {{"description", "The fields named " + section + ".*"},
                                 {"type", "object"},
                                 {"properties", Json::object()},
                                 {"additionalProperties", false}};
        sections[section]["properties"][Within(name)] = FieldSchema(*f.entry);
    });
    Json schema = {{"$schema", "https://json-schema.org/draft/2020-12/schema"},
                   {"title", "VEDO report"},
                   {"description",
                    "An appraisal report as `vedo export` writes it and `vedo import` takes it: "
                    "an object per section, keyed by the fields' names; texts in UTF-8 as the "
                    "report file holds them, numbers and codes as numbers"},
                   {"type", "object"},
                   {"properties", std::move(sections)},
                   {"additionalProperties", false}};
    return schema.dump(2) + "\n";
}

JsonImport ReportFromJson(std::string_view text) {
    JsonImport result{StartReport(), {}};
    Json j;
    DocumentBuilder builder(j);
    if (!Json::sax_parse(text, &builder)) {
        if (builder.error.empty())
            result.refusals = std::move(builder.refusals);
        else
            result.refusals.push_back("not JSON: " + builder.error);
        return result;
    }
    if (!j.is_object()) {
        result.refusals.push_back("not a JSON object of report sections");
        return result;
    }
    Refusals refusals;
    refusals.list = std::move(builder.refusals);
    const bool bySections = BySections(j);
    if (bySections)
        TakeSections(j, result.report, refusals);
    else
        TakeMembers(j, result.report, refusals);
    if (refusals.list.empty()) RefuseWhatASaveChanges(result.report, bySections, refusals);
    result.refusals = std::move(refusals.list);
    return result;
}

}  // namespace vedo
