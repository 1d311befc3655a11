#pragma once

#include "engine/sound/PlayingId.h"
#include "engine/ui/Text.h"
#include "game/screens/SegmentBox.h"
#include "game/services/RecordingServices.h"
#include "game/services/StageEvents.h"

namespace Velmora::Recording::UI {

/// The current song as a row of chapter boxes. In the overview it shows what is recorded, under a
/// playhead; in the close-up it starts takes, and shows the running one as a scrolling timeline.
/// Every reference is optional.
class RecordBar final : public Component {
public:
    enum class Mode { Overview = 0, Instrument = 1 };

    Ref<Text> songLabel;
    Ref<UiRect> boxArea;
    std::function<SegmentBox&(SceneObject& parent)> boxTemplate;
    Ref<UiRect> playhead;
    Ref<SceneObject> scrubOverlay;

    Color recordedColor{0.3f, 0.75f, 0.38f, 1};
    Color emptyColor{0.2f, 0.2f, 0.24f, 1};
    Color noteColor{1, 1, 1, 0.9f};
    std::shared_ptr<Sprite> noteSprite;  ///< sliced; a plain rectangle without one
    float noteBarHeight = 6;             ///< canvas units
    float minNoteWidth = 6;              ///< so that a tap stays visible
    float noteAreaInset = 0;             ///< canvas units inside a box's fill, on every side
    float recordZoomSeconds = 10;        ///< how much of a take shows at once; 0 for all of it

    Ref<SceneObject> overviewControls;
    Ref<SceneObject> instrumentControls;
    bool instrumentRecordButtons = false;  ///< the close-up has the next two buttons
    Ref<Button> recordButton;
    Ref<Button> reRecordButton;
    Ref<Image> recordIcon;  ///< the record button's own image, when empty
    std::shared_ptr<Sprite> startRecordingSprite;
    std::shared_ptr<Sprite> endRecordingSprite;
    Ref<SceneObject> backButton;

    Ref<SceneObject> notRecordedToast;
    Ref<Text> notRecordedLabel;
    std::string notRecordedText = "Not recorded";
    float toastSeconds = 3;  ///< at least 0.1

    /// The enabled bar, if any.
    static RecordBar* Active();

    Mode CurrentMode() const { return _mode; }
    bool SongSelected() const { return _songSelected; }
    int CurrentChapter() const { return _currentChapter; }
    /// Clamped. In the overview it lasts only until the bar next follows the playhead.
    void SelectChapter(int chapter);
    bool TargetChapterRecorded() const { return _songSelected && CurrentChapterRecorded(); }
    /// Null when there is no such box.
    Button* SegmentButton(int index) const;
    const std::shared_ptr<Sprite>& StartRecordingSprite() const { return startRecordingSprite; }
    const std::shared_ptr<Sprite>& EndRecordingSprite() const { return endRecordingSprite; }

    /// Starts a take that outlasts the camera's arrival. Whether one now runs.
    bool BeginRecordingFromOverview(bool overwrite);
    /// Drops the running take and starts its chapter again. Whether one now runs.
    bool RetryTake();

    /// The height of a note's bar by its audio event: 0 for C4, 1 for C7, and 0.5 for no note.
    static float PitchFraction(std::string_view audioEvent);

private:
    /// In seconds from its chapter's start.
    struct NoteBar {
        Ref<UiRect> rt;
        float startOffset = 0;
        float endOffset = 0;
        float pitch = 0;
        PlayingId playingId = 0;
        bool open = true;  ///< still held
    };
    struct Chapter {
        Ref<SegmentBox> box;
        float left = 0;  ///< its share of the row
        float right = 1;
        Ref<UiRect> noteLayer;
        std::vector<NoteBar> noteBars;
    };
    /// The seconds of a chapter that its box shows.
    struct Window {
        float start = 0;
        float span = 0;

        float FractionAt(float offset) const {
            return span > 0 ? Clamp01((offset - start) / span) : 0;
        }
    };
    struct RecordWindow {
        Window window;
        float offset = 0;  ///< now
    };
    struct PlayheadPlace {
        int chapter = 0;
        double timeInto = 0;
    };

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnChapterRecorded(const ChapterRecordedEvent& e);
    void OnStateChanged(const RecordingStateChangedEvent& e);
    void OnStageFocusChanged(const Game::StageFocusChangedEvent& e);
    void OnSongChanged(const Core::SongChangedEvent& e);
    void OnRecordToggle();
    void OnReRecord();
    void OnBoxClicked(int chapter);

    void FocusInstrument(Core::InstrumentId id);
    void ShowOverview();
    void SetMode(Mode mode);
    static void StopActiveTransport();
    void StartRecording();
    bool InCloseUpAnd(RecordingState state) const;
    bool IsRecorded(int chapter) const;
    bool CurrentChapterRecorded() const { return IsRecorded(_currentChapter); }
    void SeekPendingChapter();
    void FollowPlayhead();
    void ShowNotRecordedToast();
    PlayheadPlace PlayheadChapter() const;
    float PlayheadFraction() const;

    // The boxes and their note bars, in RecordBarView.cpp
    int SegCount() const { return int(_chapters.size()); }
    bool HasNoteLayer(int chapter) const;
    void BuildBoxes(int count);
    void AddBox(int index, int count);
    void ApplyMode();
    void RefreshAll();
    void ApplyBoxLayout(bool soloRecording);
    static void SetProgress(UiRect* progress, float fraction);
    void OnPerformanceNote(const Core::PerformanceNoteEvent& e);
    std::optional<RecordWindow> TryGetRecordWindow() const;
    Window ChapterContentWindow(int chapter, double length) const;
    NoteBar* AddNoteBar(int chapter, float startOffset, float pitch, PlayingId playingId);
    NoteBar* FindOpenBar(int chapter, PlayingId playingId);
    void PlaceBar(const NoteBar& bar, Window window) const;
    void LayoutRecordingChapter(const RecordWindow& now);
    void RelayoutBars();
    void RebuildBarsFromTrack();
    void ClearNoteBars(int chapter);

    Mode _mode = Mode::Overview;
    Core::InstrumentId _focused = Core::InstrumentId::Harmonica;
    int _currentChapter = 0;
    bool _songSelected = false;
    std::vector<float> _pendingSeg;  ///< the song's own chapter lengths
    bool _rebuildPending = false;
    std::vector<Chapter> _chapters;
    bool _recordInFlight = false;  ///< a take runs and the camera has not arrived yet
    bool _wasRecording = false;
    double _toastUntil = 0;
    int _toastChapter = -1;
    int _pendingSeekChapter = -1;
};

}  // namespace Velmora::Recording::UI
