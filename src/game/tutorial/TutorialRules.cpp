/*
 * Decides what the player may touch during the tutorial. Input is restricted while a page shows or
 * an active sequence has chapters left; AllowsUiInteraction then hands the target to
 * AllowsTutorialTarget, which compares it with the open page's highlight or, between pages, with
 * what the next chapter waits for. ResolveTarget looks up the highlighted object at each check, so
 * song rows and segment buttons may come and go in between.
 */
#include "game/harmonica/BreathHoldButton.h"
#include "game/harmonica/HarmonicaHole.h"
#include "game/progress/GameManager.h"
#include "game/screens/EnvironmentSwitchUi.h"
#include "game/screens/PlayheadScrubber.h"
#include "game/screens/RecordBar.h"
#include "game/screens/SongSelector.h"
#include "game/services/RecordingServices.h"
#include "game/tutorial/TutorialDirector.h"

namespace Velmora::Tutorial {

using namespace Instruments::Harmonica;
using namespace Recording;
using namespace Recording::UI;
using enum TutorialTrigger;

namespace {

bool IsInPlayback() {
    return RecordingServices::Is(RecordingState::Playing) ||
           RecordingServices::Is(RecordingState::Paused);
}

SceneObject* ObjectOf(const Button* button) {
    return button ? &button->Object() : nullptr;
}

}  // namespace

bool TutorialDirector::IsInputRestricted() const {
    return IsShowing() || (_sequenceActive && HasUnfinishedChapters());
}

bool TutorialDirector::AllowsUiInteraction(const SceneObject* target) const {
    // A press that hits nothing, a null target, is refused while input is restricted.
    return !IsInputRestricted() || (target && AllowsTutorialTarget(*target));
}

bool TutorialDirector::AllowsTutorialTarget(const SceneObject& target) const {
    // The playhead scrubber passes before the page is considered, so it works both on a page and
    // between chapters.
    if (target.GetInParent<PlayheadScrubber>()) return true;
    if (!IsShowing()) return AllowsBetweenChapters(target);
    // A page without a highlight allows everything within it. A highlight that resolves to null
    // allows nothing; it does not fall back to the page.
    return IsWithin(target, _curHl ? ResolveTarget(_curHl) : OpenPage());
}

bool TutorialDirector::AllowsBetweenChapters(const SceneObject& target) const {
    const int next = ChaptersDone();
    // The next chapter waits for a take, so the holes and the breath button must stay playable
    // while one is being recorded.
    if (HasTrigger(next, ChapterRecorded) && RecordingServices::Is(RecordingState::Recording)) {
        return target.GetInParent<HarmonicaHole>() || target.GetInParent<BreathHoldButton>();
    }
    if (!HasTrigger(next, PlaybackFinished) || !IsInPlayback()) return false;

    const auto* arrows = target.GetInParent<EnvironmentSwitchUi>();
    if (arrows && arrows->IsSwitchButton(&target)) return true;
    // While paused, the control that started playback is allowed as well, so that the recording
    // can go on; while playing it is refused.
    return RecordingServices::Is(RecordingState::Paused) && StartedPlayback(target);
}

/// Whether an earlier page lit it to have the recording played.
bool TutorialDirector::StartedPlayback(const SceneObject& target) const {
    for (int chapter = 0; chapter < ChaptersDone(); ++chapter) {
        if (!HasTrigger(chapter, BackToOverview)) continue;
        for (const SceneObject* page : chapters[chapter].pages) {
            if (IsWithin(target, ResolveTarget(HighlightOf(page)))) return true;
        }
    }
    return false;
}

bool TutorialDirector::IsFullPlaybackPending() const {
    if (!panel || !FirstSong() || Game::GameManager::SelectedSong() != FirstSong()) return false;
    const int next = ChaptersDone();
    // A `BackToOverview` chapter that comes next is looked past: if it is chapter 4, chapter 5 is
    // tested for `PlaybackFinished`. Otherwise the next chapter itself is tested.
    return HasTrigger(HasTrigger(next, BackToOverview) ? next + 1 : next, PlaybackFinished);
}

bool TutorialDirector::IsPlaybackProtected() const {
    return RequiresFullPlayback() && IsInPlayback();
}

const TutorialDirector::PageHighlight* TutorialDirector::HighlightOf(
    const SceneObject* page) const {
    const auto found = _highlightByPage.find(page);
    // The pointer leads into the map, so it is good only as long as the entry stays there.
    return found == _highlightByPage.end() ? nullptr : &found->second;
}

SceneObject* TutorialDirector::ResolveTarget(const PageHighlight* highlight) {
    if (!highlight) return nullptr;
    if (highlight->kind == TutorialHighlightKind::HbdOption) return FirstSongRow();
    if (highlight->kind == TutorialHighlightKind::SegmentBox) {
        // Falls back to a search of the scene when no bar is active, so a segment can be resolved
        // in that case too.
        const RecordBar* bar = RecordBar::Active() ? RecordBar::Active() : FindFirst<RecordBar>();
        return bar ? ObjectOf(bar->SegmentButton(highlight->segmentIndex)) : nullptr;
    }
    return highlight->target;
}

SceneObject* TutorialDirector::FirstSongRow() {
    const SongSelector* selector = SongSelector::Active();
    if (!selector || !selector->IsOpen() || !FirstSong()) return nullptr;
    return ObjectOf(selector->OptionButtonOf(FirstSong()));
}

bool TutorialDirector::IsWithin(const SceneObject& target, const SceneObject* allowed) {
    // An allowed object that is missing or inactive permits nothing, not even what lies inside it.
    return allowed && allowed->ActiveInHierarchy() && target.IsWithin(*allowed);
}

}  // namespace Velmora::Tutorial
