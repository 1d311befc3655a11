/*
 * Moves the prop between two owners: the rig places it while performing, and this class places it
 * during a carry and, if set to follow, in the hand. A mode event either starts a timed carry,
 * stepped in LateUpdate, or switches at once when there is nothing to carry, nowhere to go or no
 * duration.
 */
#include "game/performers/HarmonicaHoldBinder.h"

#include "engine/scene/World.h"

namespace Velmora::Instruments::Harmonica {

void HarmonicaHoldBinder::SetHandIKWeight(float weight) {
    for (ArmSolver* solver : handIK) {
        if (!solver) continue;
        solver->weight = weight;
        solver->SetEnabled(true);
    }
}

void HarmonicaHoldBinder::Awake() {
    if (!harmonicaRig) harmonicaRig = FindFirst<HarmonicaRig>();
    if (!harmonica && harmonicaRig) harmonica = harmonicaRig->Object();
}

void HarmonicaHoldBinder::OnEnable() {
    Core::EventBus::Listen(this, &HarmonicaHoldBinder::OnModeChanged);
    SetAtOnce(Game::PerformanceMode::IsIdle());
}

void HarmonicaHoldBinder::OnModeChanged(const Game::PerformanceModeChangedEvent& e) {
    // A repeated event must not restart a carry that is already going the same way.
    if (e.Idle == IsHeadedForIdle()) return;
    const bool hasGoal = e.Idle ? bool(leftHandHoldAnchor) : bool(harmonicaRig);
    if (!harmonica || !hasGoal || transitionDur <= 0) return SetAtOnce(e.Idle);

    _mode = e.Idle ? Mode::ToIdle : Mode::ToPerform;
    _transT = 0;
    // Starting from the present pose lets a carry reversed halfway set off from where the prop is.
    _from = harmonica->WorldPose();
    // The rig must be off on the way to the hand, or it would keep placing the prop at the mouth;
    // on the way back it has to run to supply the goal.
    if (harmonicaRig) harmonicaRig->SetEnabled(!e.Idle);
}

void HarmonicaHoldBinder::SetAtOnce(bool idle) {
    _mode = idle ? Mode::Idle : Mode::Performing;
    if (harmonicaRig) harmonicaRig->SetEnabled(!idle);
    SetHandIKWeight(idle ? 0 : 1);
}

void HarmonicaHoldBinder::LateUpdate() {
    if (_mode == Mode::ToIdle || _mode == Mode::ToPerform) {
        StepCarry();
    } else if (_mode == Mode::Idle && followLeftHandInIdle && harmonica && leftHandHoldAnchor) {
        harmonica->SetWorldPose(leftHandHoldAnchor->WorldPose());
    }
}

void HarmonicaHoldBinder::StepCarry() {
    const bool idle = IsHeadedForIdle();
    if (!harmonica) return SetAtOnce(idle);

    _transT += Time::GameDelta() / std::max(transitionDur, 0.0001f);
    const float eased = SmoothStep(_transT);
    // Toward the mouth, the goal is the pose the rig wrote to its object earlier this frame, so it
    // must be read before the blend overwrites it.
    const SceneObject& goal = idle && leftHandHoldAnchor ? *leftHandHoldAnchor : *harmonica;
    harmonica->SetWorldPose(Blend(_from, goal.WorldPose(), eased));
    SetHandIKWeight(idle ? 1 - eased : eased);
    if (_transT >= 1) SetAtOnce(idle);
}

}  // namespace Velmora::Instruments::Harmonica
