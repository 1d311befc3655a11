#pragma once

#include <span>

#include "music/voice/HumTranscription.h"

namespace Velmora::Songs::Voice::HumTranscriber {

inline constexpr int SampleRate = 16000;

/// Turns a hummed melody, mono at `SampleRate`, into a chart in C major; an empty one when it hears
/// none. Samples that are not finite count as silence. Safe from any thread.
HumTranscription Transcribe(std::span<const float> samples);

}  // namespace Velmora::Songs::Voice::HumTranscriber
