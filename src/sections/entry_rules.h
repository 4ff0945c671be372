// What an entry does to the value it stands for, by the rule of the field's catalogue entry. The
// screens that type into their rows in place (S and T) take every entry through these two calls,
// so that a field's rule is read from its entry and each rule is carried out here once.
#pragma once

#include <cmath>
#include <string>
#include <string_view>

#include "report/field_catalogue.h"

namespace vedo {

namespace entry_rule {

// An empty entry keeps the stored text.
inline void EmptyKeeps(std::string& stored, std::string_view typed) {
    if (!typed.empty()) stored = typed;
}

// As EmptyKeeps, and a lone "." empties the text.
inline void DotEmpties(std::string& stored, std::string_view typed) {
    if (typed == ".")
        stored.clear();
    else
        EmptyKeeps(stored, typed);
}

// 0 (what an empty entry gives) keeps the stored number.
inline float ZeroKeeps(float stored, float entered) {
    return entered == 0.0f ? stored : entered;
}

// As ZeroKeeps; a number below nothing is none.
inline float NoneBelowZero(float stored, float entered) {
    if (entered == 0.0f) return stored;
    return entered < 0.0f ? 0.0f : entered;
}

// As ZeroKeeps; anything below one is none.
inline float NoneBelowOne(float stored, float entered) {
    if (entered == 0.0f) return stored;
    return entered < 1.0f ? 0.0f : entered;
}

// As ZeroKeeps, in whole units: the fraction is dropped, toward zero for either sign.
inline float WholeUnits(float stored, float entered) {
    return entered == 0.0f ? stored : std::trunc(entered);
}

}  // namespace entry_rule

// `typed` (its commas and colons already mended) taken into a text of rule `rule`. A rule that
// lets no text in leaves the stored text as it is.
inline void TakeText(EntryRule rule, std::string& stored, std::string_view typed) {
    switch (rule) {
        case EntryRule::FieldTextDotEmpties:
        case EntryRule::LineText:
        case EntryRule::ValueTextDotEmpties:
            entry_rule::DotEmpties(stored, typed);
            return;
        case EntryRule::FieldText:
        case EntryRule::LineTextAsTyped:
        case EntryRule::ValueText:
            entry_rule::EmptyKeeps(stored, typed);
            return;
        default:
            return;
    }
}

// The number a field of rule `rule` holds once `entered` is taken. A rule that lets no number in
// keeps the stored one.
inline float TakeNumber(EntryRule rule, float stored, float entered) {
    switch (rule) {
        case EntryRule::ValueNumber:
            return entered;
        case EntryRule::NumberZeroKeeps:
            return entry_rule::ZeroKeeps(stored, entered);
        case EntryRule::NumberNoneBelowZero:
            return entry_rule::NoneBelowZero(stored, entered);
        case EntryRule::NumberNoneBelowOne:
            return entry_rule::NoneBelowOne(stored, entered);
        case EntryRule::NumberWholeUnits:
            return entry_rule::WholeUnits(stored, entered);
        default:
            return stored;
    }
}

}  // namespace vedo
