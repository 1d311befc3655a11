/*
 * Follows recorded notes and accompanying chords through playback, and checks when they sound,
 * stop, pause and resume. Ear replaces the audio service and turns posts and stops into a short
 * text that tests compare. Load supplies the recorded notes with the lengths of their chapters,
 * the session starts playback, and RunTo moves the clock. Tests on either side of a due time use
 * two close moments, such as 2.44 and 2.46, to fix it within a few hundredths of a second.
 */
#include "game/recording/ChordAccompanist.h"
#include "game/services/PerformanceMode.h"
#include "support/BareStudio.h"

using namespace Velmora;
using namespace Velmora::Core;
using namespace Velmora::Recording;
using namespace Velmora::Testing;
using testing::ElementsAre;

namespace {

/// Writes down what it is asked, as "+C2" for a post and "-C2/80" for a stop with its fade.
class Ear final : public Audio::IAudioService {
public:
    // Reading also empties the text, so a call returns what was heard since the one before.
    std::string Heard() { return std::exchange(_heard, {}); }

    uint32_t Post(std::string_view event) override {
        // Keeps what follows the last underscore, so "Play_Harmonica_C5" becomes "C5". A name
        // without an underscore is kept whole, because npos + 1 wraps to 0.
        _names.emplace_back(event.substr(event.rfind('_') + 1));
        _heard += "+" + _names.back() + " ";
        // The id is the count after adding, so ids start at 1 and 0 is not handed out.
        return uint32_t(_names.size());
    }
    uint32_t Post(std::string_view event, float velocity) override {
        _heard += fmt::format("{}", velocity);
        return Post(event);
    }
    void Stop(uint32_t id, int fade) override { _heard += fmt::format("-{}/{} ", Name(id), fade); }
    void Pause(uint32_t id) override { _heard += "pause:" + Name(id) + " "; }
    void Resume(uint32_t id) override { _heard += "resume:" + Name(id) + " "; }

private:
    // Names stay in the list after a stop, so a repeated stop would show up in the text. An id
    // that was not posted makes at() throw.
    const std::string& Name(uint32_t id) const { return _names.at(id - 1); }
    std::vector<std::string> _names;
    std::string _heard;
};

PerformanceNote Stored(double time, double duration, std::string name = "C5") {
    return {time, "Play_Harmonica_" + name, InputAt(4), duration, 1};
}

using Playback = BareStudio;

TEST_F(Playback, ANoteSoundsForItsLengthWithinLimits) {
    Ear ear;
    // A has no length but still sounds for a moment: it is on at 1.07 and off by 1.09. B asks for
    // 3 seconds and is cut to the limit of 2, so it stops at 3 with a longer fade. The velocity of
    // 0 is played as 1.
    TrackPlayer player({{1, "_A", "", 0, 0}, {1, "_B", "", 3, 0.5f}, {9, "_C", "", 1, 1}}, &ear, 2);
    const std::pair<double, const char*> steps[] = {{0.99, ""},        {1.07, "1+A 0.5+B "},
                                                    {1.09, "-A/120 "}, {2.99, ""},
                                                    {3, "-B/280 "},    {9, "1+C "}};
    for (const auto& [time, heard] : steps) {
        player.Tick(time);
        EXPECT_EQ(ear.Heard(), heard) << time;
    }
    player.PauseActive();
    player.ResumeActive();
    // Seeking back stops C and lets the notes at 1 sound again.
    player.SeekTo(1);
    player.Tick(1);
    EXPECT_EQ(ear.Heard(), "pause:C resume:C -C/120 1+A 0.5+B ");
}

TEST_F(Playback, PausesAfterTheLastRecordedChapterAndThenRunsOnToTheEnd) {
    Game::PerformanceMode::Init();
    EventLog<PerformanceNoteEvent> notes;
    Load({Stored(3, 1)}, {{0, 6}});
    session.PlayAll();
    // The note is stored at 3 but is announced about 0.05 seconds early.
    RunTo(2.94);
    EXPECT_TRUE(notes.empty());
    RunTo(2.96);
    EXPECT_EQ(notes.size(), 1u);
    EXPECT_FALSE(Game::PerformanceMode::IsIdle());

    RunTo(10);
    EXPECT_EQ(session.State(), RecordingState::Paused);
    EXPECT_EQ(clock.SongTime(), 6);
    session.ResumePlayback();
    // The unrecorded chapter keeps its 10.5 seconds, so the song ends at 6 + 10.5 = 16.5. It still
    // plays at 16 and is idle 0.6 seconds later.
    RunTo(16);
    EXPECT_EQ(session.State(), RecordingState::Playing);
    EXPECT_TRUE(Game::PerformanceMode::IsIdle());
    Wait(0.6);
    EXPECT_EQ(session.State(), RecordingState::Idle);
}

TEST_F(Playback, StartsWhereThePlayheadStoodInItsChapter) {
    // Playback shortens the first chapter from 8 seconds to 5.4.
    Load({Stored(3, 1), Stored(10.5, 1)}, {{0, 8}, {1, 6}});
    // A playhead at 7 lies beyond the shortened chapter and moves to its end at 5.4. One at 13
    // stands 5 seconds into the second chapter, which now begins at 5.4, so playback starts at
    // 10.4.
    for (const auto& [playhead, start] : {std::pair(2.0, 2.0), {7, 5.4}, {8, 5.4}, {13, 10.4}}) {
        session.SeekTo(playhead);
        session.PlayAll();
        EXPECT_NEAR(clock.SongTime(), start, 1e-6) << playhead;
        session.PlayAll();
        EXPECT_NEAR(clock.SongTime(), start, 1e-6) << playhead;
        session.StopPlayback();
    }
}

TEST_F(Playback, EveryNoteThatStartsStopsExactlyOnce) {
    Load({Stored(1, 2)}, {{0, 6}, {1, 6}});
    const std::function<void()> interruptions[] = {
        [&] { session.SeekTo(5); },
        [&] { session.PlayAll(); },
        [&] { session.StopPlayback(); },
        [&] { session.RewindToStart(); },
        [&] { Select(); },
    };
    for (const auto& interrupt : interruptions) {
        EventLog<PerformanceNoteEvent> notes;
        session.PlayAll();
        RunTo(1.5);
        interrupt();
        // The note lasts from 1 to 3 and is cut at 1.5. No step runs in between, so the
        // interruption itself must publish the stop.
        ASSERT_EQ(notes.size(), 2u);
        EXPECT_EQ(notes[1].Phase, NotePhase::Stop);
        Wait(2);
        session.StopPlayback();
        EXPECT_EQ(notes.size(), 2u);
    }
}

TEST_F(Playback, AClockThatSomeoneElseStoppedLeavesItResumable) {
    Load({Stored(1, 2)}, {{0, 6}});
    session.PlayAll();
    // A pause of the whole application leaves the session playing, whereas a clock stopped by
    // other code turns it to Paused, from which it can be resumed.
    world.SetApplicationPaused(true);
    Step();
    EXPECT_EQ(session.State(), RecordingState::Playing);
    world.SetApplicationPaused(false);

    clock.Pause();
    Step();
    EXPECT_EQ(session.State(), RecordingState::Paused);
    EXPECT_EQ(log.Count("Playback clock stopped"), 1);
}

class Accompanist : public BareStudio {
protected:
    Accompanist() {
        piano.output = &ear;
        song.chordChart.emplace().events = {{0, 0, "C"}, {0, 2, "G"}, {1, 0, "F"}};
    }
    // Members of this class are destroyed before those of its base, so ear goes while the world
    // still exists. Disabling the piano first keeps it from using ear after that.
    ~Accompanist() override { piano.SetEnabled(false); }

