// What an entry does to the field it was typed into, by the field's `EntryRule`. Every screen
// stores what its entries give through these, so that each rule is carried out here and nowhere
// else: the mending of "," and ":", a lone "." that empties, an empty entry or a 0 that keeps.
#pragma once

#include <string>
#include <string_view>

#include "report/field_catalogue.h"

namespace vedo {

// The text a report file can hold for what was typed: "," becomes ";" and ":" becomes "|", so
// that the file's items stay separable.
std::string MendedText(std::string_view typed);

// Whether the rule mends "," and ":" in what is typed.
bool Mends(EntryRule rule);

// An empty entry leaves the stored text as it is.
bool EmptyKeeps(std::string_view typed);
// A lone "." empties the stored text.
bool DotEmpties(std::string_view typed);
// A 0 (which an empty number entry gives too) leaves the stored number as it is.
bool ZeroKeeps(float entered);

// What `typed` does to the stored text under `rule`. A rule that stores nothing typed leaves it.
void StoreText(std::string& stored, std::string_view typed, EntryRule rule);
// The same for a number.
void StoreNumber(float& stored, float entered, EntryRule rule);

// The field's own rule, on the field in `r`.
void StoreText(Report& r, const FieldRef& field, std::string_view typed);
void StoreNumber(Report& r, const FieldRef& field, float entered);

// A text whose rule lets a "." stand until its screen is completed: emptied now if it is one.
void EmptyLeftDot(Report& r, const FieldRef& field);

}  // namespace vedo
