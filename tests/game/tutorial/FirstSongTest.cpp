/*
 * Plays the game's own tutorial from first start to last page on a simulated device, and checks
 * that quitting, stray presses, minimising or other input devices neither break nor skip it. The
 * fixture drives the inherited `game` until a page, a recording state or the end is reached, then
 * reads the result from the director and the recording services. Progress and takes outlive
 * `game.Restart()`, so a test builds on what it did before the restart. `Situation()` is taken
 * before and after a disturbance, and the two must be equal.
 */
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "game/audio/MusicTransport.h"
#include "game/core/EventBus.h"
#include "game/environment/EnvironmentSwitcher.h"
#include "game/progress/GameManager.h"
#include "game/score/BakedChart.h"
#include "game/services/ChartNoteStyle.h"
#include "game/stage/StageDirector.h"
#include "game/tutorial/AndroidSongSelectionHint.h"
#include "game/tutorial/TutorialDirector.h"
#include "support/Playthrough.h"

namespace Velmora::Testing {
namespace {

using namespace Recording;
using namespace Tutorial;
using Game::GameManager;
using enum RecordingState;

// The order counts as well as the names: one test compares the visited pages with this list as a
// whole, another expects them one by one as it turns the pages.
const std::vector<std::string> EveryPage{
    "welcome",    "open-library", "choose-song", "press-record", "lanes",    "try-hole", "breaths",
    "try-breath", "ready",        "recorded",    "press-play",   "unlocked", "help"};

class FirstSong : public Playthrough {
protected:
    FirstSong() { game.frameSeconds = 1.0 / 30; }

    static TutorialDirector& Director() { return *Ref(FindFirst<TutorialDirector>()); }
    static double SongTime() { return RecordingServices::SongTime(); }
    static const std::vector<PerformanceNote>& Notes() {
        return RecordingServices::Session()->GetNotes(Core::InstrumentId::Harmonica);
    }
    // A complete take of the first song has as many notes as its chart, so tests compare this with
    // `Notes().size()` to find lost or doubled notes.
    static size_t ChartSize() { return TutorialDirector::FirstSong()->chart->notes.size(); }

    /// Plays on until a page is open; empty when the tutorial is over.
    std::string NextPage() {
        game.PlayTutorial([] { return Director().IsShowing(); });
        return game.TutorialPage();
    }
    // PlayTutorial also returns when the tutorial ends, so the page is checked again afterwards. A
    // failed ASSERT leaves only this helper, and the calling test carries on.
    void PlayTo(const std::string& page) {
        game.PlayTutorial([&] { return game.TutorialPage() == page; });
        ASSERT_EQ(game.TutorialPage(), page);
    }
    // Stops in the middle of a take or a playback, at the first moment past `songTime`. The state
    // is checked again because the tutorial may have ended without getting there.
    void PlayInto(RecordingState state, double songTime) {
        game.PlayTutorial([=] { return RecordingServices::Is(state) && SongTime() > songTime; });
        ASSERT_TRUE(RecordingServices::Is(state));
    }
    // With no stop condition PlayTutorial runs on to the end. After that no page may be open and
    // the song list must answer again.
    void ExpectToFinish() {
        game.PlayTutorial();
        EXPECT_FALSE(Director().IsShowing());
        EXPECT_TRUE(game.CanChoose("Twinkle, Twinkle, Little Star"));
    }

    // The first step lets the game handle the pause before 600 go by in a single step. Only the
    // pause is taken back; no event returns the focus.
    void Minimise() {
        game.device.Send(FocusLost{});
        game.device.Send(PauseInput{true});
        game.Step();
        game.StepBy(600);
        game.device.Send(PauseInput{false});
        game.Step(2);
    }

