#pragma once

#include "engine/scene/Scene.h"

namespace Velmora::App {

/// The two buttons at the sides of the overview that change the surroundings.
void BuildEnvironmentArrows(Scene& scene);

}  // namespace Velmora::App
