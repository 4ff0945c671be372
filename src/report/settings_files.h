// What the settings file (setup.dat: the appraiser's name and the data path) and the definitions
// file (vedo.def: screen I's hints and captions) hold, read from their bytes.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace vedo {

struct SettingsLines {
    std::string AppraiserName;
    std::string DataPath;
};

// Both lines are taken whole; a missing line is empty.
SettingsLines ReadSettingsText(std::string_view bytes);

// Screen I's texts: [row 1..9][column 1..5] and captions 1..10.
using ImprovementChoices = std::array<std::array<std::string, 6>, 10>;
using ImprovementCaptions = std::array<std::string, 11>;

// Fills `choice` column by column, then `caption`; throws PlatformError (62) when the text holds
// fewer than 55 items, with what was read so far already in place.
void ReadDefinitionsText(std::string_view bytes, ImprovementChoices& choice,
                         ImprovementCaptions& caption);

}  // namespace vedo
