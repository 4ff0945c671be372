/*
 * Turns numbers into text and text into numbers, and fits text to widths, without any state
 * between calls. NumberDigits makes the digits that NumberText and NumberStoredText put a sign
 * place before. In the other direction one scanner decides what counts as a number, so
 * NumericValue and IsNumberText agree on where it ends. FormatUsing fills a mask and may return
 * more than the mask's width; FormatInRoom puts a limit on that.
 */
#include "core/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vedo {

std::string NumberDigits(float value) {
    // Negative zero also compares equal to 0, so it never shows a sign.
    if (value == 0.0f || std::isnan(value)) return "0";
    if (std::isinf(value)) return value < 0 ? "-1.701412E+38" : "1.701412E+38";
    const bool negative = value < 0;
    const double magnitude = std::fabs(static_cast<double>(value));
    // Whole numbers below 10^7 (codes, amounts: most numbers of a report) have at most seven
    // digits, so the general path below would give their digits unchanged; writing them directly
    // spares a formatted print for each.
    if (magnitude < 1e7 && magnitude == std::floor(magnitude)) {
        // Filled from the end backwards. Zero has already returned, so the loop writes at least
        // one digit; seven digits and a sign fit.
        char digits[9];
        char* p = digits + sizeof digits;
        for (long n = static_cast<long>(magnitude); n > 0; n /= 10)
            *--p = static_cast<char>('0' + n % 10);
        if (negative) *--p = '-';
        return std::string(p, digits + sizeof digits);
    }
    // Seven significant digits of the single-precision value.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6e", magnitude);
    // buf = d.dddddde[+-]xx
    std::string mantissa;
    mantissa += buf[0];
    for (int i = 2; i < 8; ++i) mantissa += buf[i];
    // The exponent's sign is at index 9, after the digit, the point, six digits and the "e".
    // 1234.5 prints as 1.234500e+03: the digits become 12345 and the exponent 3, which gives
    // "1234.5" below.
    const int exponent = std::atoi(buf + 9);
    while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
    std::string out = negative ? "-" : "";
    if (exponent >= 7 || exponent < -8) {
        out += mantissa[0];
        if (mantissa.size() > 1) out += "." + mantissa.substr(1);
        char e[16];
        std::snprintf(e, sizeof e, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        out += e;
        return out;
    }
    if (exponent >= 0) {
        const std::size_t intDigits = static_cast<std::size_t>(exponent) + 1;
        // Whole numbers of this size have left above, so this is for values that become whole when
        // rounded to seven digits: 1999999.875 leaves the digit 2 with exponent 6, padded to
        // "2000000".
        if (mantissa.size() <= intDigits) {
            out += mantissa + std::string(intDigits - mantissa.size(), '0');
        } else {
            out += mantissa.substr(0, intDigits) + "." + mantissa.substr(intDigits);
        }
    } else {
        // No zero stands before the point: 0.05 has exponent -2, so one zero and the 5 give ".05".
        out += "." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + mantissa;
    }
    return out;
}

std::string NumberText(float value) {
    std::string digits = NumberDigits(value);
    // A positive number gets a blank where the minus would stand: " 5 " and "-5 ".
    if (digits[0] != '-') digits.insert(digits.begin(), ' ');
    return digits + " ";
}

std::string NumberStoredText(float value) {
    std::string digits = NumberDigits(value);
    if (digits[0] != '-') digits.insert(digits.begin(), ' ');
    return digits;
}

namespace {

// Length of the number at the start of `text` (after blanks at `start`), 0 when none.
std::size_t ScanNumber(std::string_view text, std::size_t pos) {
    // Blanks are not skipped here: the callers move `pos` past them first, and a blank at `pos`
    // gives 0.
    const std::size_t begin = pos;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
    std::size_t digits = 0;
    while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])))
        ++pos, ++digits;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])))
            ++pos, ++digits;
    }
    // Digits on either side of the point count, so "5." and ".5" are numbers, but "." or a lone
    // sign is not.
    if (digits == 0) return 0;
    if (pos < text.size() &&
        (text[pos] == 'E' || text[pos] == 'e' || text[pos] == 'D' || text[pos] == 'd')) {
        std::size_t e = pos + 1;
        if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
        std::size_t expDigits = 0;
        while (e < text.size() && std::isdigit(static_cast<unsigned char>(text[e])))
            ++e, ++expDigits;
        // The exponent letter belongs to the number only when digits follow it: "12E+3" has length
        // 5, "12E" has length 2.
        if (expDigits > 0) pos = e;
    }
    return pos - begin;
}

}  // namespace

double NumericValue(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ') ++pos;
    const std::size_t len = ScanNumber(text, pos);
    // Text without a number counts as 0, and whatever follows a number is ignored: "12 ABC" gives
    // 12.
    if (len == 0) return 0.0;
    // A plain whole number of up to 15 digits is exact in a double, as strtod would give it;
    // most items of a report file are such, and they need no copy and no conversion call.
    {
        std::size_t i = pos;
        const bool negative = text[i] == '-';
        if (text[i] == '+' || text[i] == '-') ++i;
        if (pos + len - i <= 15) {
            long long n = 0;
            while (i < pos + len && std::isdigit(static_cast<unsigned char>(text[i])))
                n = n * 10 + (text[i++] - '0');
            // The loop stops early at a point or an exponent letter; such numbers go on to strtod.
            if (i == pos + len) return negative ? -static_cast<double>(n) : static_cast<double>(n);
        }
    }
    // strtod needs a terminated string and does not know the D exponent: "1.5D3" becomes "1.5E3",
    // which is 1500.
    std::string number(text.substr(pos, len));
    for (char& c : number)
        if (c == 'D' || c == 'd') c = 'E';
    const double v = std::strtod(number.c_str(), nullptr);
    // strtod gives an infinity for a number beyond the range of a double, such as 1E999; a finite
    // limit with the same sign replaces it.
    if (!std::isfinite(v)) return v < 0 ? -1.7014117e38 : 1.7014117e38;
    return v;
}

