#pragma once

#include "music/voice/HumSegments.h"
#include "music/voice/HumTranscription.h"

/// Lays a melody that was sung in free time on a grid of half beats.
namespace Velmora::Songs::Voice::HumTranscriber {

/// The commonest time from one note's start to the next, in seconds.
float EstimateUnit(const Segments& segments);

/// Gives `result` its notes and tempo. There must be at least one segment.
void PlaceOnBeats(const Segments& segments, HumTranscription& result);

}  // namespace Velmora::Songs::Voice::HumTranscriber
