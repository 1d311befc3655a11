/*
 * Checks the clock that songs are played and recorded against: how it divides a song into
 * chapters, how time advances, and which calls announce a start or a stop. Time moves only when
 * the test steps the world, so the expected positions can be worked out exactly.
 */
#include "game/audio/MusicTransport.h"

#include "support/BareWorld.h"
#include "support/EventLog.h"

using namespace Velmora;
using namespace Velmora::Recording;
using namespace Velmora::Testing;

namespace {

class MusicClock : public BareWorld {
protected:
    MusicClock() { Step(); }

    Audio::MusicTransport& clock = NewObject("Clock").Add<Audio::MusicTransport>();
    EventLog<TransportStartedEvent> starts;
    EventLog<TransportStoppedEvent> stops;
};

TEST_F(MusicClock, APlaybackLayoutCoversTheRecordingLayoutUntilItIsDropped) {
    clock.Configure({30, 0, -5});
    EXPECT_EQ(clock.GetChapter(-1), (ChapterSpan{0, 30}));
    // Lengths of zero or less count as 90, so the chapters end at 30, 120 and 210, and 5 more
    // follow the last.
    EXPECT_EQ(clock.SongLength(), 215);

    clock.UsePlaybackLayout({0, 12.5}, 30);
    EXPECT_EQ(clock.GetChapter(0), (ChapterSpan{0, 12.5}));
    EXPECT_EQ(clock.GetChapter(1), (ChapterSpan{12.5, 30}));
    // The playback layout has only chapters 0 and 1. Index 7 falls through to the recording
    // layout, where it is held to the last chapter.
    EXPECT_EQ(clock.GetChapter(7), (ChapterSpan{120, 210}));
    EXPECT_EQ(clock.SongLength(), 30);
    EXPECT_EQ(clock.FullLength(), 215);

    // A length of 0 drops the playback layout.
    clock.UsePlaybackLayout({0}, 0);
    EXPECT_EQ(clock.SongLength(), 215);
    clock.Configure({});
    EXPECT_EQ(clock.SongLength(), 95);
}

TEST_F(MusicClock, RunsWithinTheSongAndSkipsNothingAfterAStall) {
    clock.Play(-3);
    Wait(1);
    // A single step of 3 seconds advances the song by only 0.1.
    world.Step(3);
    EXPECT_NEAR(clock.SongTime(), 1.1, 1e-6);

    clock.Pause();
    Wait(1);
    clock.Pause();
    EXPECT_NEAR(clock.SongTime(), 1.1, 1e-6);
    clock.Seek(244.5);
    clock.Resume();
    clock.Resume();
    Wait(1);
    // 244.5 + 1 would pass the end, so the clock holds at 245.
    EXPECT_EQ(clock.SongTime(), 245);
    // Play and the first Resume count; the second Resume finds the clock running.
    EXPECT_EQ(starts.size(), 2u);

    clock.RewindToStart();
    EXPECT_TRUE(stops.empty());
    clock.Stop();
    EXPECT_EQ(stops.size(), 1u);
}

TEST_F(MusicClock, ResumesAfterTheApplicationsPauseOnlyIfThatIsWhatStoppedIt) {
    clock.Play(5);
    world.SetApplicationPaused(true);
    Wait(1);
    world.SetApplicationPaused(false);
    Wait(1);
    EXPECT_NEAR(clock.SongTime(), 6, 1e-6);

    world.SetApplicationPaused(true);
    // Stopping during the application's pause cancels the automatic resume.
    clock.Stop();
    world.SetApplicationPaused(false);
    EXPECT_FALSE(clock.IsPlaying());

    clock.Object().Destroy();
    Step();
    EXPECT_EQ(RecordingServices::Clock(), nullptr);
}

}  // namespace
