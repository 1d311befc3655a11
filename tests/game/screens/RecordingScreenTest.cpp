/*
 * Works the recording screen through taps, presses and waiting, and checks the chapter bar, the
 * buttons and the session behind them. SetUp chooses a song with nothing recorded; Load saves
 * made-up takes and restarts the game so that it reads them. Clock and SongTime tell the song's
 * time, Session the state of the take or playback. Chapters count from 0 in code but from 1 in
 * object names, so NoteBars(1) reads Chapter 2.
 */
#include <numeric>

#include "game/progress/GameManager.h"
#include "game/screens/FakeTutorial.h"
#include "game/screens/PlayheadScrubber.h"
#include "game/screens/RecordBar.h"
#include "game/screens/TakeControls.h"
#include "game/stage/StageDirector.h"
#include "support/Playthrough.h"

namespace Velmora::Testing {
namespace {

using namespace Recording;
using namespace Recording::UI;
using namespace RecordingServices;
using namespace testing;

constexpr const char* Song = "Twinkle, Twinkle, Little Star";
constexpr auto Harmonica = Core::InstrumentId::Harmonica;

/// Begins in the overview, on a song of three chapters.
class RecordingScreen : public Playthrough {
protected:
    void SetUp() override {
        // Frames of 50 ms set the tolerances further down, since the start and end of a press fall
        // on whole frames.
        game.frameSeconds = 0.05;
        game.StartAsRegular(R"("completed":["happy_birthday"])");
        game.Choose(Song);
        ASSERT_EQ(Clock()->ChapterCount(), 3);
    }

    static RecordBar& Bar() { return *RecordBar::Active(); }
    static RecordingState State() { return Session()->State(); }

    /// As if recorded earlier: two notes in each of those chapters, a second apart.
    void Load(std::initializer_list<int> chapters) {
        // This reference is for the game before Restart and is not used after it.
        Game::GameManager& manager = *Game::GameManager::Instance();
        const std::vector<float> lengths = manager.CurrentSong()->SegmentSeconds();
        std::vector<PerformanceNote> notes;
        std::vector<std::pair<int, double>> durations;
        for (int chapter : chapters) {
            // A chapter starts where the lengths of those before it add up to.
            const double start = std::accumulate(lengths.begin(), lengths.begin() + chapter, 0.0);
            // The first note sounds from 3 to 4 seconds into the chapter; the second stands at 5
            // and has no length.
            notes.push_back({start + 3, "Play_Harmonica_C4", "0:1:0", 1, 1});
            notes.push_back({start + 5, "Play_Harmonica_C6", "1:3:0", 0, 1});
            durations.emplace_back(chapter, 7);
        }
        InstrumentTrack track;
        track.LoadFrom(notes, durations);
        manager.Progress()->SaveTrack(manager.CurrentSong()->id, track);
        game.Restart();
        game.Choose(Song);
    }

