#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "music/songs/SongDefinition.h"
#include "music/tracks/PerformanceNote.h"

namespace Velmora::Audio {

enum class AccompDensity {
    Full = 0,
    Sparse = 1,  ///< only the outer notes of each new chord
};

/// Which notes the piano plays, and when.
namespace PianoPart {

/// Note names, lowest first.
using Voicing = std::array<std::string_view, 4>;
/// Null for a chord that the piano does not know.
const Voicing* VoicingOf(std::string_view chord);

/// The MIDI number of the note that an audio event's name ends in, as in "Play_Piano_Fs2", or -1.
int MidiOf(std::string_view audioEvent);

/// The song has piano notes or chords of its own.
bool IsWritten(const Songs::SongDefinition& song);

struct Arpeggio {
    float stepBeats = 0.5f;    ///< from one note of an arpeggio to the next
    float lastChordBeats = 2;  ///< of a chapter's last chord, which no other ends
};

using NoteEv = Songs::PianoChart::PianoNote;
std::vector<NoteEv> ExpandNotes(const Songs::SongDefinition& song, AccompDensity density,
                                Arpeggio arpeggio);

struct Guesswork {
    float windowSeconds = 2;       ///< for a song without a usable bar length
    float restrikeSeconds = 2.5f;  ///< a chord that lasts longer is struck again
};

struct Strike {
    double time = 0;  ///< song seconds
    std::string_view note;
};
/// Chords guessed from a recorded melody, for a song that has none. Not sorted.
std::vector<Strike> Improvise(const Songs::SongDefinition& song,
                              const std::vector<Recording::PerformanceNote>& melody,
                              Guesswork guesswork);

}  // namespace PianoPart
}  // namespace Velmora::Audio