    std::string HeardBy(double songTime) {
        RunTo(songTime);
        return ear.Heard();
    }

    Ear ear;
    Audio::ChordAccompanist& piano = NewObject("Piano").Add<Audio::ChordAccompanist>();
};

TEST_F(Accompanist, MarksATakesChordChangesAndFollowsAnEarlyPlayer) {
    song.chart->notes = {NoteAt(0, 2, 1, 4)};
    Select();
    session.BeginTake(Harmonica, 0);
    EXPECT_EQ(HeardBy(2.44), "");
    EXPECT_EQ(HeardBy(2.46), "+C2 +G3 ");

    // At 4.1 the right note is too early to bring the chord on, and at 4.25 first the hole and
    // then the breath direction is wrong. The matching note at 4.3 starts the G chord at once.
    Hold(4.1, 4);
    Hold(4.25, 5);
    Hold(4.25, 4, BreathDirection::Draw);
    EXPECT_EQ(ear.Heard(), "");
    Hold(4.3, 4);
    EXPECT_EQ(ear.Heard(), "+G2 +B3 ");
    EXPECT_EQ(HeardBy(14), "") << "nothing twice, and nothing of the next chapter";

    session.CancelTake();
    EXPECT_EQ(ear.Heard(), "-C2/80 -G3/80 -G2/80 -B3/80 ");
}

TEST_F(Accompanist, PlaysRecordedChaptersAtTheBaseTempoAndFollowsTheTransport) {
    song.tempoChanges = {{1, 0, 30}};
    Load({Stored(11, 1)}, {{1, 6}});
    session.PlayAll();
    // Chapter 0 has chords but no recording, so it stays silent.
    EXPECT_EQ(HeardBy(10.4), "");
    EXPECT_EQ(HeardBy(11), "+F2 +C3 ");

    session.PausePlayback();
    session.SeekTo(11.9);
    session.ResumePlayback();
    EXPECT_EQ(HeardBy(12), "pause:F2 pause:C3 resume:F2 resume:C3 -F2/80 -C3/80 +A3 ");
}

TEST_F(Accompanist, KeepsTimeWithTheMelodyInASongThatLacksATempoOrAFallTime) {
    // What stands in for them is 120 beats a minute and 2.5 seconds, so beat 2 is due at 3.5.
    song.bpm = song.fallSeconds = 0;
    song.leadInSeconds = 1;
    song.chart->notes = {NoteAt(0, 2, 1, 4)};
    song.chordChart->events = {{0, 2, "G"}};
    Select();
    const auto expectChordOnTheBeat = [&] {
        // Discards whatever sounded before, so that the next comparison sees this chord alone.
        ear.Heard();
        EXPECT_EQ(HeardBy(3.44), "");
        EXPECT_THAT(HeardBy(3.46), testing::StartsWith("+G2 "));
    };

    session.BeginTake(Harmonica, 0);
    expectChordOnTheBeat();
    Play(3.7, 4);
    RunTo(5);
    session.EndTake();
    // The note was played late at 3.7 and is snapped to 3.5, the time at which the chord is due.
    EXPECT_THAT(Saved().Notes, ElementsAre(NoteLasting(3.5, 0.5)));
    session.PlayAll();
    expectChordOnTheBeat();
}

TEST_F(Accompanist, DampsCloseNeighboursUnlessStruckTogether) {
    // C3 and D3 start together and do not damp each other. E3 is two semitones from D3 and damps
    // it, but C3 is four away and rings on, and G3 is three above E3. C2 comes after 5.9.
    song.pianoChart.emplace().notes = {
        {0, 0, "C3"}, {0, 0, "D3"}, {0, 1, "E3"}, {0, 2, "G3"}, {0, 4, "C2"}};
    Load({}, {{0, 6}});
    session.PlayAll();
    EXPECT_EQ(HeardBy(5.9), "+C3 +D3 -D3/150 +E3 +G3 ");
}

TEST_F(Accompanist, GuessesChordsForASongWithoutAny) {
    song.chordChart.reset();
    Load({Stored(1, 1, "F5"), Stored(2, 1, "A5")}, {{0, 6}});
    // Guessing applies to playback of the recorded F5 and A5. A take of the same song stays
    // without chords.
    session.BeginTake(Harmonica, 0);
    EXPECT_EQ(HeardBy(5), "");
    session.CancelTake();
    session.PlayAll();
    EXPECT_EQ(HeardBy(5), "+F2 +A3 ");
}

}  // namespace
