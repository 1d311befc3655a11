#pragma once

#include "engine/scene/SceneObject.h"

namespace Velmora {

/// Whether its name, in lower case, contains `word`.
bool NameContains(const SceneObject& object, std::string_view word);

/// The first object at or below `root`, active or not, that is named as a head and not as its tip.
SceneObject* FindHeadBone(SceneObject& root);

}  // namespace Velmora
