#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Velmora::Instruments::Harmonica {

enum class Octave { Low, Mid, High };
enum class BreathDirection { Blow, Draw };
enum class VelocitySource { Off, VerticalPosition, TouchRadius };

/// An ordinal of its own, not a MIDI number. Its name is part of its audio event's name.
// clang-format off
enum class Pitch {
    C4, Cs4, D4, Ds4, E4, F4, Fs4, G4, Gs4, A4, As4, B4,
    C5, Cs5, D5, Ds5, E5, F5, Fs5, G5, Gs5, A5, As5, B5,
    C6, Cs6, D6, Ds6, E6, F6, Fs6, G6, Gs6, A6, As6, B6,
    C7, Cs7, G3, E7,
};
// clang-format on
inline constexpr int PitchCount = 40;

int MidiOf(Pitch pitch);
/// "C4", "Cs5".
std::string NameOf(Pitch pitch);
std::optional<Pitch> PitchFromMidi(int midi);

/// A note name is a capital letter, an optional sharp ('s' or '#') and an octave digit; "C4" is 60.
/// Nothing for any other text.
std::optional<int> MidiFromNoteName(std::string_view name);
/// For octaves 0 to 9, with sharps written 's'.
std::string NoteNameFromMidi(int midi);

}  // namespace Velmora::Instruments::Harmonica

// The instrument's vocabulary is spoken all over the game.
namespace Velmora {
using Instruments::Harmonica::BreathDirection;
using Instruments::Harmonica::MidiFromNoteName;
using Instruments::Harmonica::NoteNameFromMidi;
using Instruments::Harmonica::Octave;
using Instruments::Harmonica::Pitch;
}  // namespace Velmora
