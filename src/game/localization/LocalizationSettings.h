#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Signal.h"

namespace Velmora::Game {

namespace Locales {
inline constexpr std::string_view English = "en";
inline constexpr std::string_view SimplifiedChinese = "zh-Hans";
}  // namespace Locales

struct Locale {
    std::string code;
};

/// One table's texts in one language, by key.
using StringTable = std::map<std::string, std::string, std::less<>>;

class IStartupLocaleSelector {
public:
    virtual ~IStartupLocaleSelector() = default;
    /// One of `availableLocales`, or null to leave the choice to the next selector.
    virtual const Locale* GetStartupLocale(const std::vector<Locale>& availableLocales) = 0;
};

/// The languages of this run, the one that is selected, and their string tables.
class LocalizationSettings {
public:
    std::vector<Locale> availableLocales;
    std::vector<std::unique_ptr<IStartupLocaleSelector>> startupSelectors;
    /// What `Initialize` reads, each from "strings/<name>.json" among the assets.
    std::vector<std::string> tableNames;

    /// Null until `Create` is called.
    static LocalizationSettings* Current();
    /// Empty settings, in place of any earlier ones, for the rest of the run.
    static LocalizationSettings& Create();
    /// The selected locale's code; English when there is none.
    static std::string SelectedCode();
    /// Raised with the new `SelectedCode`. It can be listened to with or without settings.
    static Signal<const std::string&>& SelectedLocaleChanged();

    /// Selects the start-up locale and reads the tables, once. Returns what went wrong, if
    /// anything.
    const std::optional<std::string>& Initialize();

    static const Locale* FindLocale(const std::vector<Locale>& locales, std::string_view code);
    const Locale* SelectedLocale() const { return FindLocale(availableLocales, _selected); }
    /// A code that is not available leaves no locale selected.
    void SelectLocale(std::string_view code);

    /// `json` maps each key to an object of texts by locale code. Throws when it does not.
    void AddTable(const std::string& name, std::string_view json);
    /// For the selected locale; null when there is none.
    const StringTable* GetTable(std::string_view name) const;

private:
    std::string _selected;
    std::map<std::string, std::map<std::string, StringTable>, std::less<>> _tables;
    std::optional<std::string> _error;
    bool _initialized = false;
};

}  // namespace Velmora::Game
