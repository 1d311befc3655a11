#pragma once

#include "engine/scene/Scene.h"

namespace Velmora::App {

/// The harmonica of the close-up. The stage director, which shows it, must be there already.
void BuildInstrumentScreen(Scene& scene);

}  // namespace Velmora::App
