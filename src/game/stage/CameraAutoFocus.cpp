/*
 * Computes one focus distance per frame and writes it to every bound depth of field. `LateUpdate`
 * picks one of three sources, the opening hunt before a requested snap before the smoothed follow,
 * and then lets the field of view breathe with the remaining error. Events only set flags, timers
 * or a drift, which the next frames play out. `_current` is the focus without the drift, and all
 * three sources leave it ready for the next. In the editor none of this runs, and the true
 * distance is previewed instead.
 */
#include "game/stage/CameraAutoFocus.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Lighting.h"
#include "engine/scene/World.h"
#include "game/environment/EnvironmentSwitcher.h"

namespace Velmora::Game {
namespace {

using Core::EventBus;

// Null means that the component's own settings apply. A profile counts only while its override is
// on.
const EnvironmentCameraProfile* FocusProfile() {
    const auto* profile = EnvironmentCameraProfile::Active();
    return profile && profile->overrideFocus ? profile : nullptr;
}

bool IsGlobalWithDepthOfField(const Volume& volume) {
    return volume.isGlobal && volume.sharedProfile && volume.sharedProfile->depthOfField;
}

// Moves fast and arrives slowly: halfway through it is already at 0.875. The clamp holds it at 1
// afterwards.
float EaseOut(float t) {
    const float rest = 1 - Clamp01(t);
    return 1 - rest * rest * rest;
}

}  // namespace

void CameraAutoFocus::SkipOpeningFocus() {
    _opening = false;
    _snapFocus = true;
}

void CameraAutoFocus::ReplayOpeningFocus() {
    _current = Clamped(openingStartDistance);
    _openingT = 0;
    _opening = true;
}

void CameraAutoFocus::SetTarget(SceneObject* newTarget, Vec3 offset) {
    target = newTarget;
    targetOffset = offset;
    // A new target that goes missing is worth a new warning.
    _warned = false;
}

void CameraAutoFocus::OnEnable() {
    if (!World::Current().isPlaying) return;
    EventBus::Listen(this, &CameraAutoFocus::OnTransportStarted);
    EventBus::Listen(this, &CameraAutoFocus::OnTransportStopped);
    EventBus::Listen(this, &CameraAutoFocus::OnRecordingState);
    EventBus::Listen(this, &CameraAutoFocus::OnFocusStarted);
    EventBus::Listen(this, &CameraAutoFocus::OnFocusChanged);
    EventBus::Listen(this, &CameraAutoFocus::OnEnvironmentChanged);
}

void CameraAutoFocus::Start() {
    _cam = Object().Get<Camera>();
    if (!World::Current().isPlaying) return;
    // Must precede `BindVolumes`, which writes `_current` to the volumes at once.
    _current = Clamped(openingStartDistance);
    BindVolumes();
    if (openingHunt) ReplayOpeningFocus();
}

void CameraAutoFocus::OnDisable() {
    // Takes back only this component's share of the field of view. Both values are then zeroed, so
    // enabling it again starts from no offset.
    if (_cam) _cam->fieldOfView -= _breathApplied;
    _breathOffset = _breathApplied = 0;
}

void CameraAutoFocus::OnTransportStarted(const Recording::TransportStartedEvent&) {
    _performing = true;
    ScheduleDrift();
}

void CameraAutoFocus::OnFocusChanged(const StageFocusChangedEvent& e) {
    // Only leaving the close-up kicks here, since `OnFocusStarted` has already kicked for the way
    // in.
    if (!e.Focused) Kick();
}

void CameraAutoFocus::OnEnvironmentChanged(const EnvironmentChangedEvent&) {
    BindVolumes();
    _snapFocus = true;
}

void CameraAutoFocus::BindVolumes() {
    _driven.clear();
    for (Volume* found : FindAll<Volume>()) {
        // The volume named in the settings is taken even if it is not global; any other must be
        // global and have a depth of field.
        if (found != volume && !IsGlobalWithDepthOfField(*found)) continue;
        auto& effect = found->Profile().depthOfField;
        if (!effect) continue;
        if (forceBokeh) {
            effect->active = true;
            effect->mode = DepthOfField::Mode::Bokeh;
        }
        _driven.push_back(found);
    }
    WriteFocus(_current);
    // The flag is set only when the list is empty, so the warning comes once, at the first
    // failure.
    if (_driven.empty() && !std::exchange(_volumeWarned, true)) {
        Log::Warning(
            "[CameraAutoFocus] 场景里找不到带 Depth of Field 的全局 "
            "Volume,自动对焦暂停(环境切换后会再找)。");
    }
}

void CameraAutoFocus::WriteFocus(float distance) {
    for (Volume* driven : _driven) {
        if (!driven) continue;
        auto& effect = driven->Profile().depthOfField;
        if (effect) effect->focusDistance = Clamped(distance);
    }
}

float CameraAutoFocus::Clamped(float distance) const {
    return Clamp(distance, minFocusDistance, maxFocusDistance);
}

float CameraAutoFocus::TrueDistance() const {
    const auto* profile = FocusProfile();
    const Vec3 subject = target->Position() + (profile ? profile->focusTargetOffset : targetOffset);
    return Clamped(glm::distance(Object().Position(), subject));
}

void CameraAutoFocus::LateUpdate() {
    if (!World::Current().isPlaying) return PreviewInEditor();
    if (_driven.empty()) return;
    // Holds the last undrifted focus. Breathing and timers stand still too, so they resume where
    // they were.
    if (EnvironmentSwitcher::CameraFrozen()) return WriteFocus(_current);
    if (!target) {
        if (!std::exchange(_warned, true)) {
            Log::Warning("[CameraAutoFocus] 没有指定对焦目标(小孩),保持当前焦距。");
        }
        return;
    }
    const float distance = TrueDistance();
    // The request is used up even while the hunt wins, so it does not linger and fire after the
    // hunt.
    const bool snap = std::exchange(_snapFocus, false);
    const float focus = _opening ? Hunt(distance) : snap ? Snap(distance) : Follow(distance);
    WriteFocus(focus);
    Breathe(distance, focus);
}

float CameraAutoFocus::Hunt(float distance) {
    _openingT += Time::GameDelta();
    // With the defaults 2.9 of the 4 seconds are movement: the first miss is reached at 1.10, the
    // second move runs from 1.65 to 2.44, and the lock from 2.99 to 4. The floor of 0.6 keeps the
    // divisions below valid when the pauses use up the whole duration.
    const float moving = std::max(openingDuration - 2 * openingPause, 0.6f);
    const float first = 0.38f * moving, second = 0.27f * moving, lock = 0.35f * moving;
    const float secondAt = first + openingPause, lockAt = secondAt + second + openingPause;

    // Each ease stays at 1 once its move is over, which makes the pause that follows it.
    float factor = 1;
    if (_openingT < secondAt) {
        // The hunt works in shares of the true distance, so it follows a subject that moves
        // meanwhile. A start at 0.1 m with the subject at 2 m is 0.05; the cap of 1 keeps the
        // start from lying behind the subject.
        const float start = Clamp(openingStartDistance / std::max(distance, 0.01f), 0.001f, 1.0f);
        factor = Lerp(start, firstMissFactor, EaseOut(_openingT / first));
    } else if (_openingT < lockAt) {
        factor = Lerp(firstMissFactor, secondMissFactor, EaseOut((_openingT - secondAt) / second));
    } else if (_openingT < lockAt + lock) {
        factor = Lerp(secondMissFactor, 1.0f, SmoothStep((_openingT - lockAt) / lock));
    } else {
        _opening = false;
        // `Follow` takes over next frame and must start from rest, not with a speed left from
        // before the hunt.
        _velocity = 0;
    }
    return _current = factor * distance;
}

float CameraAutoFocus::Snap(float distance) {
    // Clearing the offset but not `_breathApplied` lets `Breathe` take the old amount out of the
    // field of view in this same frame.
    _velocity = _breathOffset = 0;
    _disturbT.reset();
    // Sets a new time, as an overdue drift would otherwise blur the picture right after the snap.
    if (_performing) ScheduleDrift();
    return _current = distance;
}

float CameraAutoFocus::Follow(float distance) {
    if (_performing && performDefocus && Time::GameNow() >= _nextDefocusAt) {
        Drift(1);
        ScheduleDrift();
    }
    _current = SmoothDamp(_current, distance, _velocity, smoothTime, Time::GameDelta());
    // The drift is added to the result and never to `_current`, so the smoothing keeps tracking
    // the subject and the picture is sharp again once the drift has faded.
    return _current + _disturbOffset * AdvanceDrift();
}

void CameraAutoFocus::Breathe(float distance, float focus) {
    if (!_cam) return;
    const auto* profile = FocusProfile();
    // Zero when sharp, positive when focused too near. Focused at 4 m with the subject at 2 m it
    // is 2 / 4 - 1 = -0.5, which at strength 1.2 narrows the view by 0.6 degrees.
    const float error = distance / std::max(focus, 0.01f) - 1;
    const float shift = error * (profile ? profile->breathingStrength : breathingStrength);
    _breathOffset =
        Approach(_breathOffset, focusBreathing ? Clamp(shift, -breathingMax, breathingMax) : 0,
                 breathingSmoothing, Time::GameDelta());
    // Only the difference, so that others may set the field of view too.
    _cam->fieldOfView += _breathOffset - _breathApplied;
    _breathApplied = _breathOffset;
}

void CameraAutoFocus::Kick() {
    if (zoomKickDefocus) Drift(zoomKickScale);
}

void CameraAutoFocus::Drift(float scale) {
    if (_opening || EnvironmentSwitcher::CameraFrozen()) return;
    const auto* profile = FocusProfile();
    const float reach = Random::Value() < 0.5f ? -_current : _current;
    // The size is half to all of the set share, to either side: at 2 m with 0.35 the focus slips
    // by 0.35 to 0.70 m before `scale`.
    _disturbOffset =
        reach * (profile ? profile->defocusAmount : defocusAmount) * Random::Range(0.5f, 1) * scale;
    // Starts the clock over, so a new drift replaces a running one instead of adding to it.
    _disturbT = 0;
}

void CameraAutoFocus::ScheduleDrift() {
    _nextDefocusAt = Time::GameNow() + Random::Range(defocusInterval.x, defocusInterval.y);
}

/// Returns how much of the drift shows, 0..1.
float CameraAutoFocus::AdvanceDrift() {
    if (!_disturbT) return 0;
    const float t = *_disturbT += Time::GameDelta();
    if (t < defocusDriftTime) return SmoothStep(t / std::max(defocusDriftTime, 0.01f));
    // Negative during the hold, where the drift must show in full, so this relies on `SmoothStep`
    // clamping below 0. With the defaults recovery runs from 0.55 to 1.25 seconds.
    const float recovered =
        (t - defocusDriftTime - defocusHoldTime) / std::max(defocusRecoverTime, 0.01f);
    if (recovered >= 1) _disturbT.reset();
    return 1 - SmoothStep(recovered);
}

void CameraAutoFocus::PreviewInEditor() {
    if (!target) return;
    const auto* profile = EnvironmentCameraProfile::Active();
    // The scene that holds the active profile comes first, as several scenes may be open at once.
    const Scene* wanted = profile ? &profile->Object().GetScene() : &World::Current().ActiveScene();
    const auto inWantedScene = [&](const Volume* v) { return &v->Object().GetScene() == wanted; };
    if (!_editorVolume || !inWantedScene(_editorVolume)) {
        std::vector<Volume*> usable = FindAll<Volume>();
        std::erase_if(usable, [](const Volume* v) { return !IsGlobalWithDepthOfField(*v); });
        // Volumes of the wanted scene move to the front and the others keep their order behind
        // them, as a fallback when that scene has none.
        std::ranges::stable_partition(usable, inWantedScene);
        _editorVolume = usable.empty() ? nullptr : usable.front();
    }
    // The kept volume may have lost its depth of field since it was found.
    if (!_editorVolume || !IsGlobalWithDepthOfField(*_editorVolume)) return;
    float& shown = _editorVolume->sharedProfile->depthOfField->focusDistance;
    // Writes to the shared profile only for a change of more than a centimetre, so a still scene
    // leaves it untouched.
    if (const float distance = TrueDistance(); std::abs(distance - shown) > 0.01f) shown = distance;
}

}  // namespace Velmora::Game
