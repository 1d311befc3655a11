/*
 * Runs one hole from press to release. A press first settles a velocity, from chance, finger
 * height or contact size, and then starts a note through the controller, whose handle in `_active`
 * marks the hole as playing. While it is held, drags or Update may change the velocity, and a
 * breath change restarts the note. Release, the time limit, a lost pointer or disabling all end in
 * StopActive. ApplyVisual draws the live note, or else a recorded one.
 */
#include "game/harmonica/HarmonicaHole.h"

#include "engine/base/Random.h"
#include "engine/scene/World.h"
#include "game/harmonica/TouchStrength.h"

namespace Velmora::Instruments::Harmonica {

using namespace Core;

namespace {
constexpr float LeastVelocityChange = 0.02f;
}  // namespace

int HarmonicaHole::ZeroBased() const {
    // An index out of range is pulled to the nearest hole: 0 gives 0, the same as 1.
    return Clamp(holeIndex, 1, HarmonicaLayoutSO::HoleCount) - 1;
}

void HarmonicaHole::Awake() {
    _baseScale = Target().LocalScale();
    if (!harmonica) harmonica = FindFirst<HarmonicaController>();
}

void HarmonicaHole::OnEnable() {
    EventBus::Listen(this, &HarmonicaHole::OnPerformanceNote);
    EventBus::Listen(this, &HarmonicaHole::OnBreathChanged);
}

void HarmonicaHole::OnDisable() {
    StopActive(0);
    _playbackVelocity.reset();
    // StopActive redraws only if a live note was sounding, so a hole lit by a recording needs
    // this.
    ApplyVisual();
}

void HarmonicaHole::Update() {
    TrackStrength();
    if (!IsPlaying()) return;
    if (Layout() && Time::Now() - _startTime >= Layout()->maxNoteSeconds) {
        StopActive(Layout()->capFadeMs);
    } else if (!Input::AnyPointerPressed()) {
        StopActive(ReleaseFadeMs());  // the release never reached this hole
    }
}

void HarmonicaHole::OnPointerDown(const PointerEvent& pointer) {
    // Presses come before updates: a key that turned in this very frame would be a note too late.
    if (harmonica) harmonica->FollowSpaceKey();
    // Play is given `_velocity`, so it must be settled before the note starts.
    BeginStrength(pointer.position);
    StartNote();
}

void HarmonicaHole::OnPointerUp(const PointerEvent&) {
    // A hole that vanishes under the finger is released too, but its note is cut rather than faded.
    if (IsActiveAndEnabled()) StopActive(ReleaseFadeMs());
}

void HarmonicaHole::OnDrag(const PointerEvent& pointer) {
    if (!IsPlaying() || !harmonica || !harmonica->TrackWhileHeld() ||
        harmonica->Velocity() != VelocitySource::VerticalPosition || !_pressLocalY) {
        return;
    }
    const std::optional<float> y = LocalY(pointer.position);
    if (!y) return;
    // Measured from the press, not from the last drag. With a range of 150, a press at 0.5 dragged
    // up by 30 gives 0.5 + 30 / 150 = 0.7.
    const float change = (*y - *_pressLocalY) / std::max(1.0f, harmonica->VerticalDragRange());
    ApplyVelocity(Clamp(_pressVelocity + change, harmonica->VerticalMinVelocity(), 1.0f));
}

void HarmonicaHole::OnBreathChanged(const BreathModeChangedEvent&) {
    // The held note goes on in the new breath at the velocity it had.
    if (IsPlaying()) StartNote();
}

void HarmonicaHole::OnPerformanceNote(const PerformanceNoteEvent& e) {
    if (e.Source != NoteSource::Playback) return;
    if (HarmonicaInputId::ColumnOf(e.InputId) != int64_t(holeIndex) - 1) return;
    // Cleared for either phase, so a stop leaves it empty. A start without a positive velocity
    // counts as full.
    _playbackVelocity.reset();
    if (e.Phase == NotePhase::Start) _playbackVelocity = e.Velocity > 0 ? e.Velocity : 1;
    ApplyVisual();
}

void HarmonicaHole::BeginStrength(Vec2 screenPoint) {
    // Forgets the previous contact, or TrackStrength would follow a finger that is gone.
    _touchId = -1;
    _peakRadius = 0;
    _velocity = 1;
    _windowEnd = 0;
    if (!harmonica) return;

    switch (harmonica->Velocity()) {
        case VelocitySource::Off:
            _velocity = Random::Range(Clamp01(harmonica->OffVelocityJitterMin()), 1);
            break;
        case VelocitySource::VerticalPosition:
            _pressVelocity = _velocity = VelocityFromPosition(screenPoint);
            _pressLocalY = LocalY(screenPoint);
            break;
        case VelocitySource::TouchRadius: BeginContact(screenPoint); break;
    }
}

void HarmonicaHole::BeginContact(Vec2 screenPoint) {
    TouchStrength& strength = TouchStrength::Shared();
    const auto contact = strength.TryFindTouch(screenPoint);
    // Without a usable radius the height decides instead. `_touchId` stays -1, so TrackStrength
    // leaves this note alone.
    if (!contact || contact->radiusPx <= TouchStrength::NoRadius) {
        _velocity = VelocityFromPosition(screenPoint);
        return;
    }
    _peakRadius = contact->radiusPx;
    _touchId = contact->touchId;
    _velocity = strength.Evaluate(contact->radiusPx);
    _windowEnd = Time::Now() + std::max(0.0f, harmonica->VelocityWindowSeconds());
}

void HarmonicaHole::TrackStrength() {
    if (!IsPlaying() || _touchId < 0 || !harmonica) return;
    const bool follows = harmonica->TrackWhileHeld();
    if (!follows && Time::Now() > _windowEnd) return;

    TouchStrength& strength = TouchStrength::Shared();
    const std::optional<float> radius = strength.TryGetRadius(_touchId);
    if (!radius) return;
    _peakRadius = std::max(_peakRadius, *radius);
    // A tracked note follows the contact both ways. Otherwise the largest radius so far counts,
    // and only until the window ends, so a flattening finger can raise the estimate but a lifting
    // one cannot lower it.
    ApplyVelocity(strength.Evaluate(follows ? *radius : _peakRadius));
}

std::optional<float> HarmonicaHole::LocalY(Vec2 screenPoint) const {
    const UiRect* rect = Object().Get<UiRect>();
    const std::optional<Vec2> local = rect ? rect->ScreenToLocal(screenPoint) : std::nullopt;
    return local ? std::optional(local->y) : std::nullopt;
}

float HarmonicaHole::VelocityFromPosition(Vec2 screenPoint) const {
    const std::optional<float> y = LocalY(screenPoint);
    if (!y) return 1;
    const Rect area = Object().Get<UiRect>()->LocalRect();
    if (area.Height() < 0.01f) return 1;

    float height = Clamp01((*y - area.min.y) / area.Height());
    if (const auto steps = float(harmonica->VerticalSteps()); steps >= 2) {
        // The top edge would fall into a step of its own, hence the min. With 5 steps, 0.5 gives
        // floor(2.5) / 4 = 0.5, and 1 gives 4 / 4 = 1 rather than 5 / 4.
        height = std::min(std::floor(height * steps), steps - 1) / (steps - 1);
    }
    return Lerp(harmonica->VerticalMinVelocity(), 1.0f, height);
}

void HarmonicaHole::ApplyVelocity(float velocity) {
    // Compared with the last velocity applied, so small moves add up: from 0.50, 0.51 is skipped
    // but 0.53 goes through.
    if (std::abs(velocity - _velocity) < LeastVelocityChange) return;
    _velocity = velocity;
    harmonica->SetVelocity(_active, velocity);
    ApplyVisual();
}

void HarmonicaHole::StartNote() {
    if (!harmonica) return;
    // On a first press the handle is invalid and Stop ignores it. On a restart the old note fades
    // while the new one begins, and the contact stays tracked.
    harmonica->Stop(std::exchange(_active, {}), ReleaseFadeMs());
    _active = harmonica->Play(HoleOctave(), HoleInOctave(), harmonica->CurrentBreath(), _velocity);
    _startTime = Time::Now();
    // Whoever heard of the note may have put the instrument away, and no release would then come.
    if (!IsActiveAndEnabled()) StopActive(0);
    ApplyVisual();
}

void HarmonicaHole::StopActive(int fadeMs) {
    if (!IsPlaying()) return;
    TouchStrength::Shared().Learn(std::exchange(_peakRadius, 0));
    _touchId = -1;
    // Emptied before Stop publishes its events, so a listener that disables this hole does not
    // stop the note twice.
    const NoteHandle note = std::exchange(_active, {});
    if (harmonica) harmonica->Stop(note, fadeMs);
    ApplyVisual();
}

void HarmonicaHole::ApplyVisual() {
    // A live note takes precedence over a recorded one. At velocity 0.5 and an `activeScale` of
    // 1.08 the hole grows to 1.04 and lights at 0.8.
    const float velocity = IsPlaying() ? _velocity : _playbackVelocity.value_or(0);
    Target().SetLocalScale(_baseScale * Lerp(1.0f, activeScale, velocity));
    // Even the softest note shows.
    const bool sounding = IsPlaying() || _playbackVelocity;
    if (lit) lit->color.a = sounding ? Lerp(0.6f, 1.0f, Clamp01(velocity)) : 0;
}

}  // namespace Velmora::Instruments::Harmonica