bool IsNumberText(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ') ++pos;
    const std::size_t len = ScanNumber(text, pos);
    if (len == 0) return false;
    pos += len;
    while (pos < text.size() && text[pos] == ' ') ++pos;
    // Unlike NumericValue, this allows only blanks after the number, so "12A" is refused.
    return pos == text.size();
}

std::string FormatUsing(std::string_view mask, double value) {
    // Find the numeric field: a run of '#', ',', '.', with an optional leading '+' and a
    // trailing '+' or '-'.
    auto isField = [](char c) { return c == '#' || c == ',' || c == '.'; };
    std::size_t start = 0;
    while (start < mask.size() &&
           !(mask[start] == '#' ||
             (mask[start] == '.' && start + 1 < mask.size() && mask[start + 1] == '#') ||
             (mask[start] == '+' && start + 1 < mask.size() &&
              (mask[start + 1] == '#' || mask[start + 1] == '.'))))
        ++start;
    // A mask without a numeric field comes back unchanged and the value is not used.
    if (start == mask.size()) return std::string(mask);
    bool leadingPlus = false;
    std::size_t p = start;
    if (mask[p] == '+') leadingPlus = true, ++p;
    std::size_t intPositions = 0, fracPositions = 0;
    bool commas = false, point = false;
    while (p < mask.size() && isField(mask[p])) {
        if (mask[p] == '.') {
            if (point) break;
            point = true;
        } else if (mask[p] == ',') {
            if (point) break;
            commas = true;
            // A comma is also a place in the width: "##,###" has six places before the point.
            ++intPositions;
        } else if (point) {
            ++fracPositions;
        } else {
            ++intPositions;
        }
        ++p;
    }
    bool trailingPlus = false, trailingMinus = false;
    if (p < mask.size() && mask[p] == '+' && !leadingPlus)
        trailingPlus = true, ++p;
    else if (p < mask.size() && mask[p] == '-')
        trailingMinus = true, ++p;

    // Halves round away from zero, as the printer's masks always did.
    const double scale = std::pow(10.0, static_cast<double>(fracPositions));
    const double rounded = std::floor(std::fabs(value) * scale + 0.5) / scale;
    // A negative value that rounds to zero loses its sign: -0.4 in "##" gives " 0".
    const bool negative = value < 0 && rounded != 0;
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.*f", static_cast<int>(fracPositions), rounded);
    std::string digits = buf;
    std::string intPart = digits.substr(0, digits.find('.'));
    std::string fracPart = point ? digits.substr(digits.find('.') + 1) : "";
    // For a mask such as "##." the digits have no point, so npos + 1 wraps to 0 and the whole text
    // is taken; this cuts it to nothing.
    if (fracPart.size() > fracPositions) fracPart.resize(fracPositions);
    // A mask that starts with its point has no place for the zero: 0.5 in ".##" gives ".50".
    if (intPart == "0" && point && intPositions == 0) intPart.clear();
    if (commas) {
        std::string grouped;
        for (std::size_t i = 0; i < intPart.size(); ++i) {
            // A comma goes in where a multiple of three digits is left: 1234567 gets them before
            // the 2 and the 5.
            if (i > 0 && (intPart.size() - i) % 3 == 0) grouped += ',';
            grouped += intPart[i];
        }
        intPart = grouped;
    }
    std::string signText;
    if (leadingPlus)
        signText = negative ? "-" : "+";
    else if (negative && !trailingPlus && !trailingMinus)
        signText = "-";
    std::string field = signText + intPart;
    // Without a sign in the mask, a minus uses up one of the digit places. -1234.5 in "##,###.##"
    // makes "-1,234", which just fills six places, while -12 in "##" is too long and ends as
    // "%-12".
    const std::size_t intWidth = intPositions + (leadingPlus ? 1 : 0);
    bool overflow = false;
    if (field.size() > intWidth)
        overflow = true;
    else
        field = std::string(intWidth - field.size(), ' ') + field;
    if (point) field += "." + fracPart;
    if (trailingPlus) field += negative ? "-" : "+";
    // The blank keeps positive and negative numbers equally wide: "12 " and "12-" for "##-".
    if (trailingMinus) field += negative ? "-" : " ";
    if (overflow) field = "%" + field;
    return std::string(mask.substr(0, start)) + field + std::string(mask.substr(p));
}

std::string FormatInRoom(std::string_view mask, double value, std::size_t room) {
    std::string text = FormatUsing(mask, value);
    if (text.size() <= mask.size() || text.size() <= room) return text;
    // 123 in "##" makes "%123": with room for four it is returned, with room for three it becomes
    // "***".
    return std::string(std::max(room, mask.size()), '*');
}

std::string FitText(std::string_view text, std::size_t width) {
    std::string out(text.substr(0, width));
    out.resize(width, ' ');
    return out;
}

std::string ReplaceCommaColon(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c == ',')
            c = ';';
        else if (c == ':')
            c = '|';
    }
    return out;
}

std::string UpperCase(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string Trim(std::string_view text) {
    // Only spaces are removed, not tabs. In a text of blanks alone `b` reaches `e`, and the result
    // is empty.
    std::size_t b = 0, e = text.size();
    while (b < e && text[b] == ' ') ++b;
    while (e > b && text[e - 1] == ' ') --e;
    return std::string(text.substr(b, e - b));
}

}  // namespace vedo
