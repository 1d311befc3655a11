#pragma once

#include "engine/scene/Scene.h"

namespace Velmora::App {

/// Metres from the overview camera to the performers.
inline constexpr float OverviewDistance = 4.4f;
/// What is on this layer stays in sight while the surroundings change.
inline constexpr std::string_view KeepLayer = "FadeKeep";

/// The main camera, with its two poses and the stage director that moves it between them.
void BuildStageCamera(Scene& scene, SceneObject* focusTarget = nullptr);

}  // namespace Velmora::App
