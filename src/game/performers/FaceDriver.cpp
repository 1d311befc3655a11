/*
 * Supplies the steps from which a performer's face is driven, for a subclass to call each frame.
 * FindFace comes first, since it looks up the shape indices that the eyes and blinks write to.
 * WanderGaze and SteerGaze both move one shared eye offset; ShowGaze turns it into shape weights,
 * and AimHead lets the head trail it when there is no point to look at. Blinks run on a timer of
 * their own.
 */
#include "game/performers/FaceDriver.h"

#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "game/performers/HeadBone.h"

namespace Velmora {

void FaceDriver::FindFace(std::string_view tellingShape, std::string_view nameHint) {
    const auto skins = Object().GetAllInChildren<SkinnedMeshRenderer>(Inactive::Include);
    if (!faceRenderer && !skins.empty()) {
        // The lowest rank wins and a tie goes to the first mesh, so one with the telling shape
        // beats any match by name.
        faceRenderer = *std::ranges::min_element(skins, {}, [&](const SkinnedMeshRenderer* skin) {
            if (skin->BlendShapeIndex(tellingShape) >= 0) return 0;
            return NameContains(skin->Object(), nameHint) ? 1 : 2;
        });
    }
    if (faceRenderer) {
        _upI = faceRenderer->BlendShapeIndex(upShape);
        _downI = faceRenderer->BlendShapeIndex(downShape);
        _leftI = faceRenderer->BlendShapeIndex(leftShape);
        _rightI = faceRenderer->BlendShapeIndex(rightShape);
        _closeI = faceRenderer->BlendShapeIndex(closeShape);
    }
    if (!headBone) headBone = FindHeadBone(Object());
    if (!targetCamera) targetCamera = Camera::Main();
}

void FaceDriver::OnEnable() {
    // Makes WanderGaze draw a new target at once; the eyes set out from where they were.
    _gazeSwitchAt = 0;
    ReleaseHead();
    WaitForBlink();
}

void FaceDriver::SetShape(int index, float weight) {
    if (index >= 0) faceRenderer->SetBlendShapeWeight(index, weight);
}

void FaceDriver::WanderGaze(float dt) {
    if (Time::GameNow() >= _gazeSwitchAt) {
        _gazeTarget = Vec2(0);
        if (Random::Value() >= gazeCenterChance) {
            const float angle = Random::Range(0, Tau);
            _gazeTarget =
                Vec2(std::cos(angle), std::sin(angle)) * Random::Range(gazeMinMagnitude, 1);
        }
        _gazeSwitchAt = Time::GameNow() + Random::Range(gazeHoldMin, gazeHoldMax);
    }
    _gazeCur = MoveTowards(_gazeCur, _gazeTarget, gazeMoveSpeed * dt);
}

void FaceDriver::SteerGaze(Vec2 offset, float dt) {
    _gazeCur = MoveTowards(_gazeCur, offset, gazeMoveSpeed * dt);
    _gazeSwitchAt = 0;
}

void FaceDriver::ShowGaze(float strength) {
    const Vec2 weight = _gazeCur * (gazeMaxWeight * strength);
    // All four are written each time, so that the opposite side is cleared. An offset of -0.5 with
    // a full weight of 80 gives left 40 and right 0.
    SetShape(_rightI, std::max(weight.x, 0.0f));
    SetShape(_leftI, std::max(-weight.x, 0.0f));
    SetShape(_upI, std::max(weight.y, 0.0f));
    SetShape(_downI, std::max(-weight.y, 0.0f));
}

void FaceDriver::AimHead(std::optional<Vec3> point, float weight, float dt) {
    if (!point && !targetCamera) targetCamera = Camera::Main();
    if (!headBone || (!point && !targetCamera)) return;
    const Vec3 way = (point ? *point : targetCamera->Object().Position()) - headBone->Position();
    if (glm::length(way) < 1e-4f) return;

    const Vec3 direction = point ? Normalized(way) : DriftWithGaze(Normalized(way), dt);
    // The inverse undoes the way the bone's own axes point, so that the face, and not the bone's z
    // axis, ends up along the direction.
    const Quat desired = LookRotation(direction) *
                         Inverse(LookRotation(Normalized(headForwardAxis), Normalized(headUpAxis)));
    const Quat animated = headBone->Rotation();
    // The smoothed rotation is kept apart from the bone's, which is read afresh as the animated
    // pose. The weight blends only the output and doesn't slow the turn itself.
    _headRotSmoothed =
        Slerp(_headRotSmoothed.value_or(animated), desired, SmoothingFactor(headLerp, dt));
    headBone->SetRotation(Slerp(animated, *_headRotSmoothed, weight));
}

Vec3 FaceDriver::DriftWithGaze(Vec3 direction, float dt) {
    const Vec3 across = glm::cross(Axis::Up, direction);
    // Looking straight up or down leaves no sideways direction to derive, so the head's own is
    // used.
    const Vec3 right = glm::length(across) < 1e-3f ? headBone->Right() : Normalized(across);
    _gazeHead = Approach(_gazeHead, _gazeCur, headGazeLerp, dt);
    // A positive turn about the right axis lowers the direction, hence the minus for eyes that
    // look up.
    return Normalized(AngleAxis(-_gazeHead.y * headGazePitch, right) *
                      (AngleAxis(_gazeHead.x * headGazeYaw, Axis::Up) * direction));
}

FaceDriver::Blink FaceDriver::NextBlink() const {
    return {.closeDur = blinkCloseDur,
            .openDur = blinkOpenDur,
            .repeats = Random::Value() < doubleBlinkChance ? 1 : 0};
}

void FaceDriver::WaitForBlink() {
    _blinkPhase = -1;
    _blinkTimer = Random::Range(blinkIntervalMin, blinkIntervalMax);
}

void FaceDriver::BlinkNow() {
    // The timer is read only between blinks, and WaitForBlink draws it anew after each one.
    _blinkTimer = 0;
}

void FaceDriver::StepBlink(float dt) {
    if (!driveBlink || _closeI < 0) return;
    if (_blinkPhase < 0) {
        _blinkTimer -= dt;
        if (_blinkTimer > 0) return SetShape(_closeI, 0);
        _blink = NextBlink();
        _blinkPhase = 0;
    }

    _blinkPhase += dt;
    // Below 0 while the lid closes and holds. For a blink of 0.4, 0.35 and 0.5 seconds, the eye is
    // fully shut at 0.5 and half open again at 1.
    const float opening = _blinkPhase - _blink.closeDur - _blink.holdDur;
    float shut = 0;
    if (opening <= 0) {
        shut = _blink.closeDur > 0 ? Clamp01(_blinkPhase / _blink.closeDur) : 1;
    } else if (opening < _blink.openDur) {
        shut = 1 - opening / _blink.openDur;
    } else if (_blink.repeats-- > 0) {
        // Starts over with the same durations; the eye is fully open for this one step.
        _blinkPhase = 0;
    } else {
        WaitForBlink();
    }
    SetShape(_closeI, blinkWeight * shut);
}

}  // namespace Velmora
