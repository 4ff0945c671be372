/*
 * Decides what a typed text or number does to a stored field, by testing the field's EntryRule.
 * StoreText and StoreNumber first ask whether the rule takes such an entry, then whether the entry
 * keeps or empties what is stored, and only then store it in the form the rule gives. The
 * overloads on a Report fetch the field's value and rule and pass both on. EmptyLeftDot is a later
 * step for one rule, to be run when a screen is completed.
 */
#include "report/entry_rules.h"

#include <cmath>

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
    // A quoted line is not mended, yet an empty entry keeps it, so it is named apart; a grid cell
    // is mended, but an empty entry empties it.
    return (Mends(rule) && rule != EntryRule::GridCell) || rule == EntryRule::QuotedLine;
}

// FieldTextDotEmptiesOnLeaving is absent: its "." is stored as typed and waits for EmptyLeftDot.
bool DotEmptiesUnder(EntryRule rule) {
    return rule == EntryRule::FieldTextDotEmpties || rule == EntryRule::LineText ||
           rule == EntryRule::ValueTextDotEmpties;
}

bool TakesNumber(EntryRule rule) {
    switch (rule) {
        case EntryRule::ValueNumber:
        case EntryRule::NumberZeroKeeps:
        case EntryRule::NumberNoneBelowZero:
        case EntryRule::NumberNoneBelowOne:
        case EntryRule::NumberWholeUnits:
            return true;
        default:
            return false;
    }
}

// What no one types: a field only a file fills, a figure worked out, a working copy.
bool Typed(EntryRule rule) {
    return rule != EntryRule::None && rule != EntryRule::Derived && rule != EntryRule::Working;
}

bool TakesText(EntryRule rule) {
    return Typed(rule) && rule != EntryRule::PickedCode && rule != EntryRule::TypedCode &&
           !TakesNumber(rule);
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
    if (!Typed(rule)) return;
    // ValueNumber is left out so that a typed 0 can be stored. Under the other number rules 0
    // keeps the old figure: with NumberNoneBelowOne, 0 leaves a stored 3 standing, while 0.5 turns
    // it into 0.
    if (rule != EntryRule::ValueNumber && TakesNumber(rule) && ZeroKeeps(entered)) return;
    switch (rule) {
        case EntryRule::NumberNoneBelowZero:  // a number below nothing is none
            stored = entered < 0.0f ? 0.0f : entered;
            return;
        case EntryRule::NumberNoneBelowOne:  // anything below one is none
            stored = entered < 1.0f ? 0.0f : entered;
            return;
        case EntryRule::NumberWholeUnits:  // the fraction dropped, toward zero for either sign
            stored = std::trunc(entered);
            return;
        default:
            stored = entered;
    }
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
