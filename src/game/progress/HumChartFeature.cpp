/*
 * Gives the humming switch its value from a build macro.
 */
#include "game/progress/HumChartFeature.h"

const bool Velmora::Songs::Voice::HumChartFeature::Enabled = TOLVANE_HUM_CHART;
