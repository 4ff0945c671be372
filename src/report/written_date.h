// A date as appraisers write it on the form: "5/2026", "05/14/26", "5-14-2026", "May 14, 2026",
// "May 2026", "2026-05-14", "051426" (the six characters of a date of sale), or a year alone.
// One reader serves every place that needs a calendar date from such a text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vedo {

// A two-digit year up to this one is of the 2000s ("05/14/26" is 2026); a later one of the
// 1900s ("3/87" is 1987).
inline constexpr int kTwoDigitYearPivot = 49;

struct WrittenDate {
    int year = 0;
    int month = 0;  // 0: not written
    int day = 0;    // 0: not written

    // "2026", "2026-05" or "2026-05-14", as the data standard writes a date.
    std::string Iso() const;
    bool operator==(const WrittenDate&) const = default;
};

// The date the text stands for; nullopt when it is none (a word, a month 13, a 31 April, an
// empty text). Blanks around it and a final "." are passed over.
std::optional<WrittenDate> ReadWrittenDate(std::string_view text);

// The date of today where the program runs.
WrittenDate TodaysDate();

}  // namespace vedo
