#pragma once

#include "engine/scene/Scene.h"

namespace Velmora::App {

/// The audio manager, and a listener on the main camera, which must be there already.
void BuildStageSound(Scene& scene);

}  // namespace Velmora::App
