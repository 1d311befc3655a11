#pragma once

#include "engine/scene/Scene.h"

namespace Velmora::App {

/// The audio manager, the ambience, and a listener on the main camera. The stage director must be
/// there already.
void BuildStageSound(Scene& scene);

}  // namespace Velmora::App
