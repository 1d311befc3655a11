/*
 * Places the prop each frame from the mouth anchor: a share of the head's turn gives the rotation,
 * and the eased slide and lowering give the position. SetHole and the lowering setters change
 * targets that LateUpdate then moves toward.
 */
#include "game/performers/HarmonicaRig.h"

#include "engine/base/Time.h"

namespace Velmora::Instruments::Harmonica {

void HarmonicaRig::SetHole(int hole) {
    currentHole = Clamp(hole, minHole, maxHole);
    _targetX = SlideFor(currentHole);
}

Vec3 HarmonicaRig::HoleWorldPosition(int hole) const {
    return Object().PointToWorld({-SlideFor(hole), 0, 0});
}

float HarmonicaRig::SlideFor(int hole) const {
    // With the default spacing and origin, hole 4 gives 0.01 * (4 - 1) = 0.03 m; the hole itself
    // lies at -0.03 on the prop's x, hence the minus in HoleWorldPosition.
    return holeSpacing * (float(Clamp(hole, minHole, maxHole)) - originHoleIndex);
}

void HarmonicaRig::Awake() {
    SetHole(currentHole);
    // Starts on the hole, with no slide in from zero.
    _slideX = _targetX;
}

void HarmonicaRig::LateUpdate() {
    if (!mouthAnchor) return;
    const float dt = Time::GameDelta();

    const Quat reference = referenceRoot ? referenceRoot->Rotation() : NoRotation;
    const Vec3 headTurn = ToEuler(Inverse(reference) * mouthAnchor->Rotation());
    const Quat rotation = reference *
                          FromEuler(headTurn * Vec3(pitchFollow, yawFollow, rollFollow)) *
                          FromEuler(baseLocalEuler);

    _slideX = Approach(_slideX, _targetX, slideLerp, dt);
    const float seconds = _lowerTarget > _lower ? lowerSeconds : raiseSeconds;
    // A full change takes the whole time, a partial one its share: raising from half lowered takes
    // 0.15 s.
    _lower = MoveTowards(_lower, _lowerTarget, dt / std::max(seconds, 0.01f));

    const Vec3 mouth = mouthAnchor->PointToWorld(mouthOffset + lowerOffset * _lower);
    Object().SetWorldPose({mouth + rotation * Vec3(_slideX, 0, 0), rotation});
}

}  // namespace Velmora::Instruments::Harmonica
