#pragma once

#include "game/screens/VoiceChartRecorder.h"

namespace Velmora::App {

inline constexpr Vec2 HumRecorderSize{800, 236};

/// The recorder of the naming dialog. `at` is where its centre lies from the panel's top.
Songs::Voice::VoiceChartRecorder& BuildHumRecorder(SceneObject& panel, Vec2 at);

}  // namespace Velmora::App
