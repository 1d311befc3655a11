/*
 * Converts between pitches, MIDI numbers and note names. MidiOf holds the one mapping;
 * PitchFromMidi searches through it and NameOf goes by way of it, so they cannot disagree.
 */
#include "music/songs/Pitch.h"

#include <array>

#include "engine/base/Math.h"

namespace Velmora::Instruments::Harmonica {

namespace {
constexpr std::array<std::string_view, 12> Letters{"C",  "Cs", "D",  "Ds", "E",  "F",
                                                   "Fs", "G",  "Gs", "A",  "As", "B"};
}

int MidiOf(Pitch pitch) {
    // The ordinals climb by semitones from C4 at 60 to Cs7 at 97. G3 and E7 come after them, out
    // of order, and need numbers of their own.
    return pitch == Pitch::G3 ? 55 : pitch == Pitch::E7 ? 100 : 60 + int(pitch);
}

std::string NameOf(Pitch pitch) {
    return NoteNameFromMidi(MidiOf(pitch));
}

std::optional<Pitch> PitchFromMidi(int midi) {
    for (int i = 0; i < PitchCount; ++i) {
        if (MidiOf(Pitch(i)) == midi) return Pitch(i);
    }
    return std::nullopt;
}

std::optional<int> MidiFromNoteName(std::string_view name) {
    const bool sharp = name.size() == 3 && (name[1] == 's' || name[1] == '#');
    if ((name.size() != 2 && !sharp) || name.back() < '0' || name.back() > '9') return std::nullopt;
    // One character matches only the natural notes, and the sharp then adds 1: "Cs5" is (5 + 1) *
    // 12 + 0 + 1 = 73.
    const auto letter = std::ranges::find(Letters, name.substr(0, 1));
    if (letter == Letters.end()) return std::nullopt;
    return (name.back() - '0' + 1) * 12 + int(letter - Letters.begin()) + sharp;
}

std::string NoteNameFromMidi(int midi) {
    // 12 to 131 is C0 to B9, the range in which the octave is a single digit; 5 is named "C0".
    midi = Clamp(midi, 12, 131);
    return std::string(Letters[midi % 12]) + char('0' + midi / 12 - 1);
}

}  // namespace Velmora::Instruments::Harmonica