    /// Taps the middle of every control but those `spared`, and tries the keyboard.
    void PressEverythingElse(const std::function<bool(const SceneObject&)>& spared) {
        // The list starts with a fixed point near the corner, so a tap that is aimed at no control
        // is tried too.
        std::vector<Vec2> points{{2, 2}};
        // Points and spared areas are gathered in full before the first tap, because a tap may
        // change what is on screen and a spared area can turn up after a point that it covers.
        std::vector<Rect> keepOut;
        for (IPressHandler* handler : FindAll<IPressHandler>()) {
            SceneObject& control = dynamic_cast<Component&>(*handler).Object();
            const Vec2 middle = game.PointOn(control);
            if (spared(control)) {
                keepOut.push_back(control.Get<UiRect>()->ScreenRect());
            } else {
                points.push_back(middle);
            }
        }
        // A control whose middle lies under a spared one is left out, since a tap there could land
        // on the spared control instead.
        for (const Vec2 point : points) {
            const auto covers = [&](const Rect& area) { return area.Contains(point); };
            if (std::ranges::none_of(keepOut, covers)) game.Tap(point);
        }
        for (const Key key : {Key::Tab, Key::Enter, Key::Escape}) {
            game.SetKey(key, true);
            game.SetKey(key, false);
        }
    }
    /// Whatever a stray press could change.
    auto Situation() {
        // The page must stay the first element: the minimising test reads it with `std::get<0>`.
        // Two results are compared with ==, so whatever is added here must hold still while a test
        // presses about.
        return std::tuple(
            game.TutorialPage(), GameManager::SelectedSong(), RecordingServices::Session()->State(),
            Audio::MusicTransport::Instance()->IsPlaying(),
            Game::StageDirector::Instance()->IsOverview(), game.Shows("Song List"),
            game.Shows("Overwrite Dialog"), EnvironmentSwitcher::Instance()->IsSwitching(),
            EnvironmentSwitcher::Instance()->CurrentIndex());
    }
};

TEST_F(FirstSong, ANewPlayerIsLedFromTheLogoToTheEndByTouchAlone) {
    game.Start();
    EXPECT_TRUE(game.Shows("Company Logo Overlay"));
    std::vector<std::string> pages;
    // NextPage plays up to a page and TurnTutorialPage leaves it. Without the turn, the same page
    // would be met again and the loop would not end.
    while (!NextPage().empty()) {
        pages.push_back(game.TutorialPage());
        EXPECT_FALSE(game.Shows("Song Complete")) << "under " << pages.back();
        if (pages.back() == "ready") {
            // The lessons before this page have the player try a hole and a breath. The song must
            // still stand at its start, or the take would begin with notes already missed.
            EXPECT_LT(SongTime(), 0.1) << "the take ran during the lesson";
        }
        game.TurnTutorialPage();
    }
    EXPECT_EQ(pages, EveryPage);
    EXPECT_EQ(Notes().size(), ChartSize()) << "the practice note is not part of the take";
    EXPECT_TRUE(EventSystem::Current()->sendNavigationEvents);

    game.Restart();
    // Gives the tutorial time to open after the restart. Checked at once, a tutorial that wrongly
    // came back might not be showing yet.
    game.Wait(2);
    EXPECT_FALSE(Director().IsShowing());
    EXPECT_TRUE(game.CanChoose("Twinkle, Twinkle, Little Star"));
}

// Each page is expected twice, before and after a restart, and only then turned. A page saved as
// done too early would be skipped here, and one saved too late would bring back the page before
// it.
TEST_F(FirstSong, QuittingOnAnyPageComesBackToIt) {
    game.Restart();
    for (const std::string& page : EveryPage) {
        ASSERT_EQ(NextPage(), page);
        game.Restart();
        ASSERT_EQ(NextPage(), page);
        game.TurnTutorialPage();
    }
    ExpectToFinish();
    // The restarts along the way must leave one whole take, neither cut short nor recorded twice.
    EXPECT_EQ(Notes().size(), ChartSize());
}

// Between pages there is no page to come back to, so the restart must take up the recording or the
// playback itself. Both begin again from the start of the song: a take left after 12 seconds is
// found below 1.
TEST_F(FirstSong, QuittingBetweenPagesTakesUpTheTakeOrThePlaybackAgain) {
    game.Restart();
    PlayInto(Recording, 12);
    game.Restart();
    game.WaitUntil([] { return RecordingServices::Is(Recording); }, 2);
    EXPECT_LT(SongTime(), 1);

    // The take is saved, and the page that follows it has not come yet.
    game.PlayTutorial(RecordingServices::AnyChapterRecorded);
    game.Restart();
    EXPECT_EQ(NextPage(), "recorded");
    EXPECT_EQ(Notes().size(), ChartSize());

    // Once the playback has been started, the pages before it are done. After the restart it runs
    // again by itself and leads to "unlocked", not back to "press-play".
    PlayInto(Playing, 8);
    game.Restart();
    game.WaitUntil([] { return RecordingServices::Is(Playing); }, 2);
    EXPECT_LT(SongTime(), 1);
    EXPECT_EQ(NextPage(), "unlocked");
    ExpectToFinish();
}

// The save claims five finished chapters but holds no take, so the tutorial goes back to
// "press-record" instead of trusting the number. The pages of the repeated lesson are kept over a
// restart as well.
TEST_F(FirstSong, AMissingTakeIsRecordedAgainEvenAcrossRestarts) {
    game.StartAsRegular(R"("tutorialChapterDone":5)");
    EXPECT_EQ(NextPage(), "press-record");
    PlayTo("breaths");
    game.Restart();
    EXPECT_EQ(NextPage(), "breaths");
    PlayInto(Recording, 8);
    game.Restart();
    EXPECT_EQ(NextPage(), "recorded");
    // Recording the take again must not lower the saved count, so it is still 5 when "recorded"
    // opens.
    EXPECT_EQ(TutorialDirector::SavedChaptersDone(), 5);
    ExpectToFinish();
}

TEST_F(FirstSong, APressThatThePageDoesNotAskForDoesNothing) {
    game.Restart();
    while (!NextPage().empty()) {
        const auto before = Situation();
        // Spared are the control that the page lights up and whatever lies on the page itself, as
        // these are what may turn it. LitControl can be null on a page without one, and then the
        // comparison simply matches nothing.
        PressEverythingElse([](const SceneObject& control) {
            return &control == Director().LitControl() || control.IsWithin(*Director().OpenPage());
        });
        ASSERT_EQ(Situation(), before);
        game.TurnTutorialPage();
    }
}

TEST_F(FirstSong, NothingInterruptsTheTakeOrThePlaybackButThePlaceMayChange) {
    game.Restart();
    PlayInto(Recording, 8);
    auto before = Situation();
    // No page is open during the take, so nothing is spared, and even the environment buttons must
    // do nothing.
    PressEverythingElse([](const SceneObject&) { return false; });
    EXPECT_EQ(Situation(), before);

    PlayInto(Playing, 8);
    before = Situation();
    const double from = SongTime(), started = Time::Now();
    // During the playback the environment buttons do work, so they are left out here and tried on
    // their own below.
    PressEverythingElse([](const SceneObject& it) { return it.name.ends_with("Environment"); });
    EXPECT_EQ(Situation(), before);
    // The song must have moved on by as much as the clock did. A tap that landed on the scrubber
    // would make the two differ, which Situation cannot show because it holds no song time.
    EXPECT_NEAR(SongTime() - from, Time::Now() - started, 0.01) << "the scrubber moved it";
    game.Tap("Next Environment");
    EXPECT_TRUE(EnvironmentSwitcher::Instance()->IsSwitching());

    // A playback that has stalled can be started again.
    game.WaitUntilReady();
    // Pauses the transport behind the session's back. The session must notice within two steps,
    // and Play then starts the song from its beginning instead of going on from the middle.
    Audio::MusicTransport::Instance()->Pause();
    game.Step(2);
    ASSERT_TRUE(RecordingServices::Is(Paused));
    game.Tap("Play");
    EXPECT_LT(SongTime(), 0.1);
    ExpectToFinish();
}

TEST_F(FirstSong, SomeoneWhoPlaysNoNoteAndKeepsMinimisingStillFinishes) {
    game.Restart();
    // The rounds are capped, so a tutorial that no longer moves on fails with a message instead of
    // hanging the test.
    for (int rounds = 0; Director().HasUnfinishedChapters(); ++rounds) {
        ASSERT_LT(rounds, 100) << "stuck";
        const auto before = Situation();
        Minimise();
        if (Director().IsShowing()) {
            // With no page open before, one may have come up while minimised, and the situation
            // then differs rightly. Only a page that was already open has to be found as it was
            // left.
            if (!std::get<0>(before).empty()) {
                EXPECT_EQ(Situation(), before);
            }
            game.TurnTutorialPage();
        } else {
            game.Wait(3);
        }
    }
    EXPECT_THAT(Notes(), testing::IsEmpty());
    ExpectToFinish();
}

TEST_F(FirstSong, CanBePlayedWithTheMouseAndTheSpaceKey) {
    const auto mouse = [&](PointerAction action, SceneObject& control) {
        game.device.Send(PointerInput{.action = action, .position = game.PointOn(control)});
        game.Step();
    };
    const auto clickThroughPages = [&] {
        // Waits for the next run of pages, up to 60 seconds, then clicks until none is open. The
        // lit control is clicked where a page has one, otherwise its Next button. The cap of 20
        // clicks ends the loop on a page that will not turn.
        game.WaitUntil([] { return Director().IsShowing(); }, 60);
        for (int clicks = 0; Director().IsShowing() && clicks < 20; ++clicks) {
            SceneObject* lit = Director().LitControl();
            SceneObject& control = lit ? *lit : game.Find(game.TutorialPage() + "/Next");
            mouse(PointerAction::Down, control);
            mouse(PointerAction::Up, control);
            game.Wait(0.8);
        }
    };
    game.Restart();
    clickThroughPages();
    const Score::BakedChart chart = Score::BakedChart::Bake(GameManager::SelectedSong());
    for (const Score::Baked& note : chart.notes) {
        // Space held down means draw and released means blow, so it is set before the hole is
        // clicked.
        game.SetKey(Key::Space, note.dir == BreathDirection::Draw);
        // Clicks from 0.05 seconds before the note is due, close enough to count as a hit.
        game.WaitUntil([&] { return SongTime() > note.hit - 0.05; });
        // Columns count from 0 and the holes on screen from 1, so column 0 is "Hole 1".
        SceneObject& hole = game.Find(fmt::format("Hole {}", note.column + 1));
        mouse(PointerAction::Down, hole);
        mouse(PointerAction::Up, hole);
    }
    // Called twice because a playback lies between: the first call clicks through the pages after
    // the take, the second waits for those that follow the playback.
    clickThroughPages();
    clickThroughPages();

    EXPECT_FALSE(Director().HasUnfinishedChapters());
    // Has to stop the test on a mismatch, as the loop below uses one index for both lists.
    ASSERT_EQ(Notes().size(), chart.notes.size());
    for (size_t i = 0; i < chart.notes.size(); ++i) {
        EXPECT_EQ(HarmonicaInputId::DirectionOf(Notes()[i].InputId), int(chart.notes[i].dir)) << i;
    }
}

TEST_F(FirstSong, TheHintFollowsTheEndOfTheSongsName) {
    game.Restart();
    PlayTo("choose-song");
    Text& name = *Director().LitControl()->Find("Label_Song Name")->Get<Text>();
    const UiRect& hint = *game.Find("Song Hint").Get<UiRect>();
    // ScreenRect is measured on the screen but the gap of 24 in canvas units, so the gap has to be
    // scaled.
    const float scale = Canvas::RootOf(hint.Object())->Scale();
    for (const char* text : {"Happy Birthday", "生日快乐"}) {
        name.text = text;
        game.Step();
        const Rect bounds = name.TextBounds(), area = hint.ScreenRect();
        // The text's bounds are local to its object and must be converted before they can be
        // compared with the hint. The end of the name is the right edge at half height, which
        // moves with the length and the script of the text.
        const Vec3 end = name.Object().PointToWorld({bounds.max.x, bounds.Center().y, 0});
        EXPECT_NEAR(area.min.x, end.x + 24 * scale, 0.01);
        // The point of the hint that meets the name lies 41/75 of the way up its height, a little
        // off the middle.
        EXPECT_NEAR(area.min.y + area.Size().y * 41 / 75, end.y, 0.01);
    }
}

// Six chapters are saved as done and the sequel has six empty ones before its own, so the new
// chapter at index 6 is the next to show. Its trigger is entering the recording, so the stage must
// leave the overview before the page can open.
TEST_F(FirstSong, AChapterOfTheCloseUpIsResumedThereAndCanAskForAChapterBox) {
    // The game's own tutorial has no such chapter, so one is added after its last.
    game.StartAsRegular(R"("tutorialChapterDone":6)");
    auto& sequel = NewObject("Sequel").Add<TutorialDirector>([](TutorialDirector& it) {
        it.panel = NewObject("Panel");
        SceneObject& page = it.panel->AddChild("Page");
        it.chapters.resize(6);
        it.chapters.push_back({"", TutorialTrigger::RecordingEntered, {page}});
        it.pageHighlights = {{.page = page, .kind = TutorialHighlightKind::SegmentBox}};
    });
    Core::EventBus::Publish(Core::TutorialRequestedEvent{});
    game.WaitUntil([&] { return sequel.IsShowing(); }, 5);
    EXPECT_FALSE(Game::StageDirector::Instance()->IsOverview());
    game.Tap("Chapter 1");
    EXPECT_FALSE(sequel.HasUnfinishedChapters());
}

TEST_F(FirstSong, TheHelpShowsEachLessonAndSwitchesTheNoteStyle) {
    game.StartAsRegular();
    game.Tap("Help");
    EXPECT_EQ(game.TextOf("Help Menu/Title"), "Help and settings");
    for (const std::string lesson : {"Playing", "Recording", "Your own songs"}) {
        // The next pass taps the menu again, so turning a lesson's last page must have brought the
        // menu back.
        game.Tap("Help Menu/" + lesson);
        EXPECT_FALSE(game.Shows("Help Menu"));
        EXPECT_EQ(game.TextOf(game.TutorialPage()), lesson);
        game.TurnTutorialPage();
    }
    game.Tap("Note Style");
    EXPECT_TRUE(Score::ChartNoteStyle::HollowBlow());
    // The menu is still open, so the library behind it must not react. It can be used again once
    // the menu is closed.
    game.Tap("Library");
    EXPECT_FALSE(game.Shows("Song List"));
    game.Tap("Help Menu/Close");
    EXPECT_TRUE(game.CanChoose("Happy Birthday"));
}

}  // namespace
}  // namespace Velmora::Testing
