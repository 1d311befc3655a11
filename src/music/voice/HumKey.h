#pragma once

#include "music/songs/HarmonicaLayoutSO.h"
#include "music/voice/HumSegments.h"

/// Fits a melody, sung in any key and range, to the notes that the harmonica has.
namespace Velmora::Songs::Voice::HumTranscriber {

/// The pitch class to subtract to reach C major. A minor key answers with its relative major.
int EstimateTonic(const Segments& segments);
/// A black key becomes the white key below it.
int SnapToCMajor(int midi);
/// In semitones: the whole octaves that put most of the melody in range, and near its middle.
int BestOctaveShift(const Segments& segments);
/// Moves a note of C major by octaves to one that has a hole.
int FoldIntoRange(int midi);

/// Where the default layout plays `midi`, if it does.
std::optional<HarmonicaLayoutSO::Fingering> TryHole(int midi);

}  // namespace Velmora::Songs::Voice::HumTranscriber
