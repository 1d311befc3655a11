/*
 * Checks the bundled songs as data, without running the game: their number and order, the variety
 * they offer, whether a single finger can play them, and whether chords suit the melody. The tests
 * walk the library song by song and chapter by chapter, turning beats into seconds with each
 * song's own tempo methods. SCOPED_TRACE or a message names the song, so a failure points to the
 * chart that needs changing.
 */
#include "game/services/SongAssets.h"

#include <gtest/gtest.h>

#include <set>

#include "music/tracks/PianoPart.h"

namespace Velmora::Songs {
namespace {

// Goes by way of the default layout, which turns octave, hole and dir into a pitch.
int MidiOf(const Score::ChartNote& note) {
    return Instruments::Harmonica::MidiOf(
        HarmonicaLayoutSO::Default().GetPitch(note.octave, note.hole, note.dir));
}

TEST(SongAssets, TheLayoutIsTheDefaultOne) {
    EXPECT_EQ(SongAssets::Layout()->octaves, HarmonicaLayoutSO::Default().octaves);
}

TEST(SongAssets, TheTutorialsSongComesFirstAndHasOneChapter) {
    const auto library = SongAssets::Library();
    ASSERT_EQ(library->All().size(), 5u);
    EXPECT_EQ(library->At(0)->displayName, "Happy Birthday");
    EXPECT_EQ(library->At(0)->SegmentCount(), 1);
}

TEST(SongAssets, BetweenThemTheSongsShowOffEveryKindOfPassage) {
    const auto library = SongAssets::Library();
    const SongDefinition& first = *library->At(0);
    // Gathered over the whole library: no one song has to show every feature.
    int pianoParts = 0;
    std::set<ChordChart::AccompPattern> patterns;
    bool runOn = false, slowerTake = false, tempoChange = false;
    for (const SongDefinition* song : library->All()) {
        SCOPED_TRACE(song->id);
        // Compared by address. The first song is exempt because it has a single chapter.
        if (song != &first) {
            EXPECT_GE(song->SegmentCount(), 2);
            EXPECT_LE(song->SegmentCount(), 4);
        }
        // Adds one for a song whose piano chart has notes; an empty chart counts as none.
        pianoParts += song->pianoChart && !song->pianoChart->notes.empty();
        for (const auto& event : song->chordChart->events) patterns.insert(event.pattern);
        for (const auto& segment : song->segments) runOn |= segment.gapAfterSeconds < 0;
        // A change at beat 0 merely sets the opening tempo, so it does not count.
        for (const auto& change : song->tempoChanges) tempoChange |= change.beat > 0;
        for (int chapter = 0; chapter < song->SegmentCount(); ++chapter) {
            slowerTake |= song->BpmAt(chapter, 0) < song->bpm;
            EXPECT_LE(first.BpmAt(0, 0), song->BpmAt(chapter, 0)) << "the first is the slowest";
        }
    }
    EXPECT_GE(pianoParts, 2);
    EXPECT_EQ(patterns.size(), 2u);
    EXPECT_TRUE(runOn && slowerTake && tempoChange);
}

TEST(SongAssets, EveryChapterCanBePlayedWithOneFingerAndEndsWithinItsSpan) {
    const auto library = SongAssets::Library();
    for (const SongDefinition* song : library->All()) {
        for (int chapter = 0; chapter < song->SegmentCount(); ++chapter) {
            SCOPED_TRACE(song->id + " " + std::to_string(chapter));
            EXPECT_LE(song->BpmAt(chapter, 0), song->bpm);
            // With start at -1 the first note's lower bound is max(-0.76, -0.000001), so a note at
            // zero seconds passes.
            double start = -1, end = 0;
            for (const Score::ChartNote& note : song->chart->notes) {
                if (note.chapter != chapter) continue;
                const double at = song->ChapterBeatSeconds(chapter, note.beat);
                // A note must wait for the one before to end and start at least 0.24 seconds after
                // it did. The tiny allowance absorbs rounding. Notes of a chapter must also be
                // listed in time order, or this fails.
                EXPECT_GE(at, std::max(start + 0.24, end - 1e-6));
                start = at;
                end = song->ChapterBeatSeconds(chapter, note.beat + note.beats);
            }
            // Also catches a chapter without notes, whose end would still be 0.
            EXPECT_GT(end, 5);
            EXPECT_LT(song->IntroSeconds() + end + song->trailingSeconds,
                      song->SegmentSeconds()[chapter]);
        }
    }
}

TEST(SongAssets, ThePianoKnowsEveryChordAndTheChordsFitTheMelody) {
    const auto library = SongAssets::Library();
    for (const SongDefinition* song : library->All()) {
        float fitting = 0, total = 0;
        for (const Score::ChartNote& note : song->chart->notes) {
            std::set<int> chordTones;
            for (const auto& event : song->chordChart->events) {
                // Each event that gets past this replaces the tones of the last, so the chord left
                // at the end is the one sounding at the note. This relies on events being sorted
                // by beat.
                if (event.chapter != note.chapter || event.beat > note.beat) continue;
                const auto* voicing = Audio::PianoPart::VoicingOf(event.chord);
                ASSERT_TRUE(voicing) << song->id << " " << event.chord;
                chordTones.clear();
                for (std::string_view name : *voicing)
                    chordTones.insert(*MidiFromNoteName(name) % 12);
            }
            // Weighted by length: three fitting beats against one that clashes give 0.75, which
            // passes. A note before the first chord counts as not fitting.
            total += note.beats;
            // Modulo 12 drops the octave, so MIDI notes 60 and 72 both match a C in the chord.
            if (chordTones.contains(MidiOf(note) % 12)) fitting += note.beats;
        }
        EXPECT_GT(fitting / total, 0.7f) << song->id;
    }
}

}  // namespace
}  // namespace Velmora::Songs
