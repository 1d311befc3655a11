/*
 * Fixes one colour for each octave at compile time; `ColorFor` gives Low for any value that is
 * neither High nor Mid.
 */
#pragma once

#include "engine/base/Color.h"
#include "music/songs/Pitch.h"

namespace Velmora::Instruments::Harmonica::OctavePalette {

inline constexpr Color Low = Color::From({91, 168, 79});
inline constexpr Color Mid = Color::From({79, 168, 216});
inline constexpr Color High = Color::From({232, 127, 176});

constexpr Color ColorFor(Octave octave) {
    return octave == Octave::High ? High : octave == Octave::Mid ? Mid : Low;
}

}  // namespace Velmora::Instruments::Harmonica::OctavePalette
