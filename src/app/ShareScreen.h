#pragma once

#include "engine/scene/Scene.h"

namespace Velmora::App {

/// The share card, and the popup, prompt and message bar around it.
void BuildShareScreen(Scene& scene);

}  // namespace Velmora::App
