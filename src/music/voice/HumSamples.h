#pragma once

#include <span>
#include <string>
#include <vector>

// Mono samples on their way from the microphone to the transcriber.
namespace Velmora::Songs::Voice {

/// A copy in which every sample that is not finite is silence.
std::vector<float> WithoutGlitches(std::span<const float> samples);

/// By linear interpolation, without filtering.
std::vector<float> Resample(std::vector<float> source, int fromRate, int toRate);

/// The bytes of a 16-bit WAV file.
std::string EncodeWav(std::span<const float> samples, int rate);

}  // namespace Velmora::Songs::Voice
