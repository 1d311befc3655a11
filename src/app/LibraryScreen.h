#pragma once

#include "engine/scene/Scene.h"

namespace Velmora::App {

/// The song button, its list, and the dialogs for the player's own songs.
void BuildLibraryScreen(Scene& scene);

}  // namespace Velmora::App
