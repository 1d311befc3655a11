#pragma once

namespace Velmora::Songs::Voice::HumChartFeature {

/// Whether a song can be made by humming it; the build option TOLVANE_HUM_CHART. Its definition is
/// alone in its source file, so a program that defines it itself links with its own value.
extern const bool Enabled;

}  // namespace Velmora::Songs::Voice::HumChartFeature
