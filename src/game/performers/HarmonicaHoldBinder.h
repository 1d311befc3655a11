#pragma once

#include "engine/animation/ArmSolver.h"
#include "game/performers/HarmonicaRig.h"
#include "game/services/PerformanceMode.h"

namespace Velmora::Instruments::Harmonica {

/// Carries the harmonica between the child's mouth and left hand as playing starts and ends.
class HarmonicaHoldBinder final : public Component {
public:
    enum class Mode { Performing = 0, ToIdle = 1, ToPerform = 2, Idle = 3 };

    Ref<HarmonicaRig> harmonicaRig;
    Ref<SceneObject> harmonica;           ///< the rig's own object when empty
    Ref<SceneObject> leftHandHoldAnchor;  ///< the prop's pose while idle
    /// Keeps the prop in the hand while idle; off, it stays where it was left.
    bool followLeftHandInIdle = true;
    float transitionDur = 0.5f;  ///< seconds of the carry between mouth and hand; 0 for none
    std::vector<Ref<ArmSolver>> handIK;  ///< their targets sit on the prop

    /// Also enables them.
    void SetHandIKWeight(float weight);

private:
    /// After the rig, whose pose is the goal of a carry to the mouth.
    int ExecutionOrder() const override { return 15; }
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

    void OnModeChanged(const Game::PerformanceModeChangedEvent& e);
    bool IsHeadedForIdle() const { return _mode == Mode::Idle || _mode == Mode::ToIdle; }
    void SetAtOnce(bool idle);
    void StepCarry();

    Mode _mode = Mode::Idle;
    float _transT = 0;
    Pose _from;
};

}  // namespace Velmora::Instruments::Harmonica
