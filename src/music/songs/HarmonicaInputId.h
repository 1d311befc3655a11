#pragma once

#include <string>
#include <string_view>

#include "music/songs/Pitch.h"

/// "octave:hole:direction", the text that travels with every note. A part that is missing, empty,
/// not all digits or too large reads as -1.
namespace Velmora::Instruments::Harmonica::HarmonicaInputId {

inline constexpr char Sep = ':';
inline constexpr int HolesPerOctave = 4;

std::string Make(Octave octave, int holeIndex, BreathDirection direction);
int OctaveOf(std::string_view inputId);
int HoleOf(std::string_view inputId);
int DirectionOf(std::string_view inputId);
/// The lane and colour index, 0 to 11 for an id that `Make` gave, or -1.
int ColumnOf(std::string_view inputId);

}  // namespace Velmora::Instruments::Harmonica::HarmonicaInputId

namespace Velmora {
namespace HarmonicaInputId = Instruments::Harmonica::HarmonicaInputId;
}
