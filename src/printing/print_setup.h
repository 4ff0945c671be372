// The printer's own small settings file (printer.dat in the working directory): the paper the
// form is printed on and how far each side of the form is shifted against the printer's page, so
// that the page a modern printer makes lands on the pre-printed boxes.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vedo {

enum class Paper { Legal, Letter };

// Hundredths of an inch; positive moves the print right / down, negative left / up.
struct SideOffset {
    int right = 0;
    int down = 0;
    bool operator==(const SideOffset&) const = default;
};

// The blank form put under the text of a side on the pages the program makes: a PDF file and
// its page, or a PNG or JPEG scan stretched to the paper; `shift` moves the form against the
// text (the printer's offsets do not apply where a form is under the text).
struct SideForm {
    std::filesystem::path file;  // empty: none
    int page = 1;
    SideOffset shift{};
    bool operator==(const SideForm&) const = default;
};

struct PrintSetup {
    Paper paper = Paper::Legal;
    std::array<SideOffset, 2> sides{};  // side one, side two
    std::array<SideForm, 2> forms{SideForm{{}, 1, {}}, SideForm{{}, 2, {}}};

    // Anything that is not side two (the alignment line) goes with side one, as its offsets do.
    const SideForm& FormFor(int side) const { return forms[side == 2 ? 1 : 0]; }

    // Side two has its own offsets (the back of a sheet feeds differently); anything that is not
    // side two (the alignment line, a line feed) uses side one's.
    const SideOffset& ForSide(int side) const { return sides[side == 2 ? 1 : 0]; }
    bool operator==(const PrintSetup&) const = default;
};

inline constexpr std::string_view PrintSetupFileName = "printer.dat";
// Offsets beyond this many hundredths (two inches) are taken for a typing error and ignored.
inline constexpr int MaxOffset = 200;

// "key = value" lines; a "#" that begins a line or follows a blank starts a comment (so a file
// name may hold one). Keys (any case): paper (legal or letter), side1_right, side1_down,
// side2_right, side2_down (whole hundredths of an inch, may be negative); side1_form and
// side2_form (a file name, taken as written), side1_form_page and side2_form_page (1 and 2 when
// not given), side1_form_right, side1_form_down and the same for side two. A line that cannot
// be understood is passed over, so a slip of the pen costs that one setting, never the print.
//
// What a line that is passed over was meant to say is told in `notes`, when given, one for
// each such line: "printer.dat line 4: sde2_form is not a setting; did you mean side2_form?".
PrintSetup ParsePrintSetup(std::string_view text, std::vector<std::string>* notes = nullptr);
// The settings file in `directory` (the process's working directory when empty), its name
// matched without regard to case; a relative form file is taken from `directory` too. A
// missing or unreadable file means legal paper, no offsets and no forms.
PrintSetup ReadPrintSetup(const std::filesystem::path& directory = {},
                          std::vector<std::string>* notes = nullptr);

// Every key the file takes, in the order the manual page lists them.
const std::vector<std::string_view>& PrintSetupKeys();

// Page geometry, in points (1/72 in).
int PageWidthPoints(Paper paper);
int PageHeightPoints(Paper paper);
// How many printer lines (six to the inch) a page holds.
int LinesPerPage(Paper paper);

}  // namespace vedo
