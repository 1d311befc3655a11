/*
 * Plays through what surrounds the songs: the opening, the titles, the popup after a song and the
 * credits. Most tests drive the whole game by taps and read what is shown; one runs the opening
 * director alone among bare canvases. Timing is the main subject, taken from the game clock at the
 * moment something appears or goes. The tests also check that each show gives back what it took:
 * the interface, the environment and the camera control.
 */
#include "engine/platform/Preferences.h"
#include "game/environment/EnvironmentSwitcher.h"
#include "game/presentation/OpeningDirector.h"
#include "game/presentation/SongCompletePopup.h"
#include "game/presentation/TitleStamps.h"
#include "game/progress/GameManager.h"
#include "game/services/RecordingServices.h"
#include "game/stage/OverviewCameraController.h"
#include "support/BareWorld.h"
#include "support/EventLog.h"
#include "support/FinishedGame.h"
#include "support/Listening.h"
#include "support/Playthrough.h"

namespace Velmora::Testing {
namespace {

using namespace Game;
using namespace Recording;

class Presentation : public Playthrough {
protected:
    // Returns the game time at which the wait ended, so that two calls give a duration. Some tests
    // call it just to wait.
    double TimeWhen(std::string_view name, bool shows) {
        game.WaitUntil([&] { return game.Shows(name) == shows; }, 60);
        return Time::Now();
    }
    void ChooseTheLastSong() {
        game.StartAsRegular(FinishedGame);
        game.Choose("Auld Lang Syne");
    }
    void PlayToTheEnd() {
        game.Tap("Play");
        // Without this check a playback that never began would already be idle, and the wait below
        // would pass for a finished song.
        ASSERT_TRUE(RecordingServices::Is(RecordingState::Playing));
        game.WaitUntil([] { return RecordingServices::Is(RecordingState::Idle); });
    }
    static int Environment() { return EnvironmentSwitcher::Instance()->CurrentIndex(); }
    static bool CanOrbit() { return FindFirst<OverviewCameraController>()->Enabled(); }
};

TEST_F(Presentation, TheFirstOpeningIsLongAndInTheClassroomAndLaterOnesAreQuick) {
    // Environment 2 is saved before the first start, yet the first opening must show environment
    // 0.
    Files::WriteAtomically(game.device.dataFolder / "preferences.json",
                           R"({"EnvironmentIndex": 2})");
    // Both rounds use the same data folder, so the second start finds the opening already seen.
    for (const bool first : {true, false}) {
        game.Start();
        EXPECT_FALSE(game.Shows("Library"));
        EXPECT_FALSE(CanOrbit());
        EXPECT_NEAR(TimeWhen("Company Logo Overlay", false), 3.2, 0.15);
        EXPECT_EQ(Environment(), first ? 0 : 1);
        const double title = TimeWhen("Title Card", true);
        EXPECT_NEAR(title, first ? 4.7 : 3.5, 0.2);
        EXPECT_NEAR(TimeWhen("Title Card", false) - title, first ? 4.5 : 3.5, 0.1);

        const double interface = TimeWhen("Library", true);
        // The library button shows before it can be used: a blocker takes taps for another 1.5 s.
        game.Tap("Library");
        EXPECT_FALSE(game.Shows("Song List"));
        EXPECT_NEAR(TimeWhen("Opening Input Blocker", false) - interface, 1.5, 0.1);
        EXPECT_TRUE(CanOrbit());
        // Read by the second round, which, unlike the first, must open in the saved environment.
        Preferences::SetInt("EnvironmentIndex", 1);
    }
}

TEST_F(Presentation, AStallSkipsNothingAndDisablingTheOpeningGivesEverythingBack) {
    game.Start();
    // Twenty seconds in ten frames, more than the whole opening takes. The logo still shows, so a
    // long frame must count as a short one.
    for (int frame = 0; frame < 10; ++frame) game.StepBy(2);
    EXPECT_TRUE(game.Shows("Company Logo Overlay/Logo"));

    FindFirst<OpeningDirector>()->SetEnabled(false);
    game.Wait(1);
    game.Tap("Library");
    EXPECT_TRUE(game.Shows("Song List"));
    EXPECT_TRUE(CanOrbit());
    // An opening that was cut short does not count as seen.
    EXPECT_FALSE(GameManager::SavedGame()->OpeningSeen());
}

using BareOpening = BareWorld;

TEST_F(BareOpening, GivesEachCanvasBackAsItFoundIt) {
    // Three cases: a canvas with its own group at 0.6, one without a group, and one that was
    // inactive beforehand.
    SceneObject& faint = NewObject("Faint");
    faint.Add<Canvas>();
    CanvasGroup& faintGroup = faint.Add<CanvasGroup>();
    faintGroup.alpha = 0.6f;
    SceneObject& plain = NewObject("Plain");
    plain.Add<Canvas>();
    SceneObject& closed = NewObject("Closed");
    closed.Add<Canvas>();
    closed.SetActive(false);
    SceneObject& opening = NewObject("Opening");
    opening.Add<OpeningDirector>([&](OpeningDirector& it) {
        it.titleGroup = AddRect(opening, "Title").Object().Add<CanvasGroup>();
    });
    Step();
    // Listens from before the opening is requested, so a tutorial request that comes too early is
    // caught.
    const EventLog<Core::TutorialRequestedEvent> requests;
    Core::EventBus::Publish(Core::OpeningRequestedEvent{});
    Step();
    EXPECT_FALSE(faint.ActiveSelf());
    EXPECT_FALSE(plain.ActiveSelf());

    // Without a saved game it is the full run: 8.5 s until the interface fades in for 1 s.
    Wait(9);
    EXPECT_TRUE(faint.ActiveSelf());
    ASSERT_TRUE(plain.Get<CanvasGroup>());
    // 9 s is half way through the fade, so the share is near 0.5 and the faint canvas near 0.6 *
    // 0.5 = 0.3. The plain canvas has been lent a group for the fade.
    const float share = plain.Get<CanvasGroup>()->alpha;
    EXPECT_GT(share, 0.2f);
    EXPECT_LT(share, 0.8f);
    EXPECT_NEAR(faintGroup.alpha, 0.6f * share, 1e-5f);
    EXPECT_TRUE(requests.empty());

    Wait(1.2);
    EXPECT_EQ(faintGroup.alpha, 0.6f);
    // The lent group is removed again, and the canvas that was inactive has neither been opened
    // nor given one.
    EXPECT_FALSE(plain.Get<CanvasGroup>());
    EXPECT_FALSE(closed.ActiveSelf());
    EXPECT_FALSE(closed.Get<CanvasGroup>());
    Wait(0.5);
    // The tutorial is asked for once, and only after the interface is back.
    EXPECT_EQ(requests.size(), 1u);
}

/// How much neighbouring pixels differ within `area`.
double SharpnessOf(const Bitmap& picture, Rect area) {
    double sum = 0;
    for (int y = int(area.min.y); y < int(area.max.y); ++y) {
        for (int x = int(area.min.x); x < int(area.max.x); ++x) {
            // Screen y grows upwards while bitmap rows count from the top: in a picture 720 high,
            // y = 0 is row 719.
            const int row = picture.height - 1 - y;
            // Compares green with the pixel to the right, so the area must end before the last
            // column. Squaring makes one hard edge weigh more than a soft one of the same height.
            sum += std::pow(picture.At(x, row).g - picture.At(x + 1, row).g, 2);
        }
    }
    return sum;
}

TEST_F(Presentation, TheStampDecidesHowSharpTheTitleIs) {
    const auto check = [&](std::string_view title, TitleStamp& stamp) {
        TimeWhen(title, true);
        // Lets the title finish appearing, so that its fade does not count as blur.
        game.Wait(1.2);
        const Rect area = game.Find(title).Get<UiRect>()->ScreenRect();
        const double inFocus = SharpnessOf(game.Picture(), area);
        // The same area is measured again with only this value changed, so the loss of sharpness
        // is the stamp's doing.
        stamp.defocusMeters = 0;
        EXPECT_LT(SharpnessOf(game.Picture(), area), inFocus / 2) << title;
    };
    game.Start();
    check("Title Card", *FindFirst<TitleImageFocusStamp>());
    ChooseTheLastSong();
    game.Tap("Play");
    check("Song Title", *FindFirst<SongTitleFocusStamp>());
}

TEST_F(Presentation, TheCaptionComesOnceAPlaybackAndNotAfterItHasStopped) {
    game.device.language = "zh-CN";
    ChooseTheLastSong();
    game.Tap("Play");
    const double start = Time::Now();
    EXPECT_NEAR(TimeWhen("Song Title", true) - start, 0.3, 0.05);
    EXPECT_EQ(game.TextOf("Song Title"), "友谊地久天长");
    EXPECT_NEAR(TimeWhen("Song Title", false) - start, 4.9, 0.1);
    // Pauses and resumes the same playback, which must not bring the caption back.
    game.Tap("Play");
    game.Tap("Play");
    game.Wait(1);
    EXPECT_FALSE(game.Shows("Song Title"));

    RecordingServices::Session()->StopPlayback();
    // Stopped well before the 0.3 s are over, so a caption already on its way has to be dropped.
    game.Tap("Play");
    RecordingServices::Session()->StopPlayback();
    game.Wait(1);
    EXPECT_FALSE(game.Shows("Song Title"));
}

TEST_F(Presentation, ThePopupNamesWhatWasUnlockedAndClosesByButtonOrByItself) {
    game.StartAsRegular();
    // The braces belong to the unlocked song's title here. They must come out as they are, not be
    // filled in as a placeholder.
    Core::EventBus::Publish(Core::SongCompletedEvent{"a", "First", "Second {0}"});
    const double completed = Time::Now();
    EXPECT_NEAR(TimeWhen("Song Complete", true) - completed, 1.5, 0.05);
    EXPECT_EQ(game.TextOf("Song Complete/Song"), "First");
    EXPECT_EQ(game.TextOf("Song Complete/Message"), "\"Second {0}\" is unlocked");
    game.Tap("Song Complete/Continue");
    EXPECT_FALSE(game.Shows("Song Complete"));

    // The first one's timer must not close the second.
    Core::EventBus::Publish(Core::SongCompletedEvent{"b", "Second", ""});
    const double shown = TimeWhen("Song Complete", true);
    EXPECT_EQ(game.TextOf("Song Complete/Message"), "You've recorded every song");
    EXPECT_NEAR(TimeWhen("Song Complete", false) - shown,
                SongCompletePopup::Active()->autoHideSeconds, 0.05);
}

TEST_F(Presentation, TheCreditsRollOnceAndGiveBackTheEnvironmentAndTheInterface) {
    ChooseTheLastSong();
    PlayToTheEnd();
    TimeWhen("Credits thanks", true);
    EXPECT_EQ(Environment(), 2);
    EXPECT_FALSE(game.Shows("Library"));
    EXPECT_GT(LevelOf(game.Hear([&] { game.Wait(3); })), -35);
    // Waits for the curtain to be gone from the scene, not just hidden.
    game.WaitUntil([&] { return !game.TryFind("Credits Curtain"); }, 60);
    EXPECT_EQ(Environment(), 0);
    EXPECT_TRUE(CanOrbit());
    EXPECT_LT(LevelOf(game.Hear([&] { game.Wait(1); })), -40);
    game.Tap("Library");
    EXPECT_TRUE(game.Shows("Song List"));

    // The restarted game remembers that the credits have rolled, so the same ending brings none.
    game.Restart();
    game.Choose("Auld Lang Syne");
    PlayToTheEnd();
    game.Step(2);
    EXPECT_FALSE(game.TryFind("Credits Curtain"));
}

TEST_F(Presentation, TheCreditsWaitForACameraMoveBegunInTheSongsLastMoment) {
    ChooseTheLastSong();
    game.Tap("Play");
    // With 0.3 s left the camera move is still under way when the song ends, so both want the
    // camera at once.
    RecordingServices::Session()->SeekTo(RecordingServices::Clock()->SongLength() - 0.3);
    game.Tap("Enter");

    TimeWhen("Credits Curtain", true);
    game.WaitUntil([&] { return !game.TryFind("Credits Curtain"); }, 60);
    // The move must have been completed or kept, or there would be no way back and no library to
    // open.
    game.Tap("Back");
    game.Wait(1);
    game.Tap("Library");
    EXPECT_TRUE(game.Shows("Song List"));
}

TEST_F(Presentation, AStopInTheLastHalfSecondRollsTheCreditsUnlessItIsForATake) {
    const auto rollsAfter = [&](double secondsLeft, const std::function<void()>& stop) {
        // Starts again from the finished save, so credits that rolled in one case do not hold back
        // the next.
        ChooseTheLastSong();
        game.Tap("Play");
        // Opens the overwrite dialog while the song plays on. It has to be up before the last
        // moment, because the final case confirms it.
        game.Tap("Record");
        game.WaitUntil([&] {
            return RecordingServices::Clock()->SongLength() - RecordingServices::SongTime() <
                   secondsLeft;
        });
        EXPECT_TRUE(RecordingServices::Is(RecordingState::Playing));
        stop();
        game.Step(2);
        return game.TryFind("Credits Curtain") != nullptr;
    };
    const auto stop = [] { RecordingServices::Session()->StopPlayback(); };
    // The limit of half a second lies between these two: 0.6 s left is too early, 0.4 s counts as
    // the end.
    EXPECT_FALSE(rollsAfter(0.6, stop));
    EXPECT_TRUE(rollsAfter(0.4, stop));
    // A pause holds the time at which the playback will have stopped.
    EXPECT_TRUE(rollsAfter(0.4, [&] {
        RecordingServices::Session()->PausePlayback();
        game.Wait(1);
        stop();
    }));
    // Confirming stops the playback at the same late moment, but to begin a take, so the credits
    // must stay away and the recording must run.
    EXPECT_FALSE(rollsAfter(0.4, [&] { game.Tap("Overwrite Dialog/Confirm"); }));
    EXPECT_TRUE(RecordingServices::Is(RecordingState::Recording));
}

}  // namespace
}  // namespace Velmora::Testing
