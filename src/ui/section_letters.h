// The report's sections by letter and by number: A = 1 .. Y = 25. The section selector's Z, the
// number after the last section, stands for the main menu.
#pragma once

namespace vedo {

inline constexpr int kSectionCount = 25;
inline constexpr int kMainMenuSection = kSectionCount + 1;  // Z

// 'A' for 1 .. 'Z' for kMainMenuSection.
constexpr char SectionLetter(int number) {
    return static_cast<char>('A' + number - 1);
}

static_assert(SectionLetter(kMainMenuSection) == 'Z', "the selector's Z follows the last section");

// The number of a letter in either case, 1 .. kMainMenuSection; 0 for any other character.
constexpr int SectionNumber(char letter) {
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    const int number = letter - 'A' + 1;
    return number >= 1 && number <= kMainMenuSection ? number : 0;
}

}  // namespace vedo
