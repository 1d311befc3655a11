/*
 * Turns two pieces of event state, the idle flag and the set of held notes, into eased weights for
 * the eyes, the head and the smile. The handlers just record that state; LateUpdate does the
 * movement, stepping the weights first because the gaze and head steps below it use this frame's
 * values.
 */
#include "game/performers/FaceExpressionDriver.h"

#include "engine/base/Time.h"

namespace Velmora::Instruments::Harmonica {
namespace {

constexpr float TakeoverRate = 8;
constexpr float NegligibleWeight = 0.01f;

}  // namespace

void FaceExpressionDriver::Awake() {
    FindFace(enjoyShape, "face");
    if (faceRenderer) _enjoyI = faceRenderer->BlendShapeIndex(enjoyShape);
}

void FaceExpressionDriver::OnEnable() {
    FaceDriver::OnEnable();
    Core::EventBus::Listen(this, &FaceExpressionDriver::OnModeChanged);
    Core::EventBus::Listen(this, &FaceExpressionDriver::OnNote);
    ForgetPlaying();
    _idle = Game::PerformanceMode::IsIdle();
}

void FaceExpressionDriver::OnModeChanged(const Game::PerformanceModeChangedEvent& e) {
    _idle = e.Idle;
    if (_idle) ForgetPlaying();
}

void FaceExpressionDriver::OnNote(const Core::PerformanceNoteEvent& e) {
    if (e.Phase == Core::NotePhase::Start) {
        _held.insert(e.PlayingId);
    } else {
        _held.erase(e.PlayingId);
    }
}

void FaceExpressionDriver::ForgetPlaying() {
    _held.clear();
    _playSeconds = 0;
    // Counts the grace as already spent, so a silence from here on is not taken for a short gap
    // between notes.
    _sinceRelease = playReleaseGrace;
}

void FaceExpressionDriver::LateUpdate() {
    if (!faceRenderer) return;
    const float dt = Time::GameDelta();

    StepWeights(dt);
    if (driveGaze && _lookW >= NegligibleWeight) {
        WanderGaze(dt);
        ShowGaze(_lookW);
    }
    if (driveEnjoy) StepSmile(dt);
    if (_headW < NegligibleWeight) {
        ReleaseHead();
    } else if (driveHeadInIdle) {
        AimHead(std::nullopt, _headW, dt);
    }
    StepBlink(dt);
}

void FaceExpressionDriver::StepWeights(float dt) {
    const bool resting = !_idle && _held.empty() && lookAroundWhenSilent;
    // Any held note or a switch to idle restarts the wait, while idle itself turns the eyes
    // without waiting.
    _restT = resting ? _restT + dt : 0;
    const bool looking = _idle || (resting && _restT >= lookAroundDelay);
    _lookW = Approach(_lookW, looking ? 1.0f : 0.0f, TakeoverRate, dt);
    _headW = Approach(_headW, _idle ? 1.0f : 0.0f, TakeoverRate, dt);
}

void FaceExpressionDriver::StepSmile(float dt) {
    if (_held.empty()) {
        _sinceRelease += dt;
        // A gap within the grace pauses the count without clearing it: 1.5 s of notes, 0.2 s of
        // silence and 0.5 s more reach the 2 s for a smile.
        if (_sinceRelease > playReleaseGrace) _playSeconds = 0;
    } else {
        _sinceRelease = 0;
        _playSeconds += dt;
    }
    _enjoyCur = Approach(_enjoyCur, _playSeconds >= enjoySeconds ? enjoyWeight : 0, enjoyLerp, dt);
    SetShape(_enjoyI, _enjoyCur);
}

}  // namespace Velmora::Instruments::Harmonica
