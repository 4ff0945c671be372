// The printer's own small settings file (printer.dat in the working directory): the paper the
// form is printed on and how far each side of the form is shifted against the printer's page, so
// that the page a modern printer makes lands on the pre-printed boxes.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace vedo {

enum class Paper { Legal, Letter };

// Hundredths of an inch; positive moves the print right / down, negative left / up.
struct SideOffset {
    int right = 0;
    int down = 0;
    bool operator==(const SideOffset&) const = default;
};

struct PrintSetup {
    Paper paper = Paper::Legal;
    std::array<SideOffset, 2> sides{};  // side one, side two

    // Side two has its own offsets (the back of a sheet feeds differently); anything that is not
    // side two (the alignment line, a line feed) uses side one's.
    const SideOffset& ForSide(int side) const { return sides[side == 2 ? 1 : 0]; }
    bool operator==(const PrintSetup&) const = default;
};

inline constexpr std::string_view PrintSetupFileName = "printer.dat";
// Offsets beyond this many hundredths (two inches) are taken for a typing error and ignored.
inline constexpr int MaxOffset = 200;

// "key = value" lines; "#" starts a comment. Keys (any case): paper (legal or letter),
// side1_right, side1_down, side2_right, side2_down (whole hundredths of an inch, may be
// negative). A line that cannot be understood is passed over, so a slip of the pen costs that
// one setting, never the print.
PrintSetup ParsePrintSetup(std::string_view text);
// The settings file in `directory` (the process's working directory when empty), its name
// matched without regard to case. A missing or unreadable file means legal paper and no offsets.
PrintSetup ReadPrintSetup(const std::filesystem::path& directory = {});

// Page geometry, in points (1/72 in).
int PageWidthPoints(Paper paper);
int PageHeightPoints(Paper paper);
// How many printer lines (six to the inch) a page holds.
int LinesPerPage(Paper paper);

}  // namespace vedo
