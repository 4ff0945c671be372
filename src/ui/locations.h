// Location numbers: each place where a failure can arise has its own, shown in the error message
// so that a maintainer knows where to look. Ranges: 100s the frame, 200s the toolkit, 300s report
// files, 400s settings, definitions and kill, 1000 + 100 x section for the section screens,
// 5000s printing.
#pragma once

namespace vedo::location {

inline constexpr int StartupSettings = 112;
inline constexpr int StartupDefaultReport = 117;
inline constexpr int DispatchBase = 190;  // an unexpected failure inside a screen: + nothing
inline constexpr int HelpSave = 210;
inline constexpr int HelpReloadMenu = 214;
inline constexpr int Shell = 230;

}  // namespace vedo::location
