/*
 * Loads pairs of English and Chinese sprites from a JSON asset, finds the pair that a sprite
 * belongs to and picks one by locale.
 */
#include "game/localization/LocalizedUiSpriteSet.h"

#include <nlohmann/json.hpp>

#include "engine/base/Utf8.h"
#include "engine/platform/Files.h"
#include "engine/render/Texture.h"
#include "engine/scene/Resources.h"

namespace Velmora::Game {

const std::shared_ptr<Sprite>& LocalizedUiSpriteSet::Entry::ForLocale(
    std::string_view localeCode) const {
    const std::string code = Utf8::LowerAscii(localeCode);
    // "zh-Hans-CN" matches, while a bare "zh" or "zh-CN" gets the English picture.
    const bool chinese = code == "zh-hans" || code.starts_with("zh-hans-");
    return chinese && simplifiedChinese ? simplifiedChinese : english;
}

std::shared_ptr<LocalizedUiSpriteSet> LocalizedUiSpriteSet::Load(std::string_view name) {
    const auto text = Assets::TryRead(std::string(name) + ".json");
    // A missing file gives null, while malformed JSON throws.
    if (!text) return nullptr;
    auto set = std::make_shared<LocalizedUiSpriteSet>();
    for (const auto& entry : nlohmann::json::parse(*text)) {
        const auto sprite = [&](const char* language) {
            return Resources::Find<Sprite>(entry.value(language, ""));
        };
        set->entries.push_back(
            {entry.value("id", ""), sprite("english"), sprite("simplifiedChinese")});
    }
    return set;
}

const LocalizedUiSpriteSet::Entry* LocalizedUiSpriteSet::TryFindEntry(
    const std::shared_ptr<Sprite>& sprite) const {
    // An entry may lack a picture, and a null sprite would match it.
    if (!sprite) return nullptr;
    for (const Entry& entry : entries) {
        // Compares pointers, not contents, so the image must hold the very sprite object that the
        // set holds.
        if (entry.english == sprite || entry.simplifiedChinese == sprite) return &entry;
    }
    return nullptr;
}

}  // namespace Velmora::Game
