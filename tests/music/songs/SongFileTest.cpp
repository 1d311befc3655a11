/*
 * Checks how the bars of a song file become melody, chord and piano charts, and which message a
 * faulty bar gives. `Waltz` wraps the bars under test in a one-chapter song with three beats to
 * the bar.
 */
#include "music/songs/SongFile.h"

#include <gmock/gmock.h>

namespace Velmora::Songs {
namespace {

using testing::ElementsAre;
using enum BreathDirection;

SongDefinition Waltz(const std::string& bars) {
    return SongFile::ParseSong(R"({"id": "a", "displayName": "A", "bpm": 75, "beatsPerBar": 3,
        "chapters": [{"bars": [)" + bars +
                                   "]}]}",
                               HarmonicaLayoutSO::Default());
}

TEST(SongFile, TurnsBarsIntoCharts) {
    const SongDefinition song = Waltz(R"(
        {"melody": "G4"},
        {"melody": "G4 -,D5 -", "chords": "C - [G]", "piano": "C2+F#3 . -,G2"},
        {"melody": "-,. - C7", "bpm": 60})");

    using Note = Score::ChartNote;
    // The first bar is a pickup of one beat, so the second starts at beat 1. A dash holds the note
    // and a comma halves the beat: D5 runs from 2.5 to 4.5. The first G4 lasts 0.875 instead of 1,
    // as the same note follows at once.
    EXPECT_THAT(song.chart->notes, ElementsAre(Note{0, 0, 0.875f, Octave::Low, 3, Blow},
                                               Note{0, 1, 1.5f, Octave::Low, 3, Blow},
                                               Note{0, 2.5f, 2, Octave::Mid, 0, Draw},
                                               Note{0, 6, 1, Octave::High, 2, Blow}));
    using Chord = ChordChart::ChordEvent;
    // Brackets make a chord a block, and the dash between the two only holds the C.
    EXPECT_THAT(song.chordChart->events,
                ElementsAre(Chord{0, 1, "C"}, Chord{0, 3, "G", ChordChart::AccompPattern::Block}));
    using Key = PianoChart::PianoNote;
    EXPECT_THAT(song.pianoChart->notes,
                ElementsAre(Key{0, 1, "C2"}, Key{0, 1, "Fs3"}, Key{0, 3.5f, "G2"}));
    EXPECT_EQ(song.BpmAt(0, 3.9f), 75);
    // The third bar starts at beat 1 + 3 = 4, and its tempo holds from there.
    EXPECT_EQ(song.BpmAt(0, 4), 60);
    EXPECT_EQ(song.segments.at(0).bars, 4);
}

TEST(SongFile, SaysWhatIsWrong) {
    // A short first bar passes as a pickup, so in the second case the complaint is about bar 2.
    const std::pair<const char*, const char*> mistakes[] = {
        {R"({"melody": "C5 C5 C5 C5"})", "chapter 1: bar 1 has the wrong number of beats"},
        {R"({"melody": "C5"}, {"melody": "C5 -"}, {"melody": "C5"})", "bar 2"},
        {R"({"melody": "C5 - -", "chords": "C -"})", "bar 1"},
        {R"({"melody": "Fs5"})", "no hole sounds Fs5"},
        {R"({"melody": "A3"})", "\"A3\" is not a harmonica note"},
        {R"({"melody": "C5", "piano": "C2+H2"})", "\"H2\" is not a piano note"},
        {R"({"melody": "C5", "piano": "D8"})", "\"D8\" is not a piano note"},
    };
    for (const auto& [bars, message] : mistakes) {
        const std::string text = bars;
        EXPECT_THAT([&] { Waltz(text); },
                    testing::ThrowsMessage<std::exception>(testing::HasSubstr(message)));
    }
}

}  // namespace
}  // namespace Velmora::Songs
