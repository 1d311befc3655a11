/*
 * Drives the controls that depend on a take: the pause and retry buttons, a blinking dot, and
 * objects that hide at chosen times. Two sources are combined, the session's recording state and
 * the music clock, since a paused take is still in the Recording state with its clock stopped. The
 * buttons poll both in Refresh and touch their widgets only on a change. The dot and
 * RecordingVisibility get the state from events, but poll the clock in Update.
 */
#include "game/screens/TakeControls.h"

#include "engine/base/Log.h"
#include "game/audio/MusicTransport.h"
#include "game/screens/Controls.h"
#include "game/screens/RecordBar.h"
#include "game/services/TutorialGates.h"

namespace Velmora::Recording::UI {

using Audio::MusicTransport;
using Core::EventBus;
using Tutorial::TutorialGates::AllowsUiInteraction;

namespace {

bool IsRecording() {
    return RecordingServices::Is(RecordingState::Recording);
}

bool ClockRunning() {
    return MusicTransport::HasInstance() && MusicTransport::Instance()->IsPlaying();
}

// Not the plain opposite of ClockRunning: without a MusicTransport both are false.
bool ClockFrozen() {
    return MusicTransport::HasInstance() && !ClockRunning();
}

bool PausedWhileRecording() {
    return IsRecording() && ClockFrozen();
}

}  // namespace

void RecordPauseButton::Awake() {
    _button = Object().GetOrAdd<Button>();
    Wire(_button, this, &RecordPauseButton::OnClick);
    _group = Object().GetOrAdd<CanvasGroup>();
    if (!iconImage) iconImage = ImageOf(_button);

    // Sprites set on this component win; the bar, even a hidden one, only fills the gaps.
    if (const auto* bar = FindFirst<RecordBar>(Inactive::Include)) {
        if (!stopRecordingSprite) stopRecordingSprite = bar->EndRecordingSprite();
        if (!recordSprite) recordSprite = bar->StartRecordingSprite();
    }
    if (stopRecordingSprite && recordSprite) return;
    Log::Warning(
        "[RecordPauseButton] 缺图标(本组件的 Stop Recording / Record Sprite 与 RecordBar 的 "
        "end/startRecordingSprite 都空着),切换时图标不会变。");
}

void RecordPauseButton::OnEnable() {
    // Forgetting what was applied forces the Refresh below to write every value again.
    _applied.reset();
    Refresh();
}

void RecordPauseButton::Refresh() {
    const bool recording = IsRecording();
    const bool allowed = recording && AllowsUiInteraction(&Object());
    const Look look = !recording ? Look::Hidden : ClockRunning() ? Look::Running : Look::Paused;
    const std::pair wanted(look, allowed);
    // Stores the new look and compares it with the old in one step, so frames without a change end
    // here.
    if (std::exchange(_applied, wanted) == wanted) return;

    _button->interactable = _group->interactable = allowed;
    // Three levels: 1 when it can be pressed, disabledAlpha during a take when the tutorial
    // forbids it, and 0 outside a take.
    _group->alpha = allowed ? 1 : recording ? disabledAlpha : 0;
    // Stays on for the whole take, so a press on the dimmed button does not fall through to what
    // lies behind it.
    _group->blocksRaycasts = recording;
    SetSprite(iconImage, look == Look::Paused ? recordSprite : stopRecordingSprite);
}

void RecordPauseButton::OnClick() {
    MusicTransport* clock = MusicTransport::Instance();
    // Checked again here, since the state may have changed after the last Refresh.
    if (!IsRecording() || !clock || !AllowsUiInteraction(&Object())) return;
    clock->IsPlaying() ? clock->Pause() : clock->Resume();
}

void RecordRetryButton::Awake() {
    Wire(&Object().GetOrAdd<Button>(), this, &RecordRetryButton::OnClick);
    _group = Object().GetOrAdd<CanvasGroup>();
}

void RecordRetryButton::OnEnable() {
    _applied.reset();
    Refresh();
}

void RecordRetryButton::Refresh() {
    const bool shown = PausedWhileRecording();
    // An empty _applied differs from both true and false, so the first Refresh after enabling
    // always applies.
    if (std::exchange(_applied, shown) != shown) SetPresent(_group, shown);
}

void RecordRetryButton::OnClick() {
    if (PausedWhileRecording() && RecordBar::Active()) RecordBar::Active()->RetryTake();
}

bool RecordingDot::Lit() const {
    return _recording && ClockRunning();
}

void RecordingDot::Awake() {
    if (dot) dot->raycastTarget = false;
}

void RecordingDot::OnEnable() {
    if (!dot) Log::Warning("[RecordingDot] 没引用红点 Image —— 把 Red dot 拖到 dot 字段。");
    EventBus::Listen(this, &RecordingDot::OnState);
    // Catches up with a take that began before this component was listening.
    Apply(IsRecording());
}

void RecordingDot::OnDisable() {
    SetShown(dot, false);
}

void RecordingDot::OnState(const RecordingStateChangedEvent& e) {
    Apply(e.State == RecordingState::Recording);
}

void RecordingDot::Apply(bool recording) {
    _recording = recording;
    SetShown(dot, Lit());
}

void RecordingDot::Update() {
    // The clock can stop without a state event, so the dot is checked each frame.
    SetShown(dot, Lit());
    if (!dot || !Lit()) return;
    // The floor of 0.01 keeps a period of zero from dividing by zero. With the defaults a cycle
    // lasts 0.8 seconds, and a wave of 0 gives alpha halfway between 0.15 and 1, which is 0.575.
    const double wave = std::sin(Time::Now() * Tau / std::max(period, 0.01f));
    dot->color.a = Lerp(minAlpha, maxAlpha, float(wave + 1) / 2);
}

void RecordingVisibility::Awake() {
    _group = Object().GetOrAdd<CanvasGroup>();
}

void RecordingVisibility::OnEnable() {
    EventBus::Listen(this, &RecordingVisibility::OnCountdown);
    EventBus::Listen(this, &RecordingVisibility::OnState);
    // Starts from the current state, or from Idle when the services are not ready yet.
    OnState({RecordingServices::Ready() ? RecordingServices::Session()->State()
                                        : RecordingState::Idle});
}

void RecordingVisibility::OnCountdown(const Core::RecordCountdownEvent& e) {
    // Zero still belongs to the countdown; a negative value ends it.
    _counting = e.Remaining >= 0;
    Apply();
}

void RecordingVisibility::OnState(const RecordingStateChangedEvent& e) {
    // Any change of state ends the countdown, even if no negative value was sent.
    _counting = false;
    _recording = e.State == RecordingState::Recording;
    _playing = e.State == RecordingState::Playing;
    Apply();
}

void RecordingVisibility::Update() {
    // Elsewhere the pause has no effect on visibility, so the clock need not be watched.
    if (!hideDuringRecording || !showWhilePaused || !_recording) return;
    if (std::exchange(_paused, ClockFrozen()) != ClockFrozen()) Apply();
}

void RecordingVisibility::Apply() {
    // Any one reason is enough to hide the object. With hideDuringRecording and showWhilePaused
    // both set, a running take hides it and a pause brings it back, unless another reason applies.
    const bool hidden = (hideDuringRecording && _recording && !(showWhilePaused && _paused)) ||
                        (hideDuringPlayback && _playing) || (hideDuringCountdown && _counting);
    SetPresent(_group, !hidden);
}

}  // namespace Velmora::Recording::UI
