#pragma once

#include "engine/scene/Scene.h"

namespace Velmora::App {

/// Everything but the surroundings: services, camera, performers and screens. Nothing wakes until
/// all of it is built, and components hear events in the order they are built in.
void BuildStageScene(Scene& scene);

}  // namespace Velmora::App
