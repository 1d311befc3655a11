#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Velmora {
class SceneObject;
}

namespace Velmora::Game {

enum class FontRole { Light, Regular, Medium, Bold };

/// Which font plays which role in each language: a table for authoring tools, unused in play.
/// A font is its name; an empty one is none.
class LocalizationFontSet {
public:
    static constexpr std::array AllRoles{FontRole::Light, FontRole::Regular, FontRole::Medium,
                                         FontRole::Bold};

    struct LocaleColumn {
        std::string localeCode = "en";
        std::string displayName = "English";
        std::string light, regular, medium, bold;

        std::string Get(FontRole role) const;
        void Set(FontRole role, std::string font);
    };

    std::vector<LocaleColumn> columns;
    /// For every language, since a song's name can be in any script.
    std::vector<std::string> universalFallbacks;
    /// Text below objects of these names keeps its font.
    std::vector<std::string> excludedRootNames{"Song Title 3D", "Opening 3D UI Root",
                                               "Opening Title 3D", "Opening UI Root"};

    const LocaleColumn* Column(std::string_view localeCode) const;
    /// The first role that `font` plays in any column.
    std::optional<FontRole> TryFindRole(std::string_view font) const;
    bool IsExcluded(const SceneObject* object) const;
};

}  // namespace Velmora::Game
