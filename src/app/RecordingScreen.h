#pragma once

#include "engine/scene/Scene.h"

namespace Velmora::App {

/// The recording bar, the buttons around it in the overview and the close-up, and their question.
void BuildRecordingScreen(Scene& scene);
/// The message bar that says when progress could not be saved, above the screens and below the
/// tutorial.
void BuildSaveNotice(Scene& scene);

}  // namespace Velmora::App
