#pragma once

#include <set>

#include "game/core/Events.h"
#include "game/performers/FaceDriver.h"
#include "game/services/PerformanceMode.h"

namespace Velmora::Instruments::Harmonica {

/// The child's face: it looks at the camera while idle, looks around in a silence, and smiles once
/// the music has been going for a while.
class FaceExpressionDriver final : public FaceDriver {
public:
    std::string enjoyShape = "enjoy";  ///< the smile's blend shape
    bool lookAroundWhenSilent = true;  ///< the eyes wander while it performs in silence
    float lookAroundDelay = 0.8f;      ///< as the body's `settleDelay`
    bool driveHeadInIdle = true;       ///< turns the head toward the camera while idle
    bool driveEnjoy = true;
    float enjoySeconds = 2;          ///< of playing without a break before the smile
    float enjoyWeight = 100;         ///< 0 to 100
    float enjoyLerp = 6;             ///< per second, of the smile's weight
    float playReleaseGrace = 0.35f;  ///< a shorter gap between notes still counts as playing

private:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

    void OnModeChanged(const Game::PerformanceModeChangedEvent& e);
    void OnNote(const Core::PerformanceNoteEvent& e);

    void ForgetPlaying();
    void StepWeights(float dt);
    void StepSmile(float dt);

    int _enjoyI = -1;
    bool _idle = true;
    std::set<PlayingId> _held;
    float _playSeconds = 0;
    float _sinceRelease = 0;
    float _enjoyCur = 0;
    float _restT = 0;
    // How far the eyes and the head are taken over from the animation.
    float _lookW = 0;
    float _headW = 0;
};

}  // namespace Velmora::Instruments::Harmonica
