/*
 * Sets up the game's two languages and picks the one to start in from the device's language tag.
 * CreateSettings must come first, since InitializeBeforeScene works on the current settings.
 * Initialising them calls back into GetStartupLocale, which reduces the tag to one of the two
 * supported codes.
 */
#include "game/localization/IosBilingualLocaleSelector.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/platform/Device.h"

namespace Velmora::Game {

namespace {
constexpr const char* Tables[] = {"UI", "Tutorial", "Songs"};
}

LocalizationSettings& IosBilingualLocaleSelector::CreateSettings() {
    // Replaces any settings that this run already had.
    LocalizationSettings& settings = LocalizationSettings::Create();
    settings.availableLocales = {{std::string(Locales::English)},
                                 {std::string(Locales::SimplifiedChinese)}};
    settings.tableNames.assign(std::begin(Tables), std::end(Tables));
    settings.startupSelectors.push_back(std::make_unique<IosBilingualLocaleSelector>());
    return settings;
}

void IosBilingualLocaleSelector::InitializeBeforeScene() {
    LocalizationSettings* settings = LocalizationSettings::Current();
    const auto isBilingual = [](const auto& selector) {
        return dynamic_cast<IosBilingualLocaleSelector*>(selector.get()) != nullptr;
    };
    // Settings that lack this selector were not set up here and are left uninitialised.
    if (!settings || std::ranges::none_of(settings->startupSelectors, isBilingual)) return;

    if (const auto& error = settings->Initialize()) {
        return Log::Error("[Bilingual] Could not initialize localization: {}", *error);
    }
    const Locale* locale = settings->SelectedLocale();
    // Reached when no selector found a locale, for this one when not even English is available.
    if (!locale) {
        return Log::Error(
            "[Bilingual] No locale loaded. Check the built assets and the locales they list.");
    }
    // GetTable searches in the selected locale, so this check has to follow the one above. It
    // stops at the first table that is missing.
    for (const char* table : Tables) {
        if (!settings->GetTable(table)) {
            return Log::Error("[Bilingual] Missing runtime table: {} / {}", table, locale->code);
        }
    }
    Log::Info("[Bilingual] iOS/UI language: {}; all 3 string tables loaded.", locale->code);
}

const Locale* IosBilingualLocaleSelector::GetStartupLocale(
    const std::vector<Locale>& availableLocales) {
    const std::string code = NormalizeSupportedLocale(AndroidDeviceLanguageTag());
    Log::Info("[Bilingual] Requested language: {}; available locales: {}", code,
              availableLocales.size());
    const Locale* locale = LocalizationSettings::FindLocale(availableLocales, code);
    // The result is null if English is not available either, which passes the choice to the next
    // selector.
    return locale ? locale : LocalizationSettings::FindLocale(availableLocales, Locales::English);
}

std::string IosBilingualLocaleSelector::AndroidDeviceLanguageTag() {
    if (Device::Exists()) {
        // A device may exist and still give no tag; both cases end in the warning and English.
        if (auto tag = Device::Current().LanguageTag()) return *tag;
    }
    Log::Warning(
        "[Bilingual] java.util.Locale unavailable, using the default language: the device names "
        "none");
    return std::string(Locales::English);
}

std::string IosBilingualLocaleSelector::NormalizeSupportedLocale(std::string_view code) {
    std::string tag = Utf8::LowerAscii(code);
    // Tags come with either separator: "zh_Hans_CN" becomes "zh-hans-cn" and counts as simplified.
    std::ranges::replace(tag, '_', '-');
    // The short tags must match whole, so "zh-TW" and "zh-Hant-HK" get English.
    const bool simplified =
        tag == "zh" || tag == "zh-cn" || tag == "zh-sg" || tag.starts_with("zh-hans");
    return std::string(simplified ? Locales::SimplifiedChinese : Locales::English);
}

}  // namespace Velmora::Game
