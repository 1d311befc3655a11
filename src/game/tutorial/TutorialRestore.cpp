/*
 * Picks the tutorial up again from saved progress. A request works out the next chapter and its
 * saved page, and RestoreStartup then goes through the phases: the first chapter needs at most the
 * song list, while a later one needs the first song selected and the session brought to where its
 * trigger applies. A step that is not ready leaves `_restorePending` set, so that another call of
 * RestoreStartup carries on from the same phase.
 */
#include "game/progress/GameManager.h"
#include "game/screens/RecordBar.h"
#include "game/screens/SongSelector.h"
#include "game/services/RecordingServices.h"
#include "game/stage/StageDirector.h"
#include "game/tutorial/TutorialDirector.h"

namespace Velmora::Tutorial {

using namespace Recording;
using namespace Recording::UI;
using enum TutorialTrigger;
using Game::GameManager;

void TutorialDirector::OnTutorialRequested(const Core::TutorialRequestedEvent&) {
    if (IsShowing() || _restorePending || !GameManager::HasInstance()) return;
    const Game::IProgressStore* store = GameManager::SavedGame();
    const int pageChapter = store ? store->TutorialPageChapter() : -1;
    // A page saved for a chapter that already counts as done, say chapter 2 with 4 done, belongs
    // to a replay, so the replay's checkpoint is set again.
    if (ChapterAt(pageChapter) && pageChapter < SavedChaptersDone()) _recoveryChapter = pageChapter;
    const int next = ChaptersDone();
    if (!ChapterAt(next)) return;

    // The saved page index counts only if it belongs to the chapter about to open; -1 means there
    // is none.
    _restorePage = store && pageChapter == next ? store->TutorialPageIndex() : -1;
    _restoreHadPage = _restorePage >= 0;
    _restorePhase = RestorePhase::Start;
    _restorePending = _sequenceActive = true;
    if (HasTrigger(next, GameStart)) {
        TryShow(GameStart);
        _restorePhase = RestorePhase::FirstChapterOpen;
    }
    RestoreStartup();
}

void TutorialDirector::RestoreStartup() {
    if (!_restorePending) return;
    if (_restorePhase == RestorePhase::FirstChapterOpen) {
        // The page was already asked for in `OnTutorialRequested`, so the song list is all that
        // can keep this phase pending.
        _restorePending = !RestoreSongList();
        return;
    }
    if (!GameManager::HasInstance() || !RecordingServices::Ready()) return;

    const Chapter* next = ChapterAt(ChaptersDone());
    if (!FirstSong() || !next) {
        // `_sequenceActive` drops too, or `IsInputRestricted` could go on blocking input with
        // nothing left to restore.
        _restorePending = _sequenceActive = false;
        return;
    }
    if (_restorePhase == RestorePhase::Start) {
        // The phase moves on before the selection, so the song is asked for once. After a change
        // of song the method returns still pending, and the chapter waits for the next call.
        _restorePhase = RestorePhase::SongChosen;
        if (GameManager::SelectedSong() != FirstSong()) {
            return GameManager::Instance()->SelectSong(FirstSong());
        }
    }
    RestoreChapter(next->trigger);
}

void TutorialDirector::RestoreChapter(TutorialTrigger trigger) {
    const bool taken = RecordingServices::AnyChapterRecorded();
    // Both triggers build on a recorded take, so without one the lessons start again from the
    // choice of song.
    if (!taken && (trigger == BackToOverview || trigger == PlaybackFinished)) {
        _restorePending = false;
        return ReplayFromSongSelected();
    }
    // With a take present and no page of this chapter saved, the chapter is passed over in favour
    // of `BackToOverview`.
    if (trigger == ChapterRecorded && taken && !_restoreHadPage) {
        _restorePending = false;
        SkipNextChapterIf(ChapterRecorded);
        return TryShow(BackToOverview);
    }
    const bool inCloseUp =
        trigger == RecordingEntered || trigger == RecordingStarted || trigger == ChapterRecorded;
    if (inCloseUp && !RestoreCloseUp()) return;

    if (trigger == RecordingStarted || (trigger == ChapterRecorded && !taken)) {
        RecordBar* bar = RecordBar::Active();
        // A missing bar or a refused start leaves the restore pending for another try.
        _restorePending = !bar || !bar->BeginRecordingFromOverview(true);
    } else if (trigger == PlaybackFinished && !_restoreHadPage) {
        _restorePending = false;
        // No page was open yet, so the take is played from its start and the page is left to the
        // end of playback.
        RecordingServices::Session()->SeekTo(0);
        RecordingServices::Session()->PlayAll();
    } else {
        TryShow(trigger);
        _restorePending = false;
    }
}

/// True once the list is open, or if the page has no need of it.
bool TutorialDirector::RestoreSongList() const {
    // An `HbdOption` highlight resolves to a row of the song list, which `FirstSongRow` finds only
    // while the list is open.
    if (!_curHl || _curHl->kind != TutorialHighlightKind::HbdOption) return true;
    SongSelector* selector = SongSelector::Active();
    if (selector) selector->OpenForTutorial();
    return selector && selector->IsOpen();
}

/// True once the camera has arrived.
bool TutorialDirector::RestoreCloseUp() {
    if (_restorePhase == RestorePhase::Focusing) return _restoreFocusReady;
    Game::StageDirector* stage = Game::StageDirector::Instance();
    if (stage && RecordBar::Active()) {
        // Lowered before `Focus`, since lowering it afterwards would wipe out an arrival reported
        // during the call.
        _restoreFocusReady = false;
        if (stage->Focus()) _restorePhase = RestorePhase::Focusing;
    }
    return false;
}

void TutorialDirector::ReplayFromSongSelected() {
    const int chapter = ChapterIndex(SongSelected);
    if (chapter < 0) {
        _sequenceActive = false;
        return;
    }
    _recoveryChapter = chapter;
    TryShow(SongSelected);
}

void TutorialDirector::AdvanceRecoveryCheckpoint(int done) {
    if (_recoveryChapter < 0) return;
    // With 5 chapters saved as done, finishing up to 3 moves the checkpoint to 3, and reaching 5
    // ends the replay with -1.
    _recoveryChapter = SavedChaptersDone() > done ? done : -1;
    if (auto* store = GameManager::SavedGame()) store->SaveTutorialPage(_recoveryChapter, -1);
}

}  // namespace Velmora::Tutorial
