/*
 * Answers which font plays a role in a language, which role a font plays, and whether an object is
 * exempt. Roles reach their fields through one table of member pointers.
 */
#include "game/localization/LocalizationFontSet.h"

#include "engine/scene/SceneObject.h"

namespace Velmora::Game {

namespace {
using LocaleColumn = LocalizationFontSet::LocaleColumn;
// Indexed by the value of FontRole, so the order here must follow the enum's.
constexpr std::array FontOfRole{&LocaleColumn::light, &LocaleColumn::regular, &LocaleColumn::medium,
                                &LocaleColumn::bold};
}  // namespace

std::string LocaleColumn::Get(FontRole role) const {
    // A value outside the enum gives an empty name, and Set ignores it.
    return size_t(role) < FontOfRole.size() ? this->*FontOfRole[size_t(role)] : "";
}

void LocaleColumn::Set(FontRole role, std::string font) {
    if (size_t(role) < FontOfRole.size()) this->*FontOfRole[size_t(role)] = std::move(font);
}

const LocaleColumn* LocalizationFontSet::Column(std::string_view localeCode) const {
    const auto found = std::ranges::find(columns, localeCode, &LocaleColumn::localeCode);
    // The pointer leads into `columns`, so adding or removing columns can invalidate it.
    return localeCode.empty() || found == columns.end() ? nullptr : &*found;
}

std::optional<FontRole> LocalizationFontSet::TryFindRole(std::string_view font) const {
    if (font.empty()) return std::nullopt;
    for (const LocaleColumn& column : columns) {
        // Within a column, the lighter role wins when one font fills several.
        for (FontRole role : AllRoles) {
            if (column.Get(role) == font) return role;
        }
    }
    return std::nullopt;
}

bool LocalizationFontSet::IsExcluded(const SceneObject* object) const {
    // The walk starts at the object itself, so a named root is excluded along with everything
    // below it. Null gives false.
    for (; object; object = object->Parent()) {
        if (!object->name.empty() && std::ranges::count(excludedRootNames, object->name))
            return true;
    }
    return false;
}

}  // namespace Velmora::Game
