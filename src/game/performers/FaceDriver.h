#pragma once

#include <optional>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace Velmora {

/// What the child's face and the cat's share: wandering eyes, a head that turns to look, and
/// blinks. Eye offsets run from -1 to 1, x to the performer's own right and y up. The defaults are
/// the child's.
class FaceDriver : public Component {
public:
    Ref<SkinnedMeshRenderer> faceRenderer;
    std::string upShape = "up";  ///< a blend shape's name, as the four below
    std::string downShape = "down";
    std::string leftShape = "left";
    std::string rightShape = "right";
    std::string closeShape = "close";  ///< the blink's blend shape

    bool driveGaze = true;
    float gazeMaxWeight = 80;        ///< 0 to 100, of a direction's shape at a full offset
    float gazeHoldMin = 0.5f;        ///< seconds that each gaze is held, at least
    float gazeHoldMax = 2.2f;        ///< seconds, at most
    float gazeMoveSpeed = 14;        ///< eye offset a second
    float gazeCenterChance = 0.2f;   ///< 0 to 1, that the next gaze is straight ahead
    float gazeMinMagnitude = 0.55f;  ///< 0 to 1, of any gaze but straight ahead

    Ref<SceneObject> headBone;
    Ref<Camera> targetCamera;       ///< the main camera when empty
    Vec3 headForwardAxis{0, 0, 1};  ///< the way the face looks, in the head bone's space
    Vec3 headUpAxis{0, 1, 0};       ///< in the head bone's space
    float headGazeYaw = 5;          ///< degrees that the head drifts for a full eye offset
    float headGazePitch = 3;        ///< degrees for a full eye offset
    float headGazeLerp = 2.5f;      ///< per second, at which the head follows the eyes
    float headLerp = 4;             ///< per second, of the head's turn

    bool driveBlink = true;
    float blinkIntervalMin = 2.5f;    ///< seconds between blinks, at least
    float blinkIntervalMax = 6;       ///< seconds, at most
    float blinkCloseDur = 0.06f;      ///< seconds
    float blinkOpenDur = 0.12f;       ///< seconds
    float doubleBlinkChance = 0.12f;  ///< 0 to 1, of a second blink at once
    float blinkWeight = 100;          ///< 0 to 100, of a closed eye

protected:
    struct Blink {
        float closeDur = 0, holdDur = 0, openDur = 0;
        int repeats = 0;
    };

    /// After the body's drivers, which also turn the head.
    int ExecutionOrder() const final { return 20; }
    void OnEnable() override;

    /// Finds what is not set. The face is the first skinned mesh with `tellingShape`, else the
    /// first with `nameHint` in its name, else the first.
    void FindFace(std::string_view tellingShape, std::string_view nameHint = {});
    /// Skips an index of -1.
    void SetShape(int index, float weight);

    void WanderGaze(float dt);
    /// Moves the eyes toward `offset`; wandering afterwards starts with a new target.
    void SteerGaze(Vec2 offset, float dt);
    void ShowGaze(float strength);

    /// Turns the head toward `point`, or without one toward the camera, drifting with the eyes.
    /// A `weight` below 1 keeps some of the animated pose.
    void AimHead(std::optional<Vec3> point, float weight, float dt);
    /// The next aim starts from wherever the animation has the head.
    void ReleaseHead() { _headRotSmoothed.reset(); }

    void StepBlink(float dt);
    /// Has no effect on a blink that is running.
    void BlinkNow();
    virtual Blink NextBlink() const;

private:
    Vec3 DriftWithGaze(Vec3 direction, float dt);
    void WaitForBlink();

    int _upI = -1, _downI = -1, _leftI = -1, _rightI = -1, _closeI = -1;
    Vec2 _gazeCur{0};
    Vec2 _gazeTarget{0};
    Vec2 _gazeHead{0};
    double _gazeSwitchAt = 0;
    std::optional<Quat> _headRotSmoothed;
    Blink _blink;
    float _blinkTimer = 0;
    float _blinkPhase = -1;  ///< seconds into the blink; -1 while waiting
};

}  // namespace Velmora
