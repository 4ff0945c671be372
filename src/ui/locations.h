// Location numbers: each place where a failure can arise has its own, shown in the error message
// so that a maintainer knows where to look. Ranges: 100s the frame, 200s the toolkit, 300s report
// files, 400s settings, definitions and kill, 1000 + 100 x section for the section screens,
// 5000s printing.
#pragma once

namespace vedo::location {

inline constexpr int StartupSettings = 112;
inline constexpr int StartupMakeSettings = 113;  // the settings file made from the installed one
inline constexpr int StartupDefaultReport = 117;
inline constexpr int StartupMakeDefaultReport = 118;
// An unexpected failure inside a screen no menu entry leads to: + its place. The main menu's
// commands have theirs, in the 190s and 200s, in their table (app/menu_commands.h).
inline constexpr int DispatchBase = 190;
inline constexpr int HelpSave = 210;
inline constexpr int HelpReloadMenu = 214;
inline constexpr int Shell = 230;

// Report files: the save and load commands.
inline constexpr int SaveListing = 304;
inline constexpr int SaveName = 305;
inline constexpr int SaveWrite = 306;
inline constexpr int LoadListing = 314;
inline constexpr int LoadName = 315;
inline constexpr int LoadRead = 317;
// Settings and kill.
inline constexpr int SettingsWrite = 407;
inline constexpr int KillListing = 415;
inline constexpr int KillName = 416;
inline constexpr int KillDelete = 418;
// Printing: the framing of a run, the line feed, the alignment line, and the lines of the two
// sides (the base plus the line number of the page table).
inline constexpr int PrintRunBegin = 5001;
inline constexpr int PrintRunEnd = 5002;
inline constexpr int PrintLineFeed = 5010;
inline constexpr int PrintAlignment = 5020;
inline constexpr int SideOneLine = 5100;
inline constexpr int SideTwoLine = 5300;

}  // namespace vedo::location
