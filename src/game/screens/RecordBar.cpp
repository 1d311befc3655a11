/*
 * Runs the row of chapter boxes, the playhead over it and the record buttons. It has two modes: in
 * the overview the selection follows the playhead, and in the close-up the player picks a chapter
 * and records it. Events from the session, the stage and the song choice change the mode or mark
 * work as pending, and Update carries out that work once the session is ready. _focused and
 * _currentChapter decide what a take records.
 */
#include "game/screens/RecordBar.h"

#include "engine/base/Time.h"
#include "game/screens/Controls.h"
#include "game/stage/StageDirector.h"

namespace Velmora::Recording::UI {

using namespace Core;
using RecordingServices::Clock;
using RecordingServices::Is;
using RecordingServices::Ready;
using RecordingServices::Session;

namespace {

/// Playback that only touches a chapter's start has not entered it.
constexpr double ToastAfterSeconds = 0.05;

Ref<RecordBar> active;

}  // namespace

RecordBar* RecordBar::Active() {
    return active;
}

void RecordBar::Awake() {
    Wire(recordButton, this, &RecordBar::OnRecordToggle);
    Wire(reRecordButton, this, &RecordBar::OnReRecord);
}

void RecordBar::OnEnable() {
    active = this;
    EventBus::Listen(this, &RecordBar::OnChapterRecorded);
    EventBus::Listen(this, &RecordBar::OnStateChanged);
    EventBus::Listen(this, &RecordBar::OnStageFocusChanged);
    EventBus::Listen(this, &RecordBar::OnSongChanged);
    EventBus::Listen(this, &RecordBar::OnPerformanceNote);
    SetMode(_mode);
}

void RecordBar::OnDisable() {
    // If another bar has become active in the meantime, it keeps its place.
    if (active == this) active = nullptr;
}

void RecordBar::Update() {
    if (!Ready()) return;
    // The flag is read only once the session is ready, so a rebuild requested earlier isn't lost.
    if (std::exchange(_rebuildPending, false)) {
        RebuildBarsFromTrack();
        RefreshAll();
    }
    if (_mode == Mode::Overview) {
        SeekPendingChapter();
        if (_songSelected && SegCount() > 0) FollowPlayhead();
    }
    if (Time::Now() >= _toastUntil) SetShown(notRecordedToast, false);

    if (playhead && playhead->Object().ActiveSelf() && boxArea) {
        // Both horizontal anchors get the same fraction and the pivot sits at 0, so the playhead's
        // left edge marks the time. Its vertical layout is kept.
        const float x = PlayheadFraction();
        playhead->SetPivot({0, playhead->Pivot().y})
            .SetAnchors({x, playhead->AnchorMin().y}, {x, playhead->AnchorMax().y})
            .SetAnchoredPosition({0, playhead->AnchoredPosition().y});
    }
    if (InCloseUpAnd(RecordingState::Recording)) {
        if (const auto now = TryGetRecordWindow()) LayoutRecordingChapter(*now);
    }
}

void RecordBar::SeekPendingChapter() {
    // The request waits until the session is idle. After the last chapter it names one past the
    // end, and is then dropped without a seek.
    if (_pendingSeekChapter < 0 || !Is(RecordingState::Idle)) return;
    const int chapter = std::exchange(_pendingSeekChapter, -1);
    if (chapter < Clock()->ChapterCount()) Session()->SeekTo(Clock()->GetChapter(chapter).start);
}

void RecordBar::FollowPlayhead() {
    const PlayheadPlace place = PlayheadChapter();
    const int chapter = std::min(place.chapter, SegCount() - 1);
    // SelectChapter refreshes everything, so it is called only when the chapter changes.
    if (chapter != _currentChapter) SelectChapter(chapter);

    // The toast shows once for each entry into an unrecorded chapter. The exchange below stands
    // last in its condition on purpose: run earlier, it would mark the chapter as announced during
    // the first 0.05 s and the toast would never appear.
    if (Is(RecordingState::Idle) || IsRecorded(chapter)) {
        _toastChapter = -1;
    } else if (Is(RecordingState::Playing) && place.timeInto > ToastAfterSeconds &&
               std::exchange(_toastChapter, chapter) != chapter) {
        ShowNotRecordedToast();
    }
}

void RecordBar::ShowNotRecordedToast() {
    if (!notRecordedToast) return;
    if (!notRecordedText.empty()) SetText(notRecordedLabel, notRecordedText);
    notRecordedToast->SetActive(true);
    _toastUntil = Time::Now() + std::max(toastSeconds, 0.1f);
}

RecordBar::PlayheadPlace RecordBar::PlayheadChapter() const {
    if (!Ready() || Clock()->ChapterCount() <= 0) return {};
    const double time = Clock()->SongTime();
    int chapter = 0;
    // A boundary belongs to the later chapter: if chapter 0 ends at 10 s, time 10 is in chapter 1.
    // Past the end of the song the last chapter is kept.
    while (chapter + 1 < Clock()->ChapterCount() && Clock()->GetChapter(chapter).end <= time) {
        ++chapter;
    }
    return {chapter, time - Clock()->GetChapter(chapter).start};
}

float RecordBar::PlayheadFraction() const {
    const int count = Clock()->ChapterCount();
    if (count <= 0) return 0;
    const auto [chapter, timeInto] = PlayheadChapter();
    const float across = ChapterContentWindow(chapter, Clock()->GetChapter(chapter).Length())
                             .FractionAt(float(timeInto));
    // A chapter without a box gets an equal share: halfway through chapter 2 of 4 is 2.5 / 4 =
    // 0.625. Otherwise the box's own edges are used, as widths may differ.
    if (chapter >= SegCount()) return (float(chapter) + across) / float(count);
    return Lerp(_chapters[chapter].left, _chapters[chapter].right, across);
}

void RecordBar::OnSongChanged(const SongChangedEvent& e) {
    SetText(songLabel, e.DisplayName);
    _songSelected = true;
    BuildBoxes(int(e.SegmentSeconds.size()));
    _currentChapter = 0;
    ApplyMode();
    // The session may not have heard this event, and loaded the song's track, yet.
    _pendingSeg = e.SegmentSeconds;
    _rebuildPending = true;
}

void RecordBar::OnStateChanged(const RecordingStateChangedEvent& e) {
    const bool recording = e.State == RecordingState::Recording;
    // StartRecording cleared the chapter's note bars, so they are rebuilt from the track whether
    // the take was finished or cancelled.
    if (std::exchange(_wasRecording, recording) && !recording) RebuildBarsFromTrack();
    RefreshAll();
}

void RecordBar::OnChapterRecorded(const ChapterRecordedEvent& e) {
    const int next = e.ChapterIndex + 1;
    const bool inCloseUp = _mode == Mode::Instrument;
    RebuildBarsFromTrack();
    // In the close-up the selection moves on, and SelectChapter holds it at the last chapter. In
    // the overview it stays.
    SelectChapter(inCloseUp ? next : _currentChapter);

    Game::StageDirector* stage = Game::StageDirector::Instance();
    if (!inCloseUp || !stage || stage->IsOverview()) return;
    stage->Back();
    // The seek is left to SeekPendingChapter, which runs in the overview once the session is idle.
    _pendingSeekChapter = next;
}

void RecordBar::OnStageFocusChanged(const Game::StageFocusChangedEvent& e) {
    e.Focused ? FocusInstrument(e.Instrument) : ShowOverview();
}

void RecordBar::FocusInstrument(InstrumentId id) {
    // A take begun from the overview is already running when the stage reports its focus, and must
    // survive that. The exchange uses up the flag, so a later focus change stops the transport as
    // usual.
    const bool keepTake = std::exchange(_recordInFlight, false) && Is(RecordingState::Recording);
    if (!keepTake) StopActiveTransport();
    _focused = id;
    SetMode(Mode::Instrument);
}

void RecordBar::ShowOverview() {
    _recordInFlight = false;
    StopActiveTransport();
    SetMode(Mode::Overview);
}

void RecordBar::SetMode(Mode mode) {
    _mode = mode;
    ApplyMode();
    RefreshAll();
}

void RecordBar::StopActiveTransport() {
    if (!Ready() || Is(RecordingState::Idle)) return;
    // A running take is discarded here, not saved; OnRecordToggle is the way to finish one.
    Is(RecordingState::Recording) ? Session()->CancelTake() : Session()->StopPlayback();
}

void RecordBar::OnRecordToggle() {
    // The return matters: the state may now be Recording, and the next line would end the take at
    // once.
    if (InCloseUpAnd(RecordingState::Idle)) return StartRecording();
    if (InCloseUpAnd(RecordingState::Recording)) Session()->EndTake();
}

void RecordBar::OnReRecord() {
    if (InCloseUpAnd(RecordingState::Idle)) StartRecording();
}

void RecordBar::OnBoxClicked(int chapter) {
    if (InCloseUpAnd(RecordingState::Idle)) SelectChapter(chapter);
}

void RecordBar::SelectChapter(int chapter) {
    // With no boxes the upper bound is -1, and the outer max still yields 0. With 4 boxes, 7
    // becomes 3.
    _currentChapter = std::max(std::min(chapter, SegCount() - 1), 0);
    RefreshAll();
}

void RecordBar::StartRecording() {
    ClearNoteBars(_currentChapter);
    Session()->BeginTake(_focused, _currentChapter);
}

bool RecordBar::BeginRecordingFromOverview(bool overwrite) {
    if (!_songSelected || !Ready()) return false;
    StopActiveTransport();
    if (!Is(RecordingState::Idle)) return false;
    _focused = InstrumentId::Harmonica;
    SetMode(Mode::Instrument);
    // The close-up has already been applied by now, so false means that no take began, not that
    // nothing changed.
    if (!overwrite && CurrentChapterRecorded()) return false;
    StartRecording();
    // Set only if the take really started, for FocusInstrument to find.
    return _recordInFlight = Is(RecordingState::Recording);
}

bool RecordBar::RetryTake() {
    if (!InCloseUpAnd(RecordingState::Recording)) return false;
    Session()->CancelTake();
    // A new take begins only if the cancelled one has left the session idle.
    if (!Is(RecordingState::Idle)) return false;
    StartRecording();
    return Is(RecordingState::Recording);
}

Button* RecordBar::SegmentButton(int index) const {
    if (index < 0 || index >= SegCount() || !_chapters[index].box) return nullptr;
    return _chapters[index].box->button;
}

bool RecordBar::InCloseUpAnd(RecordingState state) const {
    return _mode == Mode::Instrument && Is(state);
}

bool RecordBar::IsRecorded(int chapter) const {
    // Asked for the focused instrument, so the answer for a chapter can change with _focused.
    return Ready() && Session()->IsChapterRecorded(_focused, chapter);
}

}  // namespace Velmora::Recording::UI
