#pragma once

#include <span>
#include <string_view>
#include <vector>

/// Measures of a captured mix: interleaved stereo at the mixer's rate.
namespace Velmora::Testing {

using Stereo = std::span<const float>;

double SecondsOf(Stereo mix);
/// From one time to another, in seconds; as much of that as there is.
Stereo Between(Stereo mix, double from, double to);

float PeakOf(Stereo mix);
/// The mean level in dB below full scale; -200 for silence.
float LevelOf(Stereo mix);
/// The level, in the same dB, of just the tone of that MIDI note. Give it 0.25 s or more.
float LevelOfNote(Stereo mix, double midi);
/// The lowest clear tone from C2 up, as a MIDI number whose hundredths are cents.
double PitchOf(Stereo mix);
/// Seconds until it first reaches a tenth of its peak.
double OnsetOf(Stereo mix);
/// The largest jump from one sample to the next: a click is one far above the sound's own.
float LargestStepOf(Stereo mix);

/// Writes shots/NAME.wav beside the program.
void SaveRecording(std::string_view name, Stereo mix);

}  // namespace Velmora::Testing
