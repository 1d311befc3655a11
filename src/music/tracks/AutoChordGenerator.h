#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

/// Guesses a plain progression in C major from a melody, for songs that come without chords.
namespace Velmora::Audio::AutoChordGenerator {

struct Note {
    double time = 0;      ///< seconds
    double duration = 0;  ///< seconds
    int midi = 0;         ///< negative: ignored
};

struct Segment {
    double time = 0;      ///< seconds
    double duration = 0;  ///< seconds
    std::string chord;
};

/// Ordered by time. The work depends on the number of notes, not on how far they reach.
std::vector<Segment> Generate(const std::vector<Note>& melody, double windowSeconds);

/// The chord for a window in which each pitch class sounds for `weights` seconds. `previous` may
/// be empty and `firstPitchClass` -1.
std::string_view Pick(const std::array<double, 12>& weights, double total,
                      std::string_view previous, int firstPitchClass);
/// Leaves out a segment that is too short to hear.
void Append(std::vector<Segment>& segments, std::string_view chord, double from, double to);
/// Moves each segment's start onto a note, and ends it soon after its last one.
void FitToMelody(std::vector<Segment>& segments, const std::vector<Note>& melody);

}  // namespace Velmora::Audio::AutoChordGenerator
