#pragma once

#include "engine/scene/Scene.h"

namespace Velmora::App {

/// The music clock, the recording session and the piano.
void BuildStudio(Scene& scene);

}  // namespace Velmora::App