    void TapAndArrive(std::string_view name) {
        game.Tap(name);
        game.Wait(1);
    }
    void PlayNote(double seconds) {
        const int finger = game.Press("Hole 5");
        game.Wait(seconds);
        game.Release(finger);
    }
    std::vector<UiRect*> NoteBars(int chapter) {
        auto bars =
            game.Find(fmt::format("Chapter {}/Notes", chapter + 1)).GetAllInChildren<UiRect>();
        // The Notes object itself comes first in the list and is not a bar.
        bars.erase(bars.begin());
        return bars;
    }
    UiRect& RectOf(std::string_view name) { return *game.Find(name).Get<UiRect>(); }
    float Alpha(std::string_view name) { return game.Find(name).Get<CanvasGroup>()->alpha; }
    Vec2 OnTrack(float fraction) { return game.PointOn(game.Find("Chapters"), {fraction, 0.5f}); }
};

TEST(RecordBarPitch, ComesFromTheEndOfTheAudioEvent) {
    // C4 to C7 spans 36 semitones, so A4 is 9 / 36 = 0.25. Pitches outside are held at 0 or 1, and
    // text that does not end in a note gives the middle. The octave of the last case is the
    // largest int, so counting its semitones must not overflow.
    const std::pair<const char*, float> cases[] = {{"Play_Harmonica_C4", 0},
                                                   {"C7", 1},
                                                   {"A4", 0.25f},
                                                   {"x_Cs4", 1 / 36.0f},
                                                   {"G3", 0},
                                                   {"", 0.5f},
                                                   {"Play_", 0.5f},
                                                   {"Stop", 0.5f},
                                                   {"c4", 0.5f},
                                                   {"Cs", 0.5f},
                                                   {"C4x", 0.5f},
                                                   {"B2147483647", 1}};
    for (const auto& [event, fraction] : cases) {
        EXPECT_FLOAT_EQ(RecordBar::PitchFraction(event), fraction) << event;
    }
}

TEST_F(RecordingScreen, ShowsStoredNotesStretchedOverEqualBoxes) {
    Load({1});
    // The inner edges stand 0.004 to either side of a third: 0.3293 and 0.3373.
    EXPECT_NEAR(RectOf("Chapter 1").AnchorMax().x, 0.3293, 1e-4);
    EXPECT_NEAR(RectOf("Chapter 2").AnchorMin().x, 0.3373, 1e-4);
    EXPECT_EQ(RectOf("Chapter 3").AnchorMax().x, 1);
    EXPECT_EQ(game.Find("Chapter 1/Fill").Get<Image>()->color, Bar().emptyColor);
    EXPECT_EQ(game.Find("Chapter 2/Fill").Get<Image>()->color, Bar().recordedColor);
    // Past the last chapter there is no button, and asking for one must be harmless.
    EXPECT_FALSE(Bar().SegmentButton(3));

    const auto bars = NoteBars(1);
    ASSERT_THAT(bars, SizeIs(2));
    EXPECT_EQ(bars[0]->AnchorMin(), Vec2(0, 0.15f));
    // unused
    EXPECT_NEAR(bars[0]->AnchorMax().x, 0.5, 1e-4);
    // The last note has no length and no room to its right.
    EXPECT_NEAR(bars[1]->Size().x, Bar().minNoteWidth, 1e-3);
    EXPECT_NEAR(bars[1]->ScreenRect().max.x, RectOf("Chapter 2/Notes").ScreenRect().max.x, 1e-2);

    // Four seconds in is halfway between the notes at 3 and 5, so the playhead must use the same
    // stretch as the notes.
    Session()->SeekTo(Clock()->GetChapter(1).start + 4);
    game.Step();
    EXPECT_NEAR(RectOf("Playhead").AnchorMin().x, 0.5, 1e-3);
    EXPECT_TRUE(game.Shows("Chapter 2/Frame"));
    EXPECT_FALSE(game.Shows("Chapter 1/Frame"));
}

TEST_F(RecordingScreen, ATakeFromTheOverviewFillsTheBarAndLeadsOnToTheNextChapter) {
    // Nothing is recorded yet, so Play is dimmed and a tap on it changes nothing.
    game.Tap("Play");
    EXPECT_EQ(State(), RecordingState::Idle);
    EXPECT_EQ(Alpha("Play"), 0.45f);

    TapAndArrive("Record");
    ASSERT_EQ(State(), RecordingState::Recording);
    // During a take the chosen chapter's box takes up the whole bar, and the others are hidden.
    EXPECT_EQ(RectOf("Chapter 1").AnchorMax().x, 1);
    for (const char* gone : {"Chapter 2", "Play", "Library", "Playhead", "Retry"}) {
        EXPECT_FALSE(game.Shows(gone)) << gone;
    }
    EXPECT_EQ(game.TextOf("Current Song"), Song);

    game.Wait(1.4);
    PlayNote(1);
    game.Wait(1);
    ASSERT_THAT(NoteBars(0), SizeIs(1));
    // A note of one second fills a tenth of the ten seconds shown; 0.011 leaves room for two
    // frames, which are 0.01 of the bar.
    EXPECT_NEAR(NoteBars(0)[0]->AnchorMax().x - NoteBars(0)[0]->AnchorMin().x, 0.1, 0.011);
    EXPECT_NEAR(RectOf("Progress").AnchorMax().x, SongTime() / 10, 1e-4);

    TapAndArrive("Record Toggle");
    EXPECT_TRUE(Game::StageDirector::Instance()->IsOverview());
    EXPECT_THAT(NoteBars(0), SizeIs(1));
    EXPECT_TRUE(game.Shows("Chapter 2/Frame"));
    // Once the take is over, the song waits at the start of the following chapter.
    EXPECT_EQ(SongTime(), Clock()->GetChapter(1).start);
    EXPECT_EQ(Alpha("Play"), 1);
}

TEST_F(RecordingScreen, ALongTakeScrollsAndLeavesNothingBehind) {
    game.NameNewSong("Noodling");
    TapAndArrive("Record");
    PlayNote(0.5);
    game.Wait(12);
    game.Press("Hole 5");
    game.Wait(1);
    EXPECT_EQ(RectOf("Progress").AnchorMax().x, 1);
    // The first note has scrolled out of view and its bar is gone. The one still held covers the
    // last of the ten seconds shown, from 0.9 to 1.
    ASSERT_THAT(NoteBars(0), SizeIs(1));
    EXPECT_NEAR(NoteBars(0)[0]->AnchorMin().x, 0.9, 0.01);
    EXPECT_NEAR(NoteBars(0)[0]->AnchorMax().x, 1, 1e-5);
}

TEST_F(RecordingScreen, APausedTakeCanBeResumedOrRetried) {
    TapAndArrive("Record");
    PlayNote(0.2);
    std::vector<float> blink;
    // Sixteen frames are 0.8 seconds, enough to catch the dot both near its faintest and near its
    // brightest.
    for (int i = 0; i < 16; ++i, game.Step()) {
        blink.push_back(game.Find("Red Dot").Get<Image>()->color.a);
    }
    EXPECT_THAT(blink, AllOf(Contains(Lt(0.17f)), Contains(Gt(0.98f))));

    game.Tap("Pause");
    const double pausedAt = SongTime();
    game.Wait(1);
    EXPECT_EQ(SongTime(), pausedAt);
    EXPECT_FALSE(game.Shows("Red Dot"));
    game.Tap("Pause");
    EXPECT_TRUE(Clock()->IsPlaying());
    EXPECT_FALSE(game.Shows("Retry"));

    game.Tap("Pause");
    game.Tap("Retry");
    EXPECT_EQ(State(), RecordingState::Recording);
    EXPECT_TRUE(Clock()->IsPlaying());
    // Retry starts the chapter afresh, so the time is back near 0 and the note played before is
    // gone.
    EXPECT_LT(SongTime(), 0.2);
    EXPECT_THAT(NoteBars(0), IsEmpty());

    // From here on input is restricted, so Pause is dimmed and the take runs on.
    NewObject("Tutorial").Add<FakeTutorial>().restricts = true;
    game.Tap("Pause");
    EXPECT_TRUE(Clock()->IsPlaying());
    EXPECT_EQ(Alpha("Pause"), 0.45f);
}

TEST_F(RecordingScreen, OverwritesOnlyTheChapterThatWasAskedAbout) {
    Load({0, 1});
    game.Tap("Record");
    game.Tap("Overwrite Dialog/Cancel");
    EXPECT_EQ(State(), RecordingState::Idle);

    game.Tap("Play");
    // The question concerns chapter 0, where playback is now. The song plays on behind the dialog
    // into chapter 1, and Confirm must still record chapter 0.
    game.Tap("Record");
    game.WaitUntil([] { return Bar().CurrentChapter() == 1; });
    TapAndArrive("Overwrite Dialog/Confirm");
    EXPECT_EQ(State(), RecordingState::Recording);
    EXPECT_THAT(NoteBars(0), IsEmpty());

    // The stored take is replaced only by a finished one, so cancelling brings its two notes back.
    Session()->CancelTake();
    EXPECT_THAT(NoteBars(0), SizeIs(2));
}

TEST_F(RecordingScreen, TheCloseUpStopsPlaybackAndRecordsTheChosenChapter) {
    Load({0});
    game.Tap("Play");
    TapAndArrive("Enter");
    EXPECT_EQ(State(), RecordingState::Idle);
    EXPECT_TRUE(game.Shows("Re-record"));
    EXPECT_FALSE(game.Shows("Pause"));

    game.Tap("Chapter 3");
    game.Tap("Record Toggle");
    game.Wait(2.5);
    PlayNote(0.2);
    // Leaving the close-up ends the take and keeps it, under the chapter that was tapped and not
    // the next unrecorded one.
    TapAndArrive("Back");
    EXPECT_TRUE(Session()->IsChapterRecorded(Harmonica, 2));
    EXPECT_FALSE(Session()->IsChapterRecorded(Harmonica, 1));
    EXPECT_TRUE(game.Shows("Library"));
}

TEST_F(RecordingScreen, TheCloseUpAsksBeforeItRecordsOverATake) {
    Load({0});
    TapAndArrive("Enter");
    game.Tap("Re-record");
    // The second tap comes while the dialog is open. It must neither start a take nor need a
    // second Cancel.
    game.Tap("Re-record");
    EXPECT_THAT(game.TextOf("Overwrite Dialog/Message"), HasSubstr("already recorded"));
    game.Tap("Overwrite Dialog/Cancel");
    EXPECT_EQ(State(), RecordingState::Idle);

    game.Tap("Re-record");
    game.Tap("Overwrite Dialog/Confirm");
    EXPECT_EQ(State(), RecordingState::Recording);
    EXPECT_FALSE(game.Shows("Re-record"));
}

TEST_F(RecordingScreen, TheKeyboardLeavesTheCloseUp) {
    TapAndArrive("Enter");
    // The button called Enter opened the close-up; Key::Enter now presses the selected Back
    // button.
    EventSystem::Current()->SetSelected(&game.Find("Back"));
    game.SetKey(Key::Enter, true);
    EXPECT_TRUE(Game::StageDirector::Instance()->IsOverview());
}

TEST_F(RecordingScreen, ScrubbingHoldsPlaybackUntilTheLastFingerLifts) {
    Load({0, 1, 2});
    EXPECT_DOUBLE_EQ(PlayheadScrubber::FractionToSongTime(1), Clock()->GetChapter(2).end);
    game.Tap("Play");
    // The first finger pauses playback, and lifting it must not resume while the second is still
    // down.
    const int first = game.Press(OnTrack(0.1f));
    const int second = game.Press(OnTrack(0.2f));
    game.Release(first);
    game.Move(second, OnTrack(0.5f));
    EXPECT_EQ(State(), RecordingState::Paused);
    // The middle of the bar is the middle of the second of three equal boxes, whatever the lengths
    // of the chapters.
    EXPECT_NEAR(SongTime(), (Clock()->GetChapter(1).start + Clock()->GetChapter(1).end) / 2, 0.01);
    game.Release(second);
    EXPECT_EQ(State(), RecordingState::Playing);

    // Playback is paused before this touch, so it must stay paused after it: scrubbing goes back
    // to the state it found.
    game.Tap("Play");
    game.Tap(OnTrack(0.9f));
    EXPECT_EQ(State(), RecordingState::Paused);
    EXPECT_EQ(Bar().CurrentChapter(), 2);
}

TEST_F(RecordingScreen, SaysOnceThatAChapterIsNotRecorded) {
    Load({0, 2});
    Bar().toastSeconds = 0.3f;
    game.Tap("Play");
    game.WaitUntil([&] { return game.Shows("Not Recorded Toast"); });
    EXPECT_EQ(Bar().CurrentChapter(), 1);
    EXPECT_EQ(game.TextOf("Not Recorded Toast"), "Not recorded");
    // Longer than the toast's 0.3 seconds but still inside the chapter, where the toast must not
    // come up again.
    game.Wait(0.4);
    EXPECT_EQ(Bar().CurrentChapter(), 1);
    EXPECT_FALSE(game.Shows("Not Recorded Toast"));
}

TEST_F(RecordingScreen, TheTutorialsPlaybackIsHeardWhole) {
    Load({0, 1, 2});
    // Moves the song away from its start, so that the time checked below shows that Play began
    // from 0.
    game.Tap(OnTrack(0.5f));
    NewObject("Tutorial").Add<FakeTutorial>().listens = true;
    game.Tap("Play");
    EXPECT_LT(SongTime(), 0.2);

    for (const char* control : {"Play", "Scrubber", "Enter", "Record", "Library"})
        game.Tap(control);
    EXPECT_EQ(State(), RecordingState::Playing);
    // Had the scrubber answered the tap, the time would be far beyond one second.
    EXPECT_LT(SongTime(), 1);
    EXPECT_EQ(Alpha("Play"), 0.45f);
    EXPECT_TRUE(Game::StageDirector::Instance()->IsOverview());
    EXPECT_FALSE(game.Shows("Overwrite Dialog"));
}

TEST_F(RecordingScreen, AGroupHidesAtTheTimesChosenForIt) {
    auto& visibility = NewObject("Group").Add<RecordingVisibility>();
    visibility.hideDuringRecording = visibility.showWhilePaused = true;
    // The countdown already hides the group, before any take exists, and -1 calls it off.
    Core::EventBus::Publish(Core::RecordCountdownEvent{2});
    EXPECT_FALSE(game.Shows("Group"));
    Core::EventBus::Publish(Core::RecordCountdownEvent{-1});
    EXPECT_TRUE(game.Shows("Group"));

    TapAndArrive("Record");
    EXPECT_FALSE(game.Shows("Group"));
    // While a take is paused, showWhilePaused outweighs hideDuringRecording.
    game.Tap("Pause");
    EXPECT_TRUE(game.Shows("Group"));
    game.Tap("Retry");
    EXPECT_FALSE(game.Shows("Group"));
}

}  // namespace
}  // namespace Velmora::Testing
