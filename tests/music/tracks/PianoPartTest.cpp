/*
 * Checks the piano accompaniment: how written chords are spread into notes, how pitches are read
 * from event names, and how chords are guessed from a melody when none are written. `Expand` and
 * `Chords` turn the results into one line of text, so that a whole part can be compared at a
 * glance.
 */
#include "music/tracks/PianoPart.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "music/tracks/AutoChordGenerator.h"

using namespace Velmora;
using namespace Velmora::Audio;
using Pattern = Songs::ChordChart::AccompPattern;

namespace {

std::string Expand(const Songs::SongDefinition& song, AccompDensity density) {
    std::string text;
    for (const auto& note : PianoPart::ExpandNotes(song, density, {})) {
        text += fmt::format("{}/{}:{} ", note.chapter, note.beat, note.note);
    }
    return text;
}

std::string Chords(const std::vector<AutoChordGenerator::Note>& melody, double window = 2) {
    std::string text;
    for (const auto& s : AutoChordGenerator::Generate(melody, window)) {
        text += fmt::format("{} {:.2f}-{:.2f};", s.chord, s.time, s.time + s.duration);
    }
    return text;
}

TEST(PianoPart, ExpandsChordsByDensityAndPrefersAWrittenPartWhenFull) {
    Songs::SongDefinition song;
    // The events are out of order on purpose, and the result must be sorted. "Bb" is not a known
    // chord and stays silent, but it still ends the C before it.
    song.chordChart.emplace().events = {{1, 0, "G"},
                                        {0, 0, "C"},
                                        {0, 3, "C", Pattern::Block},
                                        {0, 4, "Bb"},
                                        {0, 5, "G", Pattern::Block}};
    // Sparse strikes two notes where the chord changes. The C at beat 3 repeats the one before and
    // adds nothing, while the G is struck again in the new chapter.
    const std::string sparse = "0/0:C2 0/0:G3 0/5:G2 0/5:B3 1/0:G2 1/0:B3 ";
    EXPECT_EQ(Expand(song, AccompDensity::Sparse), sparse);
    EXPECT_EQ(Expand(song, AccompDensity::Full),
              "0/0:C2 0/0.5:G2 0/1:E3 0/1.5:G3 0/2:C2 0/2.5:G2 0/3:C2 0/3:G2 0/3:E3 0/3:G3 "
              "0/5:G2 0/5:D3 0/5:G3 0/5:B3 1/0:G2 1/0.5:D3 1/1:G3 1/1.5:B3 ");

    // The written part replaces the chords altogether, and only when full. Its entry without a
    // note name is left out.
    song.pianoChart.emplace().notes = {{0, 1, "F4"}, {0, 2, ""}};
    EXPECT_EQ(Expand(song, AccompDensity::Sparse), sparse);
    EXPECT_EQ(Expand(song, AccompDensity::Full), "0/1:F4 ");
}

TEST(PianoPart, ReadsThePitchFromAnEventName) {
    // The pitch is what follows the last underscore, in either case. C10 gives 132, so the result
    // is not held to MIDI's upper limit of 127.
    const std::pair<const char*, int> cases[] = {{"Play_Piano_Fs2", 42},
                                                 {"Play_Harmonica_C4", 60},
                                                 {"x_fS2", 42},
                                                 {"x_C10", 132},
                                                 {"x_C4x", -1},
                                                 {"x_H3", -1},
                                                 {"x_C", -1},
                                                 {"x_", -1},
                                                 {"C4", -1}};
    for (const auto& [name, midi] : cases) EXPECT_EQ(PianoPart::MidiOf(name), midi) << name;
}

TEST(PianoPart, StrikesAGuessedChordAgainWithItsInnerNotes) {
    const std::vector<Recording::PerformanceNote> melody{{1, "x_C5", "", 3}, {4, "x_C5", "", 2.2}};
    std::string text;
    for (const auto& strike : PianoPart::Improvise(Songs::SongDefinition(), melody, {})) {
        text += fmt::format("{}:{} ", strike.time, strike.note);
    }
    // One C covers both notes. It is struck at 1 with its outer notes and again at 3.5 with G2 and
    // E3. A melody of a single note gets no accompaniment.
    EXPECT_EQ(text, "1:C2 1:G3 3.5:G2 3.5:E3 ");
    EXPECT_TRUE(PianoPart::Improvise(Songs::SongDefinition(), {melody[0]}, {}).empty());
}

TEST(AutoChordGenerator, FollowsTheMelody) {
    EXPECT_EQ(Chords({{0, 1, 60}}), "C 0.00-1.00;");
    EXPECT_EQ(Chords({{0, 0.05, 60}, {2.5, 0.1, 64}}), "") << "too little sound";
    EXPECT_EQ(Chords({{0, 4, -1}}), "");
    // The window edge is at 2.00 but the D begins at 1.80, so G starts there while C keeps its
    // end, and the two overlap.
    EXPECT_EQ(Chords({{0, 1.7, 60}, {1.8, 2.2, 62}}, 0.3), "C 0.00-2.00;G 1.80-4.00;")
        << "a change moves back to its note";
    // A chord rings on for half a second into a rest, from 0.50 to 1.00, and the last one ends
    // with its note.
    EXPECT_EQ(Chords({{0, 0.5, 65}, {7, 1, 69}}), "F 0.00-1.00;Am 7.00-8.00;") << "a rest";
    EXPECT_EQ(Chords({{0, 2, 65}, {2, 1, 72}, {3, 1, 69}}), "F 0.00-4.00;") << "hysteresis";
    EXPECT_EQ(AutoChordGenerator::Pick({}, 0, "", -1), "C") << "a tie";
}

TEST(AutoChordGenerator, CopesWithNotesAgesApartOrAgesLong) {
    // Walking through this gap in windows of 2 seconds would take half a trillion steps, so the
    // test finishes only if empty stretches are skipped.
    EXPECT_EQ(Chords({{0, 1, 60}, {1e12, 1, 67}}),
              "C 0.00-1.50;G 1000000000000.00-1000000000001.00;");
    // The same holds for a very long note: C sounds alone, gives way to F while F and A join it,
    // and returns at 104.
    EXPECT_EQ(Chords({{0, 1e12, 60}, {100, 4, 65}, {100, 4, 69}}),
              "C 0.00-100.00;F 100.00-104.00;C 104.00-1000000000000.00;");
    // Only the start is compared: infinite, NaN or huge values must neither hang the search nor
    // disturb the chord before them.
    EXPECT_THAT(Chords({{0, 1, 60}, {1e300, 1e300, 67}, {2, INFINITY, 62}, {NAN, 1, 62}}),
                testing::StartsWith("C 0.00-1.50;"));
}

}  // namespace
