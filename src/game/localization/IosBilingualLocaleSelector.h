#pragma once

#include "game/localization/LocalizationSettings.h"

namespace Velmora::Game {

/// Starts the game in Simplified Chinese where the device speaks it, and otherwise in English.
class IosBilingualLocaleSelector final : public IStartupLocaleSelector {
public:
    /// The game's own settings: both languages, the three tables and this selector.
    static LocalizationSettings& CreateSettings();
    /// Initialises the settings and logs whether every table is there.
    static void InitializeBeforeScene();

    const Locale* GetStartupLocale(const std::vector<Locale>& availableLocales) override;

    static std::string AndroidDeviceLanguageTag();
    static std::string NormalizeSupportedLocale(std::string_view code);
};

}  // namespace Velmora::Game
