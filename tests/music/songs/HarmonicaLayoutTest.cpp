/*
 * Checks how harmonica pitches, holes and input ids are converted into one another, and what odd
 * or broken input gives.
 */
#include <gtest/gtest.h>

#include "music/songs/HarmonicaLayoutSO.h"

namespace Velmora::Instruments::Harmonica {
namespace {

using enum BreathDirection;

TEST(Pitch, NamesAndMidiNumbersAgree) {
    for (int i = 0; i < PitchCount; ++i) {
        EXPECT_EQ(PitchFromMidi(MidiFromNoteName(NameOf(Pitch(i))).value()), Pitch(i));
    }
    EXPECT_EQ(NameOf(Pitch::Cs7), "Cs7");
    EXPECT_EQ(NameOf(Pitch::E7), "E7");
    EXPECT_EQ(MidiFromNoteName("C4"), 60);
    // Sharps are read in both spellings, "F#" and the "Fs" that NameOf writes. F#2 is 12 * (2 + 1)
    // + 6 = 42.
    EXPECT_EQ(MidiFromNoteName("F#2"), 42);
    for (const char* name : {"", "C", "H3", "Cs", "Cb4", "C44"})
        EXPECT_FALSE(MidiFromNoteName(name));
}

TEST(HarmonicaLayout, ClampsWhatItIsAskedAndNamesTheEvent) {
    const auto layout = HarmonicaLayoutSO::Default();
    // Values out of range are pulled to the nearest end: octave 5 counts as the highest and hole
    // -2 as the first.
    EXPECT_EQ(layout.GetPitch(Octave(5), -2, Draw), Pitch::D6);
    EXPECT_EQ(layout.GetPitch(Octave::Mid, 9, BreathDirection(7)), Pitch::C6);
    EXPECT_EQ(layout.GetEventName(layout.GetPitch(Octave(-1), 0, Blow)), "Play_Harmonica_G3");
}

TEST(HarmonicaInputId, ReadsEachPartOnItsOwn) {
    using namespace HarmonicaInputId;
    EXPECT_EQ(Make(Octave::Mid, 3, Draw), "1:3:1");
    // A part that is missing or not a plain int reads as -1 without spoiling the others. The
    // column is octave * 4 + hole, so 1:3 gives 7. In the last case 536870911 * 4 + 4 is one more
    // than an int can hold, so the column is -1.
    const std::pair<const char*, std::array<int, 4>> cases[] = {
        // octave, hole, direction, column
        {"1:3:1", {1, 3, 1, 7}},
        {"", {-1, -1, -1, -1}},
        {"2", {2, -1, -1, -1}},
        {"2:1", {2, 1, -1, 9}},
        {"1::0", {1, -1, 0, -1}},
        {"1:2:", {1, 2, -1, 6}},
        {"1:2:0:5", {1, 2, -1, 6}},
        {"-1:0: 0", {-1, 0, -1, -1}},
        {"2147483648:0:99999999999999999999999", {-1, 0, -1, -1}},
        {"536870911:4:0", {536870911, 4, 0, -1}},
    };
    for (const auto& [id, parts] : cases) {
        EXPECT_EQ((std::array{OctaveOf(id), HoleOf(id), DirectionOf(id), ColumnOf(id)}), parts)
            << id;
    }
}

}  // namespace
}  // namespace Velmora::Instruments::Harmonica
