#pragma once

#include <set>

#include "engine/animation/Animator.h"
#include "game/core/Events.h"
#include "game/harmonica/HarmonicaEvents.h"
#include "game/performers/HarmonicaRig.h"
#include "game/services/PerformanceMode.h"

namespace Velmora::Instruments::Harmonica {

/// Drives the child's state machine, and adds to its pose: a head that follows the hole, elbows
/// that drift, and a chest that fills and empties like a balloon.
class PerformerController final : public Component {
public:
    Ref<Animator> animator;
    std::string blendParameter = "Blend";  ///< a float of the blend tree, 0 level and 1 raised
    Ref<HarmonicaRig> harmonicaRig;

    // Breath. Rates are blend a second.
    float blend = 0;       ///< 0 is empty with the head level, 1 full with the head raised
    float blendLerp = 12;  ///< per second; 0 or less applies the target at once
    bool driveBlendFromBreath = true;  ///< off, only `SetBlend` moves it
    float inflateRate = 0.8f;          ///< while a draw note sounds
    float deflateRate = 0.8f;          ///< while a blow note sounds
    float idleRelaxRate = 0;           ///< 0 holds the breath between notes
    float restBlend = 0.5f;            ///< 0 to 1
    float onsetKickMin = 0.2f;         ///< each note snatches this much breath back toward the rest
    float onsetKickMax = 0.4f;         ///< 0 turns the snatch off

    // Sway
    float playbackSpeed = 1;       ///< a factor on the playing animations
    std::string speedParameter;    ///< without one, the whole machine's speed is set
    bool settleWhenSilent = true;  ///< the sway comes upright while silent in the close-up
    float settleDelay = 0.8f;      ///< seconds of silence before it starts
    float enterReadySeconds = 2;   ///< how long the harmonica waits at the lips for a first note
    float uprightPhase = 0;        ///< of the sway, which is upright half a loop later too
    float settleWindow = 0.2f;     ///< the phase over which the sway slows to a halt
    float resumeLerp = 6;          ///< per second, at which the sway's speed comes back
    std::string idleParameter = "IsIdle";  ///< a bool: true plays the idle state

    // Head
    int hole = 1;  ///< 1 to 12, handed on to the rig
    bool driveHead = true;
    Ref<SceneObject> headBone;
    Vec3 headYawAxis{0, 1, 0};  ///< of the head bone's own
    float neutralHole = 6.5f;   ///< where the head looks straight ahead
    float degPerHole = 1.6f;    ///< degrees of turn a hole from neutral
    float maxHeadYaw = 10;      ///< degrees to either side
    bool invertHeadYaw = true;  ///< turns the other way
    float headYawLerp = 20;     ///< as the rig's `slideLerp`, so that head and prop move as one

    // Elbows
    bool drivePoleWobble = true;
    std::vector<Ref<SceneObject>> wobblePoles;
    float poleFramesPerCycle = 50;  ///< a cycle lasts this over `poleFrameRate` seconds
    float poleFrameRate = 30;       ///< frames a second; 0 or less makes a cycle 1.6 seconds
    float poleCycleJitter = 0.3f;   ///< 0 to 1, a random share of each cycle, either way
    float poleAmplitude = 0.05f;    ///< metres, up or down, drawn afresh each cycle
    bool poleWorldVertical = true;  ///< off, along the parent's up
    bool poleFollowsSpeed = true;   ///< the wobble runs at `playbackSpeed`

    float Blend() const { return blend; }
    int Hole() const { return hole; }
    float PlaybackSpeed() const { return playbackSpeed; }

    void SetBlend(float value);
    void SetHole(int value);
    void SetPlaybackSpeed(float value);
    void SetIdleTarget(bool value);

private:
    struct PoleState {
        Ref<SceneObject> t;
        Vec3 rest{0};
        float from = 0, to = 0;  ///< heights
        float phase = 0;
        float cycle = 0;  ///< seconds
    };

    int ExecutionOrder() const override { return -10; }
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

    void OnNote(const Core::PerformanceNoteEvent& e);
    void OnBreathChanged(const BreathModeChangedEvent& e);
    void OnModeChanged(const Game::PerformanceModeChangedEvent& e);

    void KickBreath();
    void Breathe(float dt);
    void Settle(float dt);
    void SmoothBlend(float dt);
    void ApplyBlend(float value);
    void ApplySpeed(float speed);
    float HeadYawTarget() const;
    void TurnHead(float dt);
    void BeginPoleCycle(PoleState& pole) const;
    void WobblePoles(float dt);

    bool _idleTarget = true;
    float _currentBlend = 0;
    float _headYaw = 0;
    float _silentT = 0;  ///< starts below 0 while waiting for the first note
    float _speedScale = 1;
    std::vector<PoleState> _poles;
    std::set<PlayingId> _heldNotes;
    BreathDirection _currentBreath = BreathDirection::Blow;
};

}  // namespace Velmora::Instruments::Harmonica
