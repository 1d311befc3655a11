#pragma once

#include <string_view>

#include "engine/base/Signal.h"

/// The player's choice of how blow notes look: solid, or hollow. Draw notes take the other look.
namespace Velmora::Score::ChartNoteStyle {

inline constexpr std::string_view PreferenceKey = "Tolvane.Chart.HollowBlow";

bool HollowBlow();
/// Switches to the other style, saves it and raises `Changed`.
void Toggle();

Signal<>& Changed();
void ResetListeners();

}  // namespace Velmora::Score::ChartNoteStyle
