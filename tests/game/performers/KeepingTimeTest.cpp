/*
 * Checks that the child's sway and the cat's tail keep to the song: its tempo, its chapters and
 * its playback. A session and its clock come from the studio fixture; tests set up the song,
 * select it, start a take or a playback and run to a chosen time. The tail's clip is built so that
 * its position tells the frame it is on, which turns timing into plain numbers.
 */
#include "game/performers/CatBeatDriver.h"
#include "game/performers/PerformerDriver.h"
#include "support/BareStudio.h"

namespace Velmora::Testing {
namespace {

using namespace Instruments::Harmonica;
using Core::EventBus;

class SwayTest : public BareStudio {
protected:
    SwayTest() {
        performer.playbackSpeed = 2;
        NewObject("Driver").Add<PerformerDriver>();
    }

    PerformerController& performer = NewObject("Child").Add<PerformerController>();
};

TEST_F(SwayTest, TheSpeedFollowsTheTempoWithinLimits) {
    // Speed follows from the base of 2: 90 bpm gives 1.5. At the same rate 40 would give 0.67 and
    // is held at 1, and 200 would give 3.33 and is held at 3.
    for (const auto& [bpm, speed] : {std::pair{40.f, 1.f}, {90, 1.5f}, {200, 3}, {0, 3}}) {
        song.bpm = bpm;
        Select();
        EXPECT_FLOAT_EQ(performer.PlaybackSpeed(), speed) << bpm;
    }
}

TEST_F(SwayTest, PlaybackAimsAtTheEarliestNoteButAResumeDoesNot) {
    // The later note stands first in the list, so taking the first entry would aim at hole 3.
    // Inputs count from 0 and holes from 1, hence 10 for InputAt(9).
    Load({{5, "", InputAt(2), 1}, {3, "", InputAt(9), 1}}, {{0, 8}});
    session.PlayAll();
    EXPECT_EQ(performer.Hole(), 10);
    session.PausePlayback();
    // Moves the child away from hole 10, so that a resume which aims again would show.
    performer.SetHole(4);
    session.ResumePlayback();
    EXPECT_EQ(performer.Hole(), 4);
}

/// The clip moves the tail along x by one for every frame, at 24 frames a second.
class TailTest : public BareStudio {
protected:
    TailTest() {
        auto clip = std::make_shared<AnimationClip>(AnimationClip{.seconds = 4.5f});
        auto& channel = clip->channels.emplace_back(AnimationClip::Channel{.node = "Tail"});
        // 108 frames at 24 a second fill the clip's 4.5 s; the last frame is included.
        for (float frame = 0; frame <= 108; ++frame) {
            channel.times.push_back(frame / 24);
            channel.values.emplace_back(frame);
        }
        cat.Add<Animator>();
        // The clip is set in the callback, before the driver starts, because a driver without one
        // switches itself off.
        driver = cat.Add<CatBeatDriver>([&](CatBeatDriver& d) { d.tailBeatClip = clip; });
    }
    /// Counted from 0: the full swings are 24, 60 and 96.
    float Frame() const { return tail.LocalPosition().x; }

