#pragma once

#include "engine/scene/Scene.h"
#include "game/tutorial/TutorialDirector.h"

namespace Velmora::App {

/// The '?' button, and its menu and lessons on the director's panel.
void BuildHelp(Scene& scene, Tutorial::TutorialDirector& director);

}  // namespace Velmora::App
