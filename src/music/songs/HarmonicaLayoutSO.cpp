/*
 * Maps holes and breaths to pitches and back. GetPitch reads the table of three rows by four
 * holes, and Find searches it through GetPitch, so both directions follow whatever the table
 * holds. A layout that is merely constructed has C4, the enum's zero, in every hole until it is
 * filled.
 */
#include "music/songs/HarmonicaLayoutSO.h"

#include "engine/base/Math.h"

namespace Velmora::Instruments::Harmonica {

HarmonicaLayoutSO HarmonicaLayoutSO::Default() {
    HarmonicaLayoutSO layout;
    layout.FillDefaultLayout();
    return layout;
}

void HarmonicaLayoutSO::FillDefaultLayout() {
    using enum Pitch;
    // Each row gives blow and draw by turns: the first low hole blows G3 and draws D4. The draw
    // note may be the lower one, as D6 is under E6, so pitches cannot be worked out from the
    // hole's position.
    octaves = {
        MakeRow("Low 5-1-3-5", G3, D4, C4, F4, E4, A4, G4, B4),
        MakeRow("Middle 1-3-5-8", C5, D5, E5, F5, G5, A5, C6, B5),
        MakeRow("High 3-5-8-10", E6, D6, G6, F6, C7, A6, E7, B6),
    };
}

HarmonicaLayoutSO::OctaveRow HarmonicaLayoutSO::MakeRow(std::string label, Pitch b1, Pitch d1,
                                                        Pitch b2, Pitch d2, Pitch b3, Pitch d3,
                                                        Pitch b4, Pitch d4) {
    return {std::move(label), {{{b1, d1}, {b2, d2}, {b3, d3}, {b4, d4}}}};
}

Pitch HarmonicaLayoutSO::GetPitch(Octave octave, int hole, BreathDirection direction) const {
    // Octave 5, hole 9 reads as the last hole of the top row, so a bad index yields a wrong note
    // but stays inside the arrays.
    const Hole& pitches =
        octaves[Clamp(int(octave), 0, OctaveCount - 1)].holes[Clamp(hole, 0, HolesPerOctave - 1)];
    return direction == BreathDirection::Draw ? pitches.draw : pitches.blow;
}

std::string HarmonicaLayoutSO::GetEventName(Pitch pitch) const {
    return eventPrefix + NameOf(pitch);
}

std::optional<HarmonicaLayoutSO::Fingering> HarmonicaLayoutSO::Find(Pitch pitch) const {
    for (int column = 0; column < OctaveCount * HolesPerOctave; ++column) {
        for (BreathDirection direction : {BreathDirection::Blow, BreathDirection::Draw}) {
            // Column 6 is octave 1, hole 2. A pitch that appears twice is found in the lower
            // column, and in one hole blow comes before draw.
            const Fingering at{Octave(column / HolesPerOctave), column % HolesPerOctave, direction};
            if (GetPitch(at.octave, at.hole, direction) == pitch) return at;
        }
    }
    return std::nullopt;
}

}  // namespace Velmora::Instruments::Harmonica
