#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Velmora {
struct Sprite;
}

namespace Velmora::Game {

/// The pictures that have words in them, in both languages.
class LocalizedUiSpriteSet {
public:
    static constexpr std::string_view ResourcePath = "Localization/LocalizedUiSprites";

    struct Entry {
        std::string id;  ///< a label for authors
        std::shared_ptr<Sprite> english;
        std::shared_ptr<Sprite> simplifiedChinese;

        /// The English one wherever there is no other.
        const std::shared_ptr<Sprite>& ForLocale(std::string_view localeCode) const;
    };
    std::vector<Entry> entries;

    /// From the asset `name`.json, a list of {"id", "english", "simplifiedChinese"} naming sprites.
    static std::shared_ptr<LocalizedUiSpriteSet> Load(std::string_view name);

    /// The first entry that has `sprite` in either language, or null.
    const Entry* TryFindEntry(const std::shared_ptr<Sprite>& sprite) const;
};

}  // namespace Velmora::Game
