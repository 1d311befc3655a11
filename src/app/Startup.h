#pragma once

#include "engine/host/Host.h"

namespace Velmora::App {

/// The whole game: the one description that the program, the tests and the pictures all run.
GameSetup Tolvane();

}  // namespace Velmora::App
