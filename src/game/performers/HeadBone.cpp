/*
 * Finds a head bone by name alone, taking the first match in the hierarchy's order.
 */
#include "game/performers/HeadBone.h"

#include <cctype>

namespace Velmora {

bool NameContains(const SceneObject& object, std::string_view word) {
    // Just the object's letters are lowered, so `word` must be in lower case already. The unsigned
    // type keeps std::tolower defined for bytes above 127.
    const auto same = [](unsigned char letter, char wanted) {
        return std::tolower(letter) == wanted;
    };
    return !std::ranges::search(object.name, word, same).empty();
}

SceneObject* FindHeadBone(SceneObject& root) {
    for (SceneObject* bone : root.Hierarchy(Inactive::Include)) {
        if (NameContains(*bone, "head") && !NameContains(*bone, "end") &&
            !NameContains(*bone, "top")) {
            return bone;
        }
    }
    return nullptr;
}

}  // namespace Velmora
