/*
 * Turns a date typed in free form into a year with optional month and day, and such a date into
 * ISO text. ReadWrittenDate cuts the text into runs of digits and letters, then hands them to
 * AllNumbers or, when a word is among them, to WithMonthName. Both finish in Checked, which holds
 * the range rules. Unusable numbers reach it as year 0 or as month or day -1, values it refuses.
 */
#include "report/written_date.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <vector>

namespace vedo {

namespace {

constexpr std::array<std::string_view, 12> kMonths = {
    "january", "february", "march",     "april",   "may",      "june",
    "july",    "august",   "september", "october", "november", "december"};

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The month must be 1 to 12, since it indexes the table; Checked tests that before it calls here.
int DaysIn(int year, int month) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// A year as written: four digits as they stand, two by the pivot; anything else is none (0).
int FullYear(std::string_view digits) {
    if (digits.size() != 2 && digits.size() != 4) return 0;
    int value = 0;
    for (char c : digits) value = value * 10 + (c - '0');
    // "0999" gives 0, which Checked refuses as a year.
    if (digits.size() == 4) return value >= 1000 ? value : 0;
    // The pivot itself belongs to the 2000s: "49" gives 2049, "50" gives 1950.
    if (digits.size() == 2) return value <= kTwoDigitYearPivot ? 2000 + value : 1900 + value;
    return 0;
}

std::optional<WrittenDate> Checked(int year, int month, int day) {
    if (year < 1000 || year > 9999) return std::nullopt;
    // Month 0 passes only together with day 0, as a year alone; a day without a month is refused.
    if (month < 0 || month > 12 || (month == 0 && day != 0)) return std::nullopt;
    if (day < 0 || (day > 0 && day > DaysIn(year, month))) return std::nullopt;
    return WrittenDate{year, month, day};
}

// The text in pieces: runs of digits, runs of letters; every other character parts them, and
// the parting characters are kept apart in `separators` (a "," after a day is one).
struct Pieces {
    std::vector<std::string> items;
    std::string separators;
};

Pieces Split(std::string_view text) {
    Pieces p;
    std::string current;
    auto kind = [](char c) {
        return std::isdigit(static_cast<unsigned char>(c))   ? 1
               : std::isalpha(static_cast<unsigned char>(c)) ? 2
                                                             : 0;
    };
    for (char c : text) {
        const int k = kind(c);
        // A change between digits and letters ends a piece without any separator, so "14May2026"
        // gives "14", "may" and "2026".
        if (k != 0 && !current.empty() && kind(current.back()) != k) {
            p.items.push_back(current);
            current.clear();
        }
        if (k == 0) {
            if (!current.empty()) p.items.push_back(current);
            current.clear();
            // Blanks part pieces but are not recorded, so the caller's test of separators never
            // sees them.
            if (c != ' ') p.separators += c;
        } else {
            current += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    if (!current.empty()) p.items.push_back(current);
    return p;
}

bool AllDigits(const std::string& s) {
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return !s.empty();
}

int MonthNamed(const std::string& word) {
    // The whole name or a shortening of it of three letters or more ("sept").
    if (word.size() < 3) return 0;
    // Three letters already tell all twelve names apart; with two, "ma" would stop at march. A
    // word longer than the name, such as "mayo", matches nothing.
    for (std::size_t i = 0; i < kMonths.size(); ++i)
        if (kMonths[i].substr(0, word.size()) == word) return static_cast<int>(i) + 1;
    return 0;
}

int Small(const std::string& digits) {
    // The length is tested first, so stoi only meets one or two digits and cannot overflow.
    return digits.size() <= 2 ? std::stoi(digits) : -1;
}

// A month or a day: 0 is none (-1, which no check lets through).
int Positive(const std::string& digits) {
    // A written "00" must not pass as 0, which means "not written": "00/2026" would otherwise read
    // as the year alone.
    const int month = Small(digits);
    return month == 0 ? -1 : month;
}

// "May 14, 2026", "May 2026", "14 May 2026".
std::optional<WrittenDate> WithMonthName(const std::vector<std::string>& items) {
    std::size_t named = 0;
    while (named < items.size() && AllDigits(items[named])) ++named;
    if (named == items.size()) return std::nullopt;
    const int month = MonthNamed(items[named]);
    if (month == 0) return std::nullopt;
    std::vector<std::string> numbers;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i == named) continue;
        if (!AllDigits(items[i])) return std::nullopt;
        numbers.push_back(items[i]);
    }
    // A single number beside the name is the year, never the day: "May 26" is May 2026.
    if (numbers.size() == 1) return Checked(FullYear(numbers[0]), month, 0);
    // The day comes before the year wherever the name stands, so "May 14, 2026" and "14 May 2026"
    // both leave "14", "2026".
    if (numbers.size() == 2) return Checked(FullYear(numbers[1]), month, Positive(numbers[0]));
    return std::nullopt;
}

std::optional<WrittenDate> AllNumbers(const std::vector<std::string>& items) {
    if (items.size() == 1) {
        const std::string& s = items[0];
        if (s.size() == 4) return Checked(FullYear(s), 0, 0);
        // Six digits in a row, as the date of sale's six characters hold it: MMDDYY.
        if (s.size() == 6)
            return Checked(FullYear(s.substr(4)), Positive(s.substr(0, 2)),
                           Positive(s.substr(2, 2)));
        return std::nullopt;
    }
    if (items.size() == 2) {
        // Four digits in front mark the year-first order; otherwise the month leads, as in
        // "5/2026".
        if (items[0].size() == 4) return Checked(FullYear(items[0]), Positive(items[1]), 0);
        return Checked(FullYear(items[1]), Positive(items[0]), 0);
    }
    if (items.size() == 3) {
        if (items[0].size() == 4)  // 2026-05-14
            return Checked(FullYear(items[0]), Positive(items[1]), Positive(items[2]));
        return Checked(FullYear(items[2]), Positive(items[0]), Positive(items[1]));
    }
    return std::nullopt;
}

}  // namespace

std::string WrittenDate::Iso() const {
    char text[16];
    // Month is tested before day, so each form prints only the parts that were written.
    if (month == 0)
        std::snprintf(text, sizeof text, "%04d", year);
    else if (day == 0)
        std::snprintf(text, sizeof text, "%04d-%02d", year, month);
    else
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

std::optional<WrittenDate> ReadWrittenDate(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '.')) text.remove_suffix(1);
    if (text.size() > 40) return std::nullopt;
    const Pieces p = Split(text);
    if (p.items.empty() || p.items.size() > 3) return std::nullopt;
    // Only the characters are checked, not their number or place: "5//2026" reads like "5/2026".
    for (char c : p.separators)
        if (c != '/' && c != '-' && c != '.' && c != ',') return std::nullopt;
    bool numbers = true;
    for (const std::string& item : p.items) numbers = numbers && AllDigits(item);
    return numbers ? AllNumbers(p.items) : WithMonthName(p.items);
}

WrittenDate TodaysDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The C library counts years from 1900 and months from 0, hence the two additions.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace vedo
