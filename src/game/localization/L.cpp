/*
 * Finds texts for the selected language and falls back to what the caller supplies. Format and
 * SongName both go through Get, so they share its fallback.
 */
#include "game/localization/L.h"

#include "engine/base/Utf8.h"
#include "game/localization/LocalizationSettings.h"
#include "music/songs/SongDefinition.h"

namespace Velmora::Game::L {

std::string Get(std::string_view table, std::string_view key, std::string_view fallback) {
    const LocalizationSettings* settings = LocalizationSettings::Current();
    if (const StringTable* texts = settings && !key.empty() ? settings->GetTable(table) : nullptr) {
        const auto entry = texts->find(key);
        // An empty text counts as untranslated and gives the fallback too.
        if (entry != texts->end() && !entry->second.empty()) return entry->second;
    }
    return std::string(fallback);
}

std::string Format(std::string_view table, std::string_view key, std::string_view fallbackFormat,
                   FormatArgs args) {
    const std::string text = Get(table, key, fallbackFormat);
    return FormatComposite(text, args).value_or(text);
}

// The isolating marks go on after the trimming, so they enclose just the name itself.
std::string IsolatedName(std::string_view name) {
    // First strong isolate, and pop directional isolate.
    return "\u2068" + std::string(Utf8::Trim(Utf8::OneLine(name))) + "\u2069";
}

std::string SongName(const Songs::SongDefinition* song) {
    if (!song) return "";
    // A customised song keeps its own name; another one with the id "abc" is looked up as
    // "songs.abc".
    if (song->isCustomize) return song->displayName;
    return Get("Songs", "songs." + song->id, song->displayName);
}

}  // namespace Velmora::Game::L
