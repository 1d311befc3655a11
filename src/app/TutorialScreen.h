#pragma once

#include "engine/scene/Scene.h"

namespace Velmora::App {

/// The tutorial and the help. Comes after the screens whose controls it lights.
void BuildTutorial(Scene& scene);

}  // namespace Velmora::App
