#include "report/entry_rules.h"

#include "core/number_text.h"
#include "report/report_format.h"

namespace vedo {

std::string MendedText(std::string_view typed) {
    return ReplaceCommaColon(typed);
}

bool Mends(EntryRule rule) {
    switch (rule) {
        case EntryRule::FieldText:
        case EntryRule::FieldTextDotEmpties:
        case EntryRule::FieldTextDotEmptiesOnLeaving:
        case EntryRule::LineText:
        case EntryRule::LineTextAsTyped:
        case EntryRule::ValueText:
        case EntryRule::ValueTextDotEmpties:
        case EntryRule::GridCell:
            return true;
        default:
            return false;
    }
}

bool EmptyKeeps(std::string_view typed) {
    return typed.empty();
}

bool DotEmpties(std::string_view typed) {
    return typed == ".";
}

bool ZeroKeeps(float entered) {
    return entered == 0.0f;
}

namespace {

// Every typed text but a whole line and a grid cell, which store even an empty entry.
bool EmptyKeepsUnder(EntryRule rule) {
    return (Mends(rule) && rule != EntryRule::GridCell) || rule == EntryRule::QuotedLine;
}

bool DotEmptiesUnder(EntryRule rule) {
    return rule == EntryRule::FieldTextDotEmpties || rule == EntryRule::LineText ||
           rule == EntryRule::ValueTextDotEmpties;
}

bool TakesText(EntryRule rule) {
    return rule != EntryRule::None && rule != EntryRule::ValueNumber &&
           rule != EntryRule::NumberZeroKeeps && rule != EntryRule::PickedCode &&
           rule != EntryRule::TypedCode;
}

}  // namespace

void StoreText(std::string& stored, std::string_view typed, EntryRule rule) {
    if (!TakesText(rule)) return;
    if (EmptyKeepsUnder(rule) && EmptyKeeps(typed)) return;
    if (DotEmptiesUnder(rule) && DotEmpties(typed)) {
        stored.clear();
        return;
    }
    if (rule == EntryRule::QuotedLine)
        stored = TextForQuotedItem(typed);
    else
        stored = Mends(rule) ? MendedText(typed) : std::string(typed);
}

void StoreNumber(float& stored, float entered, EntryRule rule) {
    if (rule == EntryRule::None) return;
    if (rule == EntryRule::NumberZeroKeeps && ZeroKeeps(entered)) return;
    stored = entered;
}

void StoreText(Report& r, const FieldRef& field, std::string_view typed) {
    StoreText(Text(r, field), typed, field.entry->rule);
}

void StoreNumber(Report& r, const FieldRef& field, float entered) {
    StoreNumber(Number(r, field), entered, field.entry->rule);
}

void EmptyLeftDot(Report& r, const FieldRef& field) {
    if (field.entry->rule != EntryRule::FieldTextDotEmptiesOnLeaving) return;
    std::string& text = Text(r, field);
    if (DotEmpties(text)) text.clear();
}

}  // namespace vedo
