/*
 * Plays the performer's body from note, breath and mode events. The handlers keep the held notes,
 * the breath direction and the idle target; Update turns these into a breath blend and an
 * animation speed, slowing the body to a halt in a long silence. LateUpdate then adds the head's
 * turn and the wobble of the poles on top. Breathe moves the wanted `blend`, and SmoothBlend
 * brings the animator's value after it, so they must run in that order.
 */
#include "game/performers/PerformerController.h"

#include "engine/base/Random.h"
#include "engine/scene/World.h"
#include "game/performers/HeadBone.h"
#include "music/songs/HarmonicaInputId.h"

namespace Velmora::Instruments::Harmonica {

using namespace Core;
using namespace Game;

void PerformerController::SetBlend(float value) {
    blend = Clamp01(value);
    // With smoothing on, the new value is just a target that Update eases toward.
    if (blendLerp <= 0) ApplyBlend(blend);
}

void PerformerController::SetHole(int value) {
    hole = value;
    if (harmonicaRig) harmonicaRig->SetHole(value);
}

void PerformerController::SetPlaybackSpeed(float value) {
    playbackSpeed = std::max(value, 0.0f);
    ApplySpeed(playbackSpeed);
}

void PerformerController::SetIdleTarget(bool value) {
    _idleTarget = value;
    if (animator) animator->SetBool(idleParameter, value);
}

void PerformerController::Awake() {
    if (!animator) animator = Object().GetInChildren<Animator>();
    if (!harmonicaRig) harmonicaRig = FindFirst<HarmonicaRig>();
    if (!headBone) headBone = FindHeadBone(Object());
    if (animator && idleParameter.empty()) idleParameter = "IsIdle";

    SetIdleTarget(true);
    if (driveBlendFromBreath) blend = Clamp01(restBlend);
    ApplyBlend(blend);
    SetHole(hole);
    ApplySpeed(playbackSpeed);
    // Begins at the hole's angle, so the head does not swing in from zero.
    _headYaw = HeadYawTarget();
    for (SceneObject* pole : wobblePoles) {
        if (!pole) continue;
        // The rest position is taken once, before any wobble, and later offsets are measured from
        // it. The random phase keeps the poles from moving together.
        _poles.push_back({.t = pole, .rest = pole->LocalPosition(), .phase = Random::Value()});
        BeginPoleCycle(_poles.back());
    }
}

void PerformerController::OnEnable() {
    _heldNotes.clear();
    EventBus::Listen(this, &PerformerController::OnNote);
    EventBus::Listen(this, &PerformerController::OnBreathChanged);
    EventBus::Listen(this, &PerformerController::OnModeChanged);
    SetIdleTarget(PerformanceMode::IsIdle());
}

void PerformerController::OnDisable() {
    // Without this, a pole would stay wherever its wobble had left it.
    for (const PoleState& pole : _poles) {
        if (pole.t) pole.t->SetLocalPosition(pole.rest);
    }
}

void PerformerController::OnNote(const PerformanceNoteEvent& e) {
    if (e.Phase == NotePhase::Stop) {
        _heldNotes.erase(e.PlayingId);
        return;
    }
    const int direction = HarmonicaInputId::DirectionOf(e.InputId);
    // An input without a direction keeps the breath of the note before.
    if (direction >= 0) _currentBreath = BreathDirection(direction);
    // A repeated start of a held note gives no second kick.
    if (_heldNotes.insert(e.PlayingId).second) KickBreath();
}

void PerformerController::OnBreathChanged(const BreathModeChangedEvent& e) {
    _currentBreath = e.Direction;
    if (!_heldNotes.empty()) KickBreath();
}

void PerformerController::OnModeChanged(const PerformanceModeChangedEvent& e) {
    SetIdleTarget(e.Idle);
    if (e.Idle || !settleWhenSilent || !_heldNotes.empty() || PerformanceMode::IsPlayback()) return;
    if (enterReadySeconds > 0) {
        // Starts the silence below zero so that the body stays ready for at least
        // `enterReadySeconds`. With a delay of 0.8 and 2 s of readiness it starts at -1.2, and
        // settling begins 2 s later.
        _silentT = std::min(settleDelay - enterReadySeconds, 0.0f);
    } else {
        // Counts the silence as already long enough and lowers the prop with no visible movement.
        _silentT = settleDelay;
        if (harmonicaRig) harmonicaRig->SetLoweredInstant(true);
    }
}

void PerformerController::Update() {
    const float dt = Time::GameDelta();
    if (driveBlendFromBreath) Breathe(dt);
    if (!animator) return;
    animator->SetBool(idleParameter, _idleTarget);
    Settle(dt);
    SmoothBlend(dt);
}

void PerformerController::KickBreath() {
    if (!driveBlendFromBreath || onsetKickMax <= 0) return;
    // Jumps a random part of the way back to rest, and no further, so each onset shows even in a
    // run of notes with the same breath.
    blend = MoveTowards(blend, restBlend, Random::Range(onsetKickMin, onsetKickMax));
}

// Drawing fills toward 1, blowing empties toward 0, and silence relaxes to the rest value.
void PerformerController::Breathe(float dt) {
    if (_heldNotes.empty()) {
        if (idleRelaxRate > 0) blend = MoveTowards(blend, restBlend, idleRelaxRate * dt);
    } else if (_currentBreath == BreathDirection::Draw) {
        blend = MoveTowards(blend, 1, inflateRate * dt);
    } else {
        blend = MoveTowards(blend, 0, deflateRate * dt);
    }
    blend = Clamp01(blend);
}

void PerformerController::Settle(float dt) {
    const bool silent = settleWhenSilent && !_idleTarget && _heldNotes.empty();
    _silentT = silent ? _silentT + dt : 0;
    const bool settling = _silentT >= settleDelay;
    // During playback the prop stays at the mouth even when the body settles.
    if (harmonicaRig) harmonicaRig->SetLowered(settling && !PerformanceMode::IsPlayback());

    if (settling) {
        const double ahead = uprightPhase - animator->NormalizedTime();
        // The body is taken to be upright twice in a cycle, so this is the distance to the next
        // such phase, from 0 up to 0.5. With an upright phase of 0.25 at time 3.6, it gives 0.15,
        // which leads to 3.75.
        const auto toUpright = float(ahead - std::floor(2 * ahead) * 0.5);
        // Slows in proportion within the window. The minimum keeps the speed from rising again if
        // a frame steps past the pose and the distance leaps back to nearly 0.5.
        _speedScale = std::min(_speedScale, Clamp01(toUpright / std::max(settleWindow, 0.02f)));
    } else {
        _speedScale = Approach(_speedScale, 1.0f, std::max(resumeLerp, 0.01f), dt);
        // Easing closes in on 1 ever more slowly, so the last bit is snapped.
        if (_speedScale > 0.995f) _speedScale = 1;
    }
    ApplySpeed(playbackSpeed * _speedScale);
}

void PerformerController::SmoothBlend(float dt) {
    if (blendLerp > 0 && Approximately(_currentBlend, blend)) return;
    const float next = Approach(_currentBlend, blend, blendLerp, dt);
    // Snapping here lets the check above end the updates once the target is met.
    ApplyBlend(std::abs(next - blend) < 0.0005f ? blend : next);
}

void PerformerController::ApplyBlend(float value) {
    _currentBlend = value;
    if (animator) animator->SetFloat(blendParameter, value);
}

void PerformerController::ApplySpeed(float speed) {
    if (!animator) return;
    // A speed parameter is preferred; without one, the speed of the whole animator changes.
    if (animator->HasFloat(speedParameter)) {
        animator->SetFloat(speedParameter, speed);
    } else {
        animator->speed = speed;
    }
}

void PerformerController::LateUpdate() {
    if (driveHead && headBone) TurnHead(Time::GameDelta());
    if (drivePoleWobble) WobblePoles(Time::GameDelta());
}

float PerformerController::HeadYawTarget() const {
    const auto played = float(harmonicaRig ? harmonicaRig->HoleIndex() : hole);
    const float yaw = Clamp((played - neutralHole) * degPerHole, -maxHeadYaw, maxHeadYaw);
    return invertHeadYaw ? -yaw : yaw;
}

void PerformerController::TurnHead(float dt) {
    if (_idleTarget) {
        // Forgets the turn while idle, leaving the bone alone, so performing resumes by easing out
        // from straight ahead.
        _headYaw = 0;
        return;
    }
    _headYaw = Approach(_headYaw, HeadYawTarget(), headYawLerp, dt);
    // The turn is multiplied onto the bone's present rotation, so it relies on the animation
    // writing that rotation afresh each frame; otherwise the turns would add up.
    headBone->SetLocalRotation(headBone->LocalRotation() * AngleAxis(_headYaw, headYawAxis));
}

void PerformerController::BeginPoleCycle(PoleState& pole) const {
    const float seconds = poleFrameRate > 0 ? poleFramesPerCycle / poleFrameRate : 1.6f;
    // Each swing starts at the height where the last one ended, so the pole does not jump between
    // cycles.
    pole.from = pole.to;
    pole.to = Random::Range(-poleAmplitude, poleAmplitude);
    pole.cycle = seconds * (1 + Random::Range(-poleCycleJitter, poleCycleJitter));
}

void PerformerController::WobblePoles(float dt) {
    // Uses the playback speed without the settling scale, so the poles go on moving while the body
    // stands still.
    const float pace = poleFollowsSpeed ? std::max(playbackSpeed, 0.01f) : 1;
    for (PoleState& pole : _poles) {
        if (!pole.t) continue;
        pole.phase += pace * dt / std::max(pole.cycle, 0.01f);
        if (pole.phase >= 1) {
            // Keeps the remainder, so the rhythm does not slip with the frame rate.
            pole.phase -= 1;
            BeginPoleCycle(pole);
        }
        const SceneObject* parent = pole.t->Parent();
        // The position set is local, so the world's up has to be turned into the parent's space.
        const Vec3 up =
            poleWorldVertical && parent ? Inverse(parent->Rotation()) * Axis::Up : Axis::Up;
        pole.t->SetLocalPosition(pole.rest + up * Lerp(pole.from, pole.to, SmoothStep(pole.phase)));
    }
}

}  // namespace Velmora::Instruments::Harmonica