    SceneObject& cat = NewObject("Cat");
    SceneObject& tail = cat.AddChild("Tail");
    Ref<CatBeatDriver> driver;
};

TEST_F(TailTest, InATakeItHitsEveryTwoSecondsFromTheChaptersFirstBeat) {
    song.bpm = 100;
    song.segments = {{.bars = 2}, {.bars = 4}};
    Select();
    session.BeginTake(Harmonica, 1);
    const double firstBeat = clock.GetChapter(1).start + 2.5;
    // Hits are 2 s and 36 frames apart, so the tail moves 18 frames a second: 24 + 18 = 42 after
    // one second. After 6 s all 108 frames have passed and it is at 24 again.
    for (const auto& [seconds, frame] : {std::pair{-2, 96}, {0, 24}, {1, 42}, {2, 60}, {6, 24}}) {
        RunTo(firstBeat + seconds);
        EXPECT_NEAR(Frame(), frame, 0.01f) << seconds;
    }

    session.CancelTake();
    Wait(0.5);
    // Half a second at the same rate: 24 + 9 = 33. The wag ends at 42, midway between two swings,
    // and then the tail goes to 0.
    EXPECT_NEAR(Frame(), 33, 0.01f) << "it finishes the wag";
    Wait(0.5);
    EXPECT_EQ(Frame(), 0);
}

TEST_F(TailTest, PlaybackCountsFromTheShorterIntroAndRunsAtTheSongsOwnTempo) {
    song.bpm = 120;
    // The chapter was taken at 60 and plays at 120, twice as fast.
    song.tempoChanges = {{.chapter = 0, .bpm = 60}};
    session.introOutroSeconds = 1;
    Load({{2.5, "", InputAt(0), 3}, {13, "", InputAt(0), 3}}, {{0, 10}, {1, 10}});
    session.PlayAll();
    RunTo(1);
    EXPECT_NEAR(Frame(), 24, 0.01f);
    RunTo(2);
    EXPECT_NEAR(Frame(), 24 + 36, 0.01f) << "two seconds of the take pass in one";
    RunTo(clock.GetChapter(1).start);
    EXPECT_NEAR(Frame(), 24, 0.01f);
}

TEST_F(TailTest, WithoutAChartItWagsLazilyAndPausesAtRest) {
    song.chart.reset();
    song.segments = {{.bars = 8}};
    // These settings take chance out of the lazy wag: no jitter, and a pause of exactly 2 s at
    // each rest.
    driver->freeWagJitter = 0;
    driver->freeWagPauseChance = 1;
    driver->freeWagPauseSeconds = {2, 2};
    Select();
    session.BeginTake(Harmonica, 0);
    // The waits add up to 3, 7, 9 and 15 s. At 9 s the tail is paused at 42, the rest between two
    // swings. The last 6 s bring 30 frames, where a charted wag makes 108.
    for (const auto& [wait, frame] : {std::pair{3, 18}, {4, 36}, {2, 42}, {6, 72}}) {
        Wait(wait);
        EXPECT_NEAR(Frame(), frame, 0.3f);
    }
    session.CancelTake();
    Step();
    // Unlike the charted wag, this one is not finished but dropped within a frame.
    EXPECT_EQ(Frame(), 0);
}

TEST_F(TailTest, ACountdownEndsOnAHit) {
    Select();
    // The start is timed backwards from the end of the countdown, so that the full swing falls on
    // zero.
    EventBus::Publish(Core::RecordCountdownEvent{.Remaining = 3});
    Wait(3);
    EXPECT_NEAR(Frame(), 24, 0.01f);
}

TEST_F(TailTest, ATrialWagEndsByItself) {
    driver->debugLog = true;
    driver->TestBeat();
    Wait(3);
    EXPECT_GT(Frame(), 10);
    Wait(6);
    EXPECT_EQ(Frame(), 0);
    EXPECT_EQ(log.Count("[CatBeatDriver] start: bpm=90 cycle=-0.66"), 1);
    EXPECT_EQ(log.Count("[CatBeatDriver] parked"), 1);
}

TEST_F(TailTest, WithoutAClipItSwitchesItselfOff) {
    auto& lame = NewObject("Manx").Add<CatBeatDriver>();
    lame.TestBeat();
    EXPECT_FALSE(lame.Enabled());
    // ElementsAre asks for exactly these two warnings in this order, the first ending with the
    // object's name.
    EXPECT_THAT(log.At(Log::Level::Warning), testing::ElementsAre(testing::EndsWith("禁用。(Manx)"),
                                                                  testing::HasSubstr("已被禁用")));
}

}  // namespace
}  // namespace Velmora::Testing
