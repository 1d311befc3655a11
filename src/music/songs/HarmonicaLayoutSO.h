#pragma once

#include <array>
#include <optional>
#include <string>

#include "music/songs/HarmonicaInputId.h"
#include "music/songs/Pitch.h"

namespace Velmora::Instruments::Harmonica {

/// Which pitch each hole sounds, and how its notes end.
class HarmonicaLayoutSO {
public:
    static constexpr int OctaveCount = 3;
    static constexpr int HolesPerOctave = HarmonicaInputId::HolesPerOctave;
    static constexpr int HoleCount = OctaveCount * HolesPerOctave;

    struct Hole {
        Pitch blow{};
        Pitch draw{};
        bool operator==(const Hole&) const = default;
    };
    struct OctaveRow {
        std::string label;
        std::array<Hole, HolesPerOctave> holes{};
        bool operator==(const OctaveRow&) const = default;
    };
    struct Fingering {
        Octave octave;
        int hole;
        BreathDirection direction;
    };

    std::array<OctaveRow, OctaveCount> octaves{};
    std::string eventPrefix = "Play_Harmonica_";
    int releaseFadeMs = 300;  ///< when a held note is released
    int switchFadeMs = 80;    ///< for a change of breath; nothing reads it
    int capFadeMs = 600;      ///< when a note reaches `maxNoteSeconds`
    float maxNoteSeconds = 10;

    /// A layout filled with the default table.
    static HarmonicaLayoutSO Default();
    void FillDefaultLayout();
    static OctaveRow MakeRow(std::string label, Pitch b1, Pitch d1, Pitch b2, Pitch d2, Pitch b3,
                             Pitch d3, Pitch b4, Pitch d4);

    /// The octave and the hole are clamped.
    Pitch GetPitch(Octave octave, int hole, BreathDirection direction) const;
    std::string GetEventName(Pitch pitch) const;
    /// The leftmost way to play `pitch`, if there is one.
    std::optional<Fingering> Find(Pitch pitch) const;
};

}  // namespace Velmora::Instruments::Harmonica

namespace Velmora {
using Instruments::Harmonica::HarmonicaLayoutSO;
}
