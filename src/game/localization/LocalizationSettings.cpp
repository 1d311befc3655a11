/*
 * Holds the run's single settings object and the signal for language changes, which lives apart
 * from it and so outlasts a new Create. Initialize reads the tables and then asks the selectors
 * for a locale; from then on, GetTable serves the texts of the selected code.
 */
#include "game/localization/LocalizationSettings.h"

#include <nlohmann/json.hpp>

#include "engine/base/PerRun.h"
#include "engine/platform/Files.h"

namespace Velmora::Game {

namespace {
PerRun<std::optional<LocalizationSettings>> settings;
PerRun<Signal<const std::string&>> localeChanged;
}  // namespace

LocalizationSettings* LocalizationSettings::Current() {
    return *settings ? &**settings : nullptr;
}

LocalizationSettings& LocalizationSettings::Create() {
    // Destroys the earlier settings, so pointers to them, their locales or their tables no longer
    // hold.
    return settings->emplace();
}

std::string LocalizationSettings::SelectedCode() {
    const Locale* locale = Current() ? Current()->SelectedLocale() : nullptr;
    return locale ? locale->code : std::string(Locales::English);
}

Signal<const std::string&>& LocalizationSettings::SelectedLocaleChanged() {
    return *localeChanged;
}

const std::optional<std::string>& LocalizationSettings::Initialize() {
    // The flag is set before the work, so a further call returns the stored result, even after an
    // error.
    if (std::exchange(_initialized, true)) return _error;
    for (const std::string& name : tableNames) {
        try {
            // A file that is not there is skipped without an error.
            if (const auto json = Assets::TryRead("strings/" + name + ".json"))
                AddTable(name, *json);
        } catch (const nlohmann::json::exception& exception) {
            // The other tables are still read; if several fail, the last message remains.
            _error = name + ": " + exception.what();
        }
    }
    // Selection comes after the tables, so listeners that it notifies already find their texts.
    // The first selector with an answer wins.
    for (const auto& selector : startupSelectors) {
        if (const Locale* locale = selector->GetStartupLocale(availableLocales)) {
            SelectLocale(locale->code);
            break;
        }
    }
    return _error;
}

const Locale* LocalizationSettings::FindLocale(const std::vector<Locale>& locales,
                                               std::string_view code) {
    const auto found = std::ranges::find(locales, code, &Locale::code);
    return found == locales.end() ? nullptr : &*found;
}

void LocalizationSettings::SelectLocale(std::string_view code) {
    if (code == _selected) return;
    _selected = code;
    // Listeners get a usable code: selecting an unavailable "fr" raises "en".
    localeChanged->Raise(SelectedCode());
}

void LocalizationSettings::AddTable(const std::string& name, std::string_view json) {
    using Entries = std::map<std::string, std::map<std::string, std::string>>;
    // Parsing finishes before `_tables` is touched, so a throw leaves the tables as they were.
    auto entries = nlohmann::json::parse(json).get<Entries>();
    for (const Locale& locale : availableLocales) {
        StringTable& table = _tables[name][locale.code];
        // A language missing for a key gets an empty text here, which L::Get treats as absent.
        for (auto& [key, texts] : entries) table[key] = std::move(texts[locale.code]);
    }
}

const StringTable* LocalizationSettings::GetTable(std::string_view name) const {
    const auto languages = _tables.find(name);
    if (languages == _tables.end()) return nullptr;
    const auto table = languages->second.find(_selected);
    return table == languages->second.end() ? nullptr : &table->second;
}

}  // namespace Velmora::Game
