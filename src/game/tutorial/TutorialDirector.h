#pragma once

#include <optional>
#include <unordered_map>

#include "game/services/RecordingEvents.h"
#include "game/services/StageEvents.h"
#include "game/services/TutorialGates.h"
#include "game/tutorial/Highlighter.h"
#include "game/tutorial/TutorialInputGate.h"

namespace Velmora::Songs {
class SongDefinition;
}

namespace Velmora::Tutorial {

/// The moment of play at which a chapter pops up.
enum class TutorialTrigger {
    GameStart = 0,
    RecordingEntered = 1,  ///< the camera has arrived in the close-up
    SongSelected = 2,
    RecordingStarted = 3,
    ChapterRecorded = 4,
    BackToOverview = 5,
    PlaybackFinished = 6,  ///< it ran to its end
};

/// How an action page finds its control.
enum class TutorialHighlightKind {
    Target = 0,
    HbdOption = 1,   ///< the first song's row, while the song list is open
    SegmentBox = 2,  ///< a chapter box of the recording bar
};

/// Leads a new player through the first song, chapter by chapter, and shows the help.
///
/// A page either explains, and is turned by its own button, or lights a real control whose press
/// turns it. Until the last chapter is finished nearly every other press is refused, so a chapter
/// must end on whatever raises the next one's trigger. Every page is saved as it is shown.
class TutorialDirector final : public Component, public ITutorialGates {
public:
    struct Chapter {
        std::string name;
        TutorialTrigger trigger = TutorialTrigger::GameStart;
        std::vector<Ref<SceneObject>> pages;
        bool pauseTransport = false;  ///< the music clock stands still until its last page closes
    };
    struct PageHighlight {
        Ref<SceneObject> page;
        TutorialHighlightKind kind = TutorialHighlightKind::Target;
        Ref<SceneObject> target;
        int segmentIndex = 0;
    };
    struct HelpEntry {
        Ref<SceneObject> button;
        Ref<SceneObject> page;  ///< any button on it leads back to the menu
    };

    Ref<SceneObject> panel;  ///< the mask and every page
    std::vector<Chapter> chapters;
    std::vector<PageHighlight> pageHighlights;
    int highlightSortingOrder = 210;  ///< above the panel's canvas
    float chapterRecordedDelay = 1;   ///< seconds in which to see the finished take
    Ref<SceneObject> helpMenuPage;
    Ref<SceneObject> helpMenuCloseButton;
    std::vector<HelpEntry> helpEntries;

    static int SavedChaptersDone();
    /// Also the index of the next chapter. Below the saved count while chapters are replayed.
    int ChaptersDone() const;
    bool HasUnfinishedChapters() const;
    /// The song that the tutorial teaches.
    static Songs::SongDefinition* FirstSong();
    /// Null unless the song list is open.
    static SceneObject* FirstSongRow();
    /// Of a chapter or of the help; null when neither is shown.
    SceneObject* OpenPage() const;
    SceneObject* LitControl() const { return _hl ? _hl->Lit() : nullptr; }

    /// Opens the next chapter if that is its trigger; waits for an open chapter or the help.
    void TryShow(TutorialTrigger trigger);
    /// Turns one page.
    void Advance();

    void ShowHelp();
    void OpenHelpPage(SceneObject* page);
    void BackToHelpMenu();
    void CloseHelp();

    bool IsShowing() const override { return _chapter >= 0 || _helpPage; }
    bool IsInputRestricted() const override;
    bool AllowsUiInteraction(const SceneObject* target) const override;
    bool HoldsTransport() const override { return IsShowing() && _resumeTransportOnClose; }
    bool RequiresFullPlayback() const override { return IsFullPlaybackPending(); }
    bool IsPlaybackProtected() const override;

private:
    enum class RestorePhase { Start, SongChosen, Focusing, FirstChapterOpen };

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

    // The chapters: TutorialDirector.cpp

    void OnStageFocus(const Game::StageFocusChangedEvent& e);
    void OnSongChanged(const Core::SongChangedEvent&);
    void OnRecordingState(const Recording::RecordingStateChangedEvent& e);
    void OnChapterRecorded(const Recording::ChapterRecordedEvent&);
    Routine ShowChapterRecordedDelayed();
    void FinishRecordedChapterDelay();

    const Chapter* ChapterAt(int index) const;
    bool HasTrigger(int chapter, TutorialTrigger trigger) const;
    /// The first with that trigger, or -1.
    int ChapterIndex(TutorialTrigger trigger) const;
    void ShowPage();
    void ShowPending();
    void SkipNextChapterIf(TutorialTrigger trigger);
    void MarkFinished(int chapter);
    void FreezeTransport();
    void ReleaseTransport();
    /// Has only its controls take presses, and every button on it call `onClick`.
    void PreparePage(SceneObject* page, void (TutorialDirector::*onClick)());
    static void PreparePageGraphics(SceneObject& page);

    // The help: TutorialHelp.cpp

    void PrepareHelp();
    void ConfigureHelpMenuTitle();

    // Picking up where the player left off: TutorialRestore.cpp

    void OnTutorialRequested(const Core::TutorialRequestedEvent&);
    /// One step. Whatever is not ready yet is tried again on the next frame.
    void RestoreStartup();
    void RestoreChapter(TutorialTrigger trigger);
    bool RestoreSongList() const;
    bool RestoreCloseUp();
    void ReplayFromSongSelected();
    void AdvanceRecoveryCheckpoint(int done);

    // What may be pressed: TutorialRules.cpp

    bool AllowsTutorialTarget(const SceneObject& target) const;
    bool AllowsBetweenChapters(const SceneObject& target) const;
    bool StartedPlayback(const SceneObject& target) const;
    bool IsFullPlaybackPending() const;
    const PageHighlight* HighlightOf(const SceneObject* page) const;
    static SceneObject* ResolveTarget(const PageHighlight* highlight);
    static bool IsWithin(const SceneObject& target, const SceneObject* allowed);

    int _chapter = -1;
    int _page = 0;
    int _pageGeneration = 0;
    Ref<SceneObject> _helpPage;
    bool _sequenceActive = false;
    int _recoveryChapter = -1;  ///< the next one to replay, below the saved count
    std::optional<TutorialTrigger> _pending;
    bool _waitingForRecordedChapter = false;
    bool _resumeTransportOnClose = false;
    Recording::RecordingState _prevRecordingState = Recording::RecordingState::Idle;

    bool _restorePending = false;
    RestorePhase _restorePhase = RestorePhase::Start;
    int _restorePage = 0;
    bool _restoreHadPage = false;
    bool _restoreFocusReady = false;

    std::unordered_map<const SceneObject*, PageHighlight> _highlightByPage;
    const PageHighlight* _curHl = nullptr;
    std::optional<Highlighter> _hl;
    Ref<TutorialInputGate> _inputGate;
};

}  // namespace Velmora::Tutorial
