#pragma once

#include <span>
#include <vector>

/// The transcriber's first half: from frames of pitch to notes, cleaned of what a voice adds.
namespace Velmora::Songs::Voice::HumTranscriber {

inline constexpr float HopSeconds = 0.02f;

/// What one frame of the recording holds. Breath and consonants are neither silent nor voiced.
struct HeardFrame {
    bool silent = false;
    bool voiced = false;
    float pitch = 0;  ///< a fractional MIDI number, when voiced
    float level = 0;  ///< root mean square of the frame's middle hop
};

/// One note, in seconds from the start of the recording.
struct Seg {
    float start = 0;
    float end = 0;
    int midi = 0;
    bool restBefore = false;

    float Duration() const { return end - start; }
};
using Segments = std::vector<Seg>;

Segments TrackNotes(std::span<const HeardFrame> frames);
/// Syllables repeated on one pitch become notes of their own.
Segments SplitOnEnergyDips(const Segments& segments, std::span<const HeardFrame> frames);
/// A short slide up into a phrase, or down out of it, joins the note that it belongs to.
Segments MergeScoops(Segments segments);
/// Joins neighbours of one pitch, unless a real rest parts them.
Segments MergeSamePitch(const Segments& segments);

}  // namespace Velmora::Songs::Voice::HumTranscriber
