/*
 * Checks the rules by which TutorialDirector opens, delays and closes chapters, using small
 * made-up chapters in place of the game's. A test calls `Author` first, then sends triggers over
 * the EventBus, through the session or with `TryShow`, and turns pages with `Advance`. What came
 * of it is read from `Shown()`, from TutorialGates and from the playback clock.
 */
#include "game/tutorial/TutorialDirector.h"

#include "game/core/EventBus.h"
#include "support/BareStudio.h"

namespace Velmora::Testing {
namespace {

using namespace Recording;
using namespace Tutorial;
using Core::EventBus;
using enum TutorialTrigger;

/// Chapters that the game's own tutorial does not have, on blank pages and with no stage.
class Chapters : public BareStudio {
protected:
    /// One chapter for each trigger, with pages "a" and "b" after its index.
    TutorialDirector& Author(const std::vector<TutorialTrigger>& triggers,
                             const std::function<void(TutorialDirector&)>& more = {}) {
        // With two triggers the pages are "0a", "0b", "1a" and "1b". `more` runs last, when the
        // chapters and their pages exist, so that it can attach highlights to them.
        director = NewObject("Director").Add<TutorialDirector>([&](TutorialDirector& it) {
            it.panel = NewObject("Panel");
            it.helpMenuPage = it.panel->AddChild("menu");
            for (const TutorialTrigger trigger : triggers) {
                const std::string index = std::to_string(it.chapters.size());
                it.chapters.push_back(
                    {"",
                     trigger,
                     {it.panel->AddChild(index + "a"), it.panel->AddChild(index + "b")}});
            }
            if (more) more(it);
        });
        return *director;
    }
    // The names of all open pages are joined, so a second page left open by mistake shows up as
    // "0a1a" and fails the comparison. Empty means that none is open.
    std::string Shown() const {
        std::string names;
        for (const SceneObject* page : director->panel->Children()) {
            if (page->ActiveInHierarchy()) names += page->name;
        }
        return names;
    }
    // Takes two steps because authored chapters have two pages; it must start on the "a" page.
    void CloseChapter() {
        director->Advance();
        director->Advance();
    }

