/*
 * Tests the steps from pitch frames to a chart one at a time, on frames and segments written by
 * hand. Frames become notes, are split at dips in loudness and joined again where the voice slid;
 * equal neighbours merge, pitches move onto holes, and starts are laid on a beat grid that also
 * yields the tempo. A frame lasts 0.02 s.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include "engine/base/Math.h"
#include "music/voice/HumKey.h"
#include "music/voice/HumRhythm.h"

using namespace Velmora;
using namespace Velmora::Songs::Voice;
using namespace Velmora::Songs::Voice::HumTranscriber;

namespace {

constexpr HeardFrame Silence{.silent = true};
// Unvoiced and faint, yet not marked silent, so it takes far more of these frames than of Silence
// to make a rest.
constexpr HeardFrame Breath{.level = 0.1f};
constexpr HeardFrame Sung(float pitch, float level = 1) {
    return {.voiced = true, .pitch = pitch, .level = level};
}

/// Each frame, that many times.
using Stretches = std::vector<std::pair<int, HeardFrame>>;

/// Such as "60:0-10 |62:12-20": pitch, first and end frame, and a bar for a rest.
std::string Describe(const Segments& segments) {
    std::string text;
    for (const Seg& s : segments) {
        // Rounding to whole frames keeps float error in the seconds out of the text.
        text +=
            fmt::format("{}{}{}:{}-{}", text.empty() ? "" : " ", s.restBefore ? "|" : "", s.midi,
                        RoundToInt(s.start / HopSeconds), RoundToInt(s.end / HopSeconds));
    }
    return text;
}

// Most cases come in pairs on either side of a limit. A note needs 6 frames. A rest needs 18
// frames of breath or 2 of silence. A slip to another pitch is ignored for 2 frames, but an octave
// jump, a common tracking error, for 7. Loud unvoiced frames, as in a consonant, do not end a
// note.
TEST(HumSteps, FramesBecomeNotes) {
    const HeardFrame c = Sung(60), e = Sung(64), highC = Sung(72);
    // A dip splits a held note at its quietest frame, here 13, if it is deep enough, the voice
    // comes back loud enough and enough of the note lies before it. A short slide joins the note
    // it leads into, or trails from before a rest, when it is within a few semitones: 58 joins 60,
    // but 60 does not join 64.
    const std::pair<Stretches, const char*> cases[] = {
        {{{5, c}}, ""},
        {{{6, c}}, "60:0-6"},
        {{{9, c}, {9, Sung(60.6f)}, {1, c}}, "60:0-19"},
        // Rests
        {{{9, c}, {17, Breath}, {9, e}}, "60:0-9 64:26-35"},
        {{{9, c}, {18, Breath}, {9, e}}, "60:0-9 |64:27-36"},
        {{{9, c}, {1, Silence}, {9, e}}, "60:0-9 64:10-19"},
        {{{9, c}, {2, Silence}, {9, e}}, "60:0-9 |64:11-20"},
        // Slips of the voice and of the tracker
        {{{9, c}, {2, e}, {9, c}}, "60:0-20"},
        {{{9, c}, {3, e}, {9, c}}, "60:0-9 60:12-21"},
        {{{9, c}, {7, highC}, {9, c}}, "60:0-25"},
        {{{9, c}, {8, highC}, {9, c}}, "60:0-9 72:9-17 60:17-26"},
        {{{9, c}, {8, {.level = 1}}, {9, c}}, "60:0-26"},
        {{{9, c}, {9, Breath}, {9, c}}, "60:0-9 60:18-27"},
        // Syllables
        {{{12, c}, {1, Sung(60, 0.2f)}, {1, Breath}, {12, c}}, "60:0-13 |60:13-26"},
        {{{12, c}, {1, Sung(60, 0.3f)}, {12, c}}, "60:0-25"},
        {{{12, c}, {1, Breath}, {12, Sung(60, 0.45f)}}, "60:0-25"},
        {{{12, c}, {1, Sung(61, 0.1f)}, {12, c}}, "60:0-25"},
        {{{9, c}, {1, Breath}, {12, c}}, "60:0-22"},
        // Scoops and tails
        {{{8, Sung(58)}, {20, c}}, "60:0-28"},
        {{{14, Sung(58)}, {20, c}}, "58:0-14 60:14-34"},
        {{{8, c}, {20, e}}, "60:0-8 64:8-28"},
        {{{20, c}, {8, Sung(57)}, {4, Silence}, {9, e}}, "60:0-28 |64:32-41"},
        {{{20, c}, {8, Sung(58)}, {20, c}}, "60:0-20 58:20-28 60:28-48"},
    };
    for (const auto& [stretches, notes] : cases) {
        std::vector<HeardFrame> frames;
        for (const auto& [count, frame] : stretches) frames.insert(frames.end(), count, frame);
        EXPECT_EQ(Describe(MergeScoops(SplitOnEnergyDips(TrackNotes(frames), frames))), notes);
    }
}

TEST(HumSteps, OnlyARealRestKeepsEqualNotesApart) {
    // Without a rest even a gap of 0.2 s is closed. A marked rest is overruled when the gap is
    // tiny and the second note short: 0.04 s before a note of 0.26 s merges, but not before one of
    // 0.96 s, nor does a gap of 0.1 s.
    EXPECT_EQ(Describe(MergeSamePitch({{0, 1, 60}, {1.2f, 2, 60}})), "60:0-100");
    EXPECT_EQ(Describe(MergeSamePitch({{0, 1, 60}, {1.04f, 1.3f, 60, true}})), "60:0-65");
    EXPECT_EQ(Describe(MergeSamePitch({{0, 1, 60}, {1.04f, 2, 60, true}})), "60:0-50 |60:52-100");
    EXPECT_EQ(Describe(MergeSamePitch({{0, 1, 60}, {1.1f, 1.3f, 60, true}})), "60:0-50 |60:55-65");
}

TEST(HumSteps, EveryPitchEndsOnAHole) {
    for (int midi = -20; midi < 140; ++midi) {
        EXPECT_TRUE(TryHole(FoldIntoRange(SnapToCMajor(midi)))) << midi;
    }
    // 66 is no note of C major and drops to 65. The others move by an octave: 57 and 59 have no
    // hole of their own, though the lower 55 has.
    for (const auto& [sung, played] : {std::pair{66, 65}, {57, 69}, {59, 71}, {98, 86}, {43, 55}}) {
        EXPECT_EQ(FoldIntoRange(SnapToCMajor(sung)), played);
    }
}

TEST(HumSteps, TheGridFollowsASingerWhoSlowsDown) {
    Segments segments;
    float start = 0, beat = 0.5f;
    for (int i = 0; i < 24; ++i, start += beat) {
        // The last note starts at 12.49 s. A rigid grid of 0.5 s would put it on beat 25, not 23.
        if (i >= 12) beat += 0.015f;
        segments.push_back({start, start + 0.45f, 72});
    }
    HumTranscription result;
    PlaceOnBeats(segments, result);
    EXPECT_EQ(result.notes.back().beat, 23);
    EXPECT_EQ(result.bpm, 111);  // 24 beats in 12.94 s, though it began at 120
}

TEST(HumSteps, TheTempoIsRefittedOnlyToALongEnoughAndLikelyLength) {
    // Two short notes: 120 bpm at first, and 1.5 beats in all once they are on the grid.
    const std::pair<Seg, float> cases[] = {{{0.45f, 0.5f, 74}, 120}, {{0.46f, 0.51f, 74}, 176}};
    // 1.5 beats in 0.51 s make 176 bpm. In 0.5 s they would make 180, which is not taken, so the
    // first estimate stays.
    for (const auto& [second, bpm] : cases) {
        HumTranscription result;
        PlaceOnBeats({{0, 0.05f, 72}, second}, result);
        EXPECT_EQ(result.totalBeats, 1.5f);
        EXPECT_EQ(result.bpm, bpm) << second.end;
    }
}

}  // namespace
