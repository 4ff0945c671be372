// Numbers as the program writes and reads them: number text, the numeric value of a text,
// print masks, and the comma/colon replacement that keeps report items separable.
#pragma once

#include <string>
#include <string_view>

namespace vedo {

// The digits of a single-precision value, at most seven significant, no zero before a decimal
// point: "263", "10.5", ".5", "-3", "1.234568E+07". No blanks around it.
std::string NumberDigits(float value);

// Number text as written to the screen, the printer or the report file: a blank (or "-") in front,
// the digits, one trailing blank. " 263 ", "-3 ".
std::string NumberText(float value);

// Number text as stored in a text element: the same without the trailing blank (" 263", "-3").
std::string NumberStoredText(float value);

// The number a text begins with (leading blanks skipped; sign, digits, point and exponent read as
// far as they go); 0 when it does not begin with a number. Double precision; callers narrow.
double NumericValue(std::string_view text);

// Whether a whole text (blanks around it allowed) reads as a number.
bool IsNumberText(std::string_view text);

// A number laid out by a print mask: "#" digit positions, "." the decimal point, "," thousands
// separators, a leading or trailing "+", a trailing "-"; other characters stand as they are.
// A number too wide for its field is written in full behind "%".
std::string FormatUsing(std::string_view mask, double value);

// A number laid out by a print mask on a screen, where it has `room` columns from the mask's
// first column on: the mask's own and the blank ones after it, up to the next thing on its row.
// It is written as the mask gives it when it fits the mask; too wide, in full behind "%" (with the
// mask's commas) when that fits the room; only when even that does not fit, the room is filled
// with "*" (never less than the mask), so that a number is never cut into a wrong one.
std::string FormatInRoom(std::string_view mask, double value, std::size_t room);

// A text laid out in exactly `width` columns: cut, or padded with blanks.
std::string FitText(std::string_view text, std::size_t width);

// Every "," becomes ";" and every ":" becomes "|".
std::string ReplaceCommaColon(std::string_view text);

// Upper-case letters a-z only; every other byte stays.
std::string UpperCase(std::string_view text);

// Leading and trailing blanks removed.
std::string Trim(std::string_view text);

}  // namespace vedo
