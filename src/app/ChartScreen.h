#pragma once

#include "engine/scene/Scene.h"

namespace Velmora::App {

/// The lanes that the notes fall down. It has a canvas of its own, because the notes begin to fall
/// while the camera is still moving in and the instrument is hidden.
void BuildChartScreen(Scene& scene);

}  // namespace Velmora::App
