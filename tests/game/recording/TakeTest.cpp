/*
 * Checks what a recording take leaves behind: which notes are kept, where they are moved, how long
 * the chapter becomes and when the old recording survives. A take starts with BeginTake, receives
 * notes from Play and Hold while the clock runs, and ends by EndTake, by cancelling or at the
 * chapter's end. Saved and the recorded log then show the outcome. The last tests cover a session
 * without a song or clock and the lookup of the current session.
 */
#include "support/BareStudio.h"

using namespace Velmora;
using namespace Velmora::Core;
using namespace Velmora::Recording;
using namespace Velmora::Testing;
using testing::ElementsAre;

namespace {

class Take : public BareStudio {
protected:
    void EndAt(double songTime) {
        RunTo(songTime);
        session.EndTake();
    }

    EventLog<ChapterRecordedEvent> recorded;
};

TEST_F(Take, AGuidedTakeIsSnappedSavedAndShownAtItsOwnLength) {
    song.tempoChanges = {{1, 0, 30}};
    song.chart->notes = {NoteAt(1, 0, 1, 4), NoteAt(1, 2, 1, 5)};  // due at 13 and 17
    Select();
    session.BeginTake(Harmonica, 1);
    EXPECT_EQ(clock.SongTime(), 10.5);

    // The note at 11 is too early and is ignored, and the published one comes from playback, not
    // from the player. The note at 12.8 is snapped to 13, which is stored as the chapter's start
    // at 10.5. Hole 9 at 19 comes 6 seconds later, which is 3 beats at 30 a minute and is stored 3
    // seconds after the start, at 13.5.
    Play(11, 4);
    Play(12.8, 4);
    EventBus::Publish(
        PerformanceNoteEvent{"", InputAt(4), 99, NotePhase::Start, NoteSource::Playback});
    Hold(19, 9);
    EndAt(20);

    EXPECT_THAT(Saved().Notes, ElementsAre(NoteLasting(10.5, 1), NoteLasting(13.5, 0.5)));
    EXPECT_EQ(session.State(), RecordingState::Idle);
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].ChapterIndex, 1);
    EXPECT_NEAR(clock.GetChapter(1).Length(), 3.5 + 2.5, 1e-6);
    EXPECT_FALSE(session.IsChapterRecorded(Harmonica, 0));
}

TEST_F(Take, ATakeThatIsDroppedLeavesTheOldOneAlone) {
    const std::vector<PerformanceNote> old{{3, "x", InputAt(1), 1, 1}};
    Load(old, {{0, 6}});
    const std::function<void()> ways[] = {
        [&] { session.CancelTake(); },
        [&] { Select(); },
        [&] { EndAt(2.49); },
    };
    for (const auto& drop : ways) {
        session.BeginTake(Harmonica, 0);
        Play(2.3, 4);
        // The log starts after BeginTake, so the single change it holds is the drop to Idle.
        EventLog<RecordingStateChangedEvent> states;
        drop();
        ASSERT_EQ(states.size(), 1u);
        EXPECT_EQ(states[0].State, RecordingState::Idle);
        EXPECT_EQ(session.GetNotes(Harmonica), old);
        EXPECT_EQ(clock.GetChapter(0).end, 6);
    }
    EXPECT_TRUE(recorded.empty());
}

TEST_F(Take, AFreeTakeIsKeptAsPlayedUnlessItIsSilent) {
    song.chart.reset();
    Select();
    session.BeginTake(Harmonica, 0);
    RunTo(11);
    EXPECT_EQ(session.State(), RecordingState::Idle);
    EXPECT_TRUE(recorded.empty());

    session.BeginTake(Harmonica, 0);
    Play(1, 4, 0.75);
    // The held note is cut at the chapter's end at 10.5, which leaves 0.5 seconds.
    Hold(10, 5);
    RunTo(11);
    EXPECT_THAT(Saved().Notes, ElementsAre(NoteLasting(1, 0.75), NoteLasting(10, 0.5)));
    EXPECT_EQ(Saved().GetChapterDuration(0), 10.5);
}

TEST_F(Take, ANotePlayedPastTheSpanStillBelongsToItsChapter) {
    Select();
    session.BeginTake(Harmonica, 0);
    // Chapter 0 ends at 10.5, so the note is stored just before that. At 10.5 or later it would
    // belong to chapter 1 and be lost when that chapter is recorded again.
    Play(12, 4);
    RunTo(19);
    ASSERT_EQ(recorded.size(), 1u) << "ended without a chart to end it";

    session.BeginTake(Harmonica, 1);
    Play(24, 5);
    EndAt(25);
    EXPECT_THAT(Saved().Notes, ElementsAre(NoteLasting(10.499, 0.1), NoteLasting(21.5, 0.1)));

    session.BeginTake(Harmonica, 1);
    EndAt(14);
    EXPECT_THAT(Saved().Notes, ElementsAre(NoteLasting(10.499, 0.1)));
    // With a chart, a silent take still counts: it removes the old note and marks the chapter as
    // recorded.
    session.BeginTake(Harmonica, 0);
    EndAt(3);
    EXPECT_TRUE(Saved().Notes.empty());
    EXPECT_TRUE(Saved().IsChapterRecorded(0));
}

TEST_F(Take, NeedsASongAndAClock) {
    session.BeginTake(Harmonica, 0);
    EXPECT_EQ(log.Count("还没选曲,无法录制"), 1);

    Select();
    clock.Object().Destroy();
    Step();
    session.BeginTake(Harmonica, 0);
    session.PlayAll();
    EXPECT_EQ(log.Count("缺少 MusicTransport"), 2);
    EXPECT_EQ(session.State(), RecordingState::Idle);
}

TEST_F(Take, TheLastSessionToWakeIsTheOneFound) {
    EXPECT_TRUE(RecordingServices::Ready());
    auto& later = NewObject("Later Session").Add<RecordingSession>();
    Step();
    EXPECT_EQ(RecordingServices::Session(), &later);

    // Destroying a session may clear the lookup only if it is the one registered there.
    session.Object().Destroy();
    Step();
    EXPECT_EQ(RecordingServices::Session(), &later) << "the replaced one leaves it alone";
    later.Object().Destroy();
    Step();
    EXPECT_EQ(RecordingServices::Session(), nullptr);
    EXPECT_FALSE(RecordingServices::Ready());
}

}  // namespace
