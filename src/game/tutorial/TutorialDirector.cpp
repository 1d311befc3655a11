/*
 * Runs the chapters in order, one at a time. Game events reach TryShow as triggers, and it opens
 * the next chapter only if the trigger is that chapter's own; one that comes while something else
 * is open may wait in _pending. ShowPage then shows and saves the page and lights its control.
 * Advance, called by page buttons and lit controls alike, turns the page or closes the chapter,
 * counts it as done and tries the waiting trigger. Awake has to come first, since it creates the
 * highlighter and the input gate that the rest use.
 */
#include "game/tutorial/TutorialDirector.h"

#include "game/audio/MusicTransport.h"
#include "game/core/EventBus.h"
#include "game/progress/GameManager.h"
#include "game/screens/Controls.h"
#include "game/stage/StageDirector.h"

namespace Velmora::Tutorial {

using namespace Recording;
using namespace Recording::UI;
using enum TutorialTrigger;
using Audio::MusicTransport;
using Core::EventBus;
using Game::GameManager;

namespace {

// Services that are not ready count as idle, so callers need no check of their own.
RecordingState SessionState() {
    return RecordingServices::Ready() ? RecordingServices::Session()->State()
                                      : RecordingState::Idle;
}

}  // namespace

void TutorialDirector::Awake() {
    for (const Chapter& chapter : chapters) {
        for (SceneObject* page : chapter.pages) PreparePage(page, &TutorialDirector::Advance);
    }
    for (const PageHighlight& highlight : pageHighlights) {
        if (highlight.page) _highlightByPage[highlight.page] = highlight;
    }
    // Has to exist before ShowPage below, which uses it even with no chapter open.
    _hl.emplace(
        highlightSortingOrder, [this] { Advance(); }, [this] { return _pageGeneration; });
    _inputGate = Object().GetOrAdd<TutorialInputGate>();
    PrepareHelp();
    ShowPage();
    SetShown(panel, false);
}

void TutorialDirector::PreparePage(SceneObject* page, void (TutorialDirector::*onClick)()) {
    if (!page) return;
    PreparePageGraphics(*page);
    for (Button* button : page->GetAllInChildren<Button>(Inactive::Include)) {
        Wire(button, this, onClick);
    }
}

void TutorialDirector::PreparePageGraphics(SceneObject& page) {
    for (Graphic* graphic : page.GetAllInChildren<Graphic>(Inactive::Include)) {
        // Only graphics on or under a Selectable go on catching presses, so a page's text and
        // pictures don't get in the way of them.
        if (!graphic->Object().GetInParent<Selectable>()) graphic->raycastTarget = false;
    }
}

void TutorialDirector::OnEnable() {
    TutorialGates::Activate(*this, *this);
    _inputGate->SetEnabled(true);
    _prevRecordingState = SessionState();
    EventBus::Listen(this, &TutorialDirector::OnTutorialRequested);
    EventBus::Listen(this, &TutorialDirector::OnStageFocus);
    EventBus::Listen(this, &TutorialDirector::OnSongChanged);
    EventBus::Listen(this, &TutorialDirector::OnRecordingState);
    EventBus::Listen(this, &TutorialDirector::OnChapterRecorded);

    // A delay still waiting when this is enabled again ends here at once, instead of being counted
    // anew.
    if (_waitingForRecordedChapter) FinishRecordedChapterDelay();
    const Chapter* open = ChapterAt(_chapter);
    // OnDisable let the clock run again, so an open page that needs it still has to stop it once
    // more.
    if (_helpPage || (open && open->pauseTransport)) FreezeTransport();
}

// A control may come into being after its page is shown, so it is looked for on every frame.
void TutorialDirector::LateUpdate() {
    RestoreStartup();
    _hl->Maintain(IsShown(panel) ? ResolveTarget(_curHl) : nullptr);
}

void TutorialDirector::OnDisable() {
    _hl->Restore();
    if (_inputGate) _inputGate->SetEnabled(false);
    ReleaseTransport();
}

int TutorialDirector::SavedChaptersDone() {
    const Game::IProgressStore* store = GameManager::SavedGame();
    return store ? store->TutorialChapterDone() : 0;
}

int TutorialDirector::ChaptersDone() const {
    // A replay counts from its own checkpoint; -1 means that none is under way.
    return _recoveryChapter >= 0 ? _recoveryChapter : SavedChaptersDone();
}

bool TutorialDirector::HasUnfinishedChapters() const {
    return !chapters.empty() && ChaptersDone() < std::ssize(chapters);
}

Songs::SongDefinition* TutorialDirector::FirstSong() {
    const GameManager* manager = GameManager::Instance();
    return manager && manager->Library() ? manager->Library()->At(0) : nullptr;
}

const TutorialDirector::Chapter* TutorialDirector::ChapterAt(int index) const {
    return index >= 0 && index < std::ssize(chapters) ? &chapters[index] : nullptr;
}

bool TutorialDirector::HasTrigger(int chapter, TutorialTrigger trigger) const {
    return ChapterAt(chapter) && chapters[chapter].trigger == trigger;
}

int TutorialDirector::ChapterIndex(TutorialTrigger trigger) const {
    const auto found = std::ranges::find(chapters, trigger, &Chapter::trigger);
    return found == chapters.end() ? -1 : int(found - chapters.begin());
}

SceneObject* TutorialDirector::OpenPage() const {
    // Indexes without a check: TryShow never opens a chapter that has no pages, and Advance stays
    // within the last one.
    return _chapter >= 0 ? chapters[_chapter].pages[_page] : _helpPage;
}

void TutorialDirector::TryShow(TutorialTrigger trigger) {
    if (!panel) return;
    if (_chapter >= 0) {
        // Only the chapter right after the open one can wait. With chapter 2 open, chapter 3's
        // trigger is kept and any other is dropped.
        if (HasTrigger(_chapter + 1, trigger)) _pending = trigger;
        return;
    }
    const int next = ChaptersDone();
    if (!HasTrigger(next, trigger) || chapters[next].pages.empty()) return;
    if (_helpPage) {
        _pending = trigger;
        return;
    }

    _pending.reset();
    _sequenceActive = true;
    _chapter = next;
    const int lastPage = int(chapters[next].pages.size()) - 1;
    // The saved page may lie beyond the chapter's end: page 5 of a chapter with three pages
    // becomes index 2.
    _page = _restorePending && _restoreHadPage ? Clamp(_restorePage, 0, lastPage) : 0;
    panel->SetActive(true);
    ShowPage();
    if (chapters[next].pauseTransport) FreezeTransport();
}

void TutorialDirector::ShowPage() {
    // Raised before anything else, so a listener from the previous page no longer matches.
    // Otherwise a control whose own action turned the page would turn it a second time.
    ++_pageGeneration;
    SceneObject* open = _chapter >= 0 ? OpenPage() : nullptr;
    for (const Chapter& chapter : chapters) {
        for (SceneObject* page : chapter.pages) SetShown(page, page == open);
    }
    Game::IProgressStore* store = GameManager::SavedGame();
    if (open && store) store->SaveTutorialPage(_chapter, _page);
    _curHl = HighlightOf(open);
    _hl->Maintain(ResolveTarget(_curHl));
    _inputGate->SyncNavigation();
}

void TutorialDirector::Advance() {
    if (_chapter < 0) return;
    if (_page + 1 < std::ssize(chapters[_chapter].pages)) {
        ++_page;
        return ShowPage();
    }
    // Cleared before ShowPage, which then hides every chapter page and puts out the highlight. The
    // index is kept for MarkFinished.
    const int finished = std::exchange(_chapter, -1);
    ShowPage();
    SetShown(panel, false);
    ReleaseTransport();
    MarkFinished(finished);
    _inputGate->SyncNavigation();
    // Comes last, because TryShow looks up the next chapter through ChaptersDone, which moves on
    // only in MarkFinished.
    ShowPending();
}

void TutorialDirector::ShowPending() {
    // Emptied first, as TryShow may put a trigger back.
    if (const auto trigger = std::exchange(_pending, std::nullopt)) TryShow(*trigger);
}

void TutorialDirector::SkipNextChapterIf(TutorialTrigger trigger) {
    if (_chapter < 0 && HasTrigger(ChaptersDone(), trigger)) MarkFinished(ChaptersDone());
}

void TutorialDirector::MarkFinished(int chapter) {
    // Stores a count, not an index: finishing chapter 2 saves 3, which is also the index of the
    // next one.
    if (auto* store = GameManager::SavedGame()) store->MarkTutorialChapterDone(chapter + 1);
    AdvanceRecoveryCheckpoint(chapter + 1);
}

void TutorialDirector::OnStageFocus(const Game::StageFocusChangedEvent& e) {
    if (_restorePending) {
        // While the restore is pending, focus is only noted for it and opens no chapter.
        _restoreFocusReady = e.Focused;
    } else if (e.Focused) {
        TryShow(RecordingEntered);
    } else {
        // Leaving the close-up turns the page of a ChapterRecorded chapter. If that was its last
        // page, the next chapter can open right away; if not, TryShow keeps the trigger until the
        // chapter closes.
        if (HasTrigger(_chapter, ChapterRecorded)) Advance();
        TryShow(BackToOverview);
    }
}

void TutorialDirector::OnSongChanged(const Core::SongChangedEvent&) {
    if (!_restorePending) TryShow(SongSelected);
}

void TutorialDirector::OnRecordingState(const RecordingStateChangedEvent& e) {
    if (e.State == RecordingState::Recording) {
        TryShow(RecordingStarted);
    } else if (e.State == RecordingState::Playing) {
        if (HasTrigger(_chapter, BackToOverview)) Advance();
    } else if (e.State == RecordingState::Idle) {
        // Idle alone doesn't mean that playback ended; the state before it must have been Playing.
        // This is why the previous state is replaced only after these checks.
        if (_prevRecordingState == RecordingState::Playing) TryShow(PlaybackFinished);
    }
    _prevRecordingState = e.State;
}

void TutorialDirector::OnChapterRecorded(const ChapterRecordedEvent&) {
    if (!HasTrigger(ChaptersDone(), ChapterRecorded)) return;
    _sequenceActive = true;
    _inputGate->SyncNavigation();
    if (chapterRecordedDelay <= 0) {
        // With no delay the chapter is handled within the event itself. Otherwise the flag keeps a
        // second event from starting another routine during the wait.
        FinishRecordedChapterDelay();
    } else if (!std::exchange(_waitingForRecordedChapter, true)) {
        StartRoutine(ShowChapterRecordedDelayed());
    }
}

Routine TutorialDirector::ShowChapterRecordedDelayed() {
    co_await WaitSeconds(chapterRecordedDelay);
    FinishRecordedChapterDelay();
}

void TutorialDirector::FinishRecordedChapterDelay() {
    _waitingForRecordedChapter = false;
    const Game::StageDirector* stage = Game::StageDirector::Instance();
    // The player went back during the wait, so the chapter about the finished take is marked done
    // unseen. That makes the following chapter the next one, and its trigger is tried at once.
    if (stage && stage->IsOverview()) {
        SkipNextChapterIf(ChapterRecorded);
        TryShow(BackToOverview);
    } else if (SessionState() == RecordingState::Idle) {
        TryShow(ChapterRecorded);
    }
}

void TutorialDirector::FreezeTransport() {
    MusicTransport* clock = MusicTransport::Instance();
    // A clock that already stands still is left alone and the flag isn't set, so ReleaseTransport
    // resumes only what was paused here. A second call while frozen changes nothing.
    if (!clock || !clock->IsPlaying()) return;
    clock->Pause();
    _resumeTransportOnClose = true;
}

void TutorialDirector::ReleaseTransport() {
    MusicTransport* clock = MusicTransport::Instance();
    // The flag is cleared even when the clock is gone, so a later call can't resume a pause it
    // didn't make.
    if (std::exchange(_resumeTransportOnClose, false) && clock) clock->Resume();
}

}  // namespace Velmora::Tutorial
