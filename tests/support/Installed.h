#pragma once

#include "engine/platform/Files.h"

namespace Velmora::Testing {

/// Plays the game at `program`, installed with its assets in `assets`, on a desktop and with a
/// data folder of its own, and follows every file that it names. Expects it to draw, to quit with
/// 0 once its window is closed, to read its sound banks from `assets`, and never to name a file of
/// the source tree or of this build.
void ExpectInstalledGamePlays(const Path& program, const Path& assets);

}  // namespace Velmora::Testing