    // Set by `Author`, so that has to run before the other helpers.
    Ref<TutorialDirector> director;
};

TEST_F(Chapters, ATriggerWaitsForTheOpenChapterOrTheHelpAndAnEarlyOneIsDropped) {
    Author({SongSelected, RecordingEntered, BackToOverview}).ShowHelp();
    Select();
    EXPECT_EQ(Shown(), "menu");
    director->CloseHelp();
    EXPECT_EQ(Shown(), "0a");

    // Both triggers arrive while chapter 0 is open. The first belongs to the next chapter and is
    // kept, so "1a" follows. The second belongs to chapter 2, whose turn has not come, and is
    // dropped: closing chapter 1 opens nothing.
    EventBus::Publish(Game::StageFocusChangedEvent{.Focused = true});
    EventBus::Publish(Game::StageFocusChangedEvent{.Focused = false});
    CloseChapter();
    EXPECT_EQ(Shown(), "1a");
    CloseChapter();
    director->ShowHelp();
    EXPECT_EQ(Shown(), "");
    EXPECT_TRUE(TutorialGates::IsInputRestricted());
}

TEST_F(Chapters, TheChapterAfterATakeComesLateAndGoingBackTurnsItsPage) {
    Author({ChapterRecorded, BackToOverview});
    EventBus::Publish(ChapterRecordedEvent{});
    // The page is due about a second after the take: not yet at 0.9, but there at 1.1. Input is
    // restricted during the wait already, so that the player cannot wander off before it opens.
    world.Step(0.9);
    EXPECT_EQ(Shown(), "");
    EXPECT_TRUE(TutorialGates::IsInputRestricted());
    world.Step(0.2);
    EXPECT_EQ(Shown(), "0a");

    director->Advance();
    // One event does two things here: it turns "0b", the last page of chapter 0, and then serves
    // as the trigger of chapter 1.
    EventBus::Publish(Game::StageFocusChangedEvent{.Focused = false});
    EXPECT_EQ(Shown(), "1a");
}

TEST_F(Chapters, ADelayCutShortByDisablingEndsOnEnabling) {
    Author({ChapterRecorded});
    EventBus::Publish(ChapterRecordedEvent{});
    // Disabling must lift the restriction, or input would stay blocked with no page to release it.
    // Enabling opens the page at once, without waiting out the rest of the delay.
    director->SetEnabled(false);
    EXPECT_FALSE(TutorialGates::IsInputRestricted());
    director->SetEnabled(true);
    EXPECT_EQ(Shown(), "0a");
}

TEST_F(Chapters, TheHelpHoldsAPlaybackAndLeavesAPausedOneAlone) {
    Author({});
    Load({}, {{0, 5.0}});
    session.PlayAll();
    director->ShowHelp();
    Step();
    // The help stops the clock but leaves the session in Playing. Disabling the director lets go
    // of the clock, and enabling it with the help still open stops it again.
    EXPECT_FALSE(clock.IsPlaying());
    EXPECT_EQ(session.State(), RecordingState::Playing);

    director->SetEnabled(false);
    EXPECT_TRUE(clock.IsPlaying());
    director->SetEnabled(true);
    EXPECT_FALSE(clock.IsPlaying());
    director->CloseHelp();
    EXPECT_TRUE(clock.IsPlaying());

    // The player paused this one, so closing the help must not start it.
    session.PausePlayback();
    director->ShowHelp();
    director->CloseHelp();
    EXPECT_FALSE(clock.IsPlaying());
}

TEST_F(Chapters, APlaybackThatIsPausedAndStoppedHasNotFinished) {
    Author({PlaybackFinished});
    Load({}, {{0, 5.0}});
    session.PlayAll();
    session.PausePlayback();
    EXPECT_TRUE(TutorialGates::IsPlaybackProtected());
    // Stopping from a pause does not count as finishing, while stopping from Playing does, so only
    // the second stop opens the chapter.
    session.StopPlayback();
    EXPECT_EQ(Shown(), "");
    session.PlayAll();
    session.StopPlayback();
    EXPECT_EQ(Shown(), "0a");
}

TEST_F(Chapters, APressThatHasAlreadyTurnedItsPageTurnsNoOther) {
    SceneObject& control = AddRect(NewObject("Screen"), "Play").Object();
    Button& button = control.Add<Button>();
    // A single press reaches the director in two ways, as a click on the lit control and as the
    // state change published here. Both pages light the same control, so counting the press twice
    // would turn "0b" as well and close the chapter.
    button.onClick.Add(
        button, [] { EventBus::Publish(RecordingStateChangedEvent{RecordingState::Playing}); });
    Author({BackToOverview}, [&](TutorialDirector& it) {
        for (SceneObject* page : it.chapters[0].pages) {
            it.pageHighlights.push_back({.page = page, .target = control});
        }
    }).TryShow(BackToOverview);
    button.OnSubmit();
    EXPECT_EQ(Shown(), "0b");
}

TEST_F(Chapters, ALitControlIsLeftAsItWasFound) {
    SceneObject& screen = NewObject("Screen");
    screen.Add<Canvas>();
    SceneObject& plain = AddRect(screen, "Plain").Object();
    Canvas& own = AddRect(screen, "Own").Object().Add<Canvas>();
    Author({GameStart}, [&](TutorialDirector& it) {
        it.pageHighlights = {{.page = it.chapters[0].pages[0], .target = plain},
                             {.page = it.chapters[0].pages[1], .target = own.Object()}};
    }).TryShow(GameStart);
    EXPECT_EQ(Ref(plain.Get<Canvas>())->sortingOrder, 210);

    // The test gave this control neither a Button nor a Canvas: the director added both for as
    // long as it is lit. Once the page turns, only the one component that it started with may
    // remain.
    Ref(plain.Get<Button>())->OnSubmit();
    EXPECT_EQ(Shown(), "0b");
    EXPECT_EQ(plain.GetAll<Component>().size(), 1u);
    // A control with a canvas of its own keeps it: its sorting is not overridden on its page, and
    // the same canvas is there after the chapter has closed.
    EXPECT_FALSE(own.overrideSorting);
    director->Advance();
    EXPECT_EQ(own.Object().Get<Canvas>(), &own);
}

}  // namespace
}  // namespace Velmora::Testing
