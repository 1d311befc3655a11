#pragma once

#include "engine/scene/Scene.h"

namespace Velmora::App {

/// The song's caption, the song-complete popup, the credits and the opening. It goes last, since
/// the credits hide every screen that is built before them.
void BuildPresentation(Scene& scene);

}  // namespace Velmora::App
