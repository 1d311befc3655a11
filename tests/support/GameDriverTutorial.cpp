/*
 * Gets through the tutorial by looking, on each round, at what the director shows: an open page is
 * turned, a running take is played, and otherwise time passes until one of these comes.
 */
#include "engine/scene/World.h"
#include "game/services/RecordingServices.h"
#include "game/tutorial/TutorialDirector.h"
#include "support/GameDriver.h"

namespace Velmora::Testing {

using namespace Recording;

namespace {

Tutorial::TutorialDirector& Director() {
    return *Ref(FindFirst<Tutorial::TutorialDirector>());
}

}  // namespace

std::string GameDriver::TutorialPage() const {
    const SceneObject* page = Director().OpenPage();
    return page ? page->name : "";
}

void GameDriver::TurnTutorialPage() {
    const std::string page = TutorialPage();
    SceneObject* lit = Director().LitControl();
    Tap(lit ? *lit : Find(page + "/Next"));
    // A press has to change the page; without this, `PlayTutorial` would press the same one
    // forever.
    if (TutorialPage() == page) throw std::runtime_error("The tutorial is stuck on " + page);
    Wait(0.8);
}

void GameDriver::PlayTutorial(const std::function<bool()>& until) {
    const auto stop = [&] { return (until && until()) || !Director().HasUnfinishedChapters(); };
    const auto taking = [] { return RecordingServices::Is(RecordingState::Recording); };
    while (!stop()) {
        if (Director().IsShowing()) {
            TurnTutorialPage();
        } else if (taking()) {
            // The same condition ends the take, so a caller's `until` is noticed between notes and
            // not just between pages.
            FollowTheChart({.until = stop});
        } else {
            WaitUntil([&] { return stop() || Director().IsShowing() || taking(); }, 60);
        }
    }
}

}  // namespace Velmora::Testing
