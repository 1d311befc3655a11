#pragma once

#include "engine/scene/SceneObject.h"

namespace Velmora::Instruments::Harmonica {

/// Keeps the harmonica, its own object, at the child's mouth, slid so that the hole being played
/// meets the lips.
class HarmonicaRig final : public Component {
public:
    Ref<SceneObject> mouthAnchor;
    Ref<SceneObject> referenceRoot;  ///< the head's turn is measured from it; empty is the world
    Vec3 mouthOffset{0};             ///< in the mouth anchor's space
    // Shares of the head's turn that the prop follows.
    float pitchFollow = 0.6f;  ///< 0 to 1, about x
    float yawFollow = 1;       ///< 0 to 1, about y
    float rollFollow = 1;      ///< 0 to 1, about z
    /// Degrees: how the prop rests within the reference, level before the mouth.
    Vec3 baseLocalEuler{0};
    int minHole = 1;                ///< inclusive
    int maxHole = 12;               ///< inclusive
    int currentHole = 1;            ///< `minHole` to `maxHole`
    float originHoleIndex = 1;      ///< the hole at the prop's origin
    float holeSpacing = 0.01f;      ///< metres; positive when the holes run toward the prop's -x
    float slideLerp = 20;           ///< per second; 0 or less jumps
    Vec3 lowerOffset{0, -0.2f, 0};  ///< in the mouth anchor's space
    float lowerSeconds = 0.8f;      ///< from raised to fully lowered
    float raiseSeconds = 0.3f;      ///< from lowered to fully raised

    int HoleIndex() const { return currentHole; }
    void SetHole(int hole);
    Vec3 HoleWorldPosition(int hole) const;

    void SetLowered(bool lowered) { _lowerTarget = lowered ? 1 : 0; }
    void SetLoweredInstant(bool lowered) { _lower = _lowerTarget = lowered ? 1 : 0; }

private:
    void Awake() override;
    void LateUpdate() override;

    /// The slide along the prop's x that brings `hole` to the mouth.
    float SlideFor(int hole) const;

    float _slideX = 0;
    float _targetX = 0;
    float _lower = 0;
    float _lowerTarget = 0;
};

}  // namespace Velmora::Instruments::Harmonica
