/*
 * Chooses what the cat looks at and hands it to the shared head, eye and blink steps. Each frame
 * the attention is settled first, then the bubble to watch, and from both comes a single point of
 * interest, or none. With a point, the head turns toward it and the eyes cover what is left;
 * without one, the head faces the camera and the eyes wander. A bubble that pops leaves its last
 * position behind, which the cat stares at for a while.
 */
#include "game/performers/CatFaceDriver.h"

#include "engine/base/Random.h"
#include "engine/scene/World.h"
#include "game/services/PerformanceMode.h"

namespace Velmora {

using namespace Instruments::Harmonica;

namespace {

constexpr int AttentionCount = 3;

/// Of a unit vector, or 0 for a zero one.
float Elevation(Vec3 direction) {
    // Rounding can push the height of a unit vector just past 1, where the arcsine has no value.
    return Degrees(std::asin(Clamp(direction.y, -1.0f, 1.0f)));
}

/// Positive to the right; 0 when either points straight up or down.
float YawBetween(Vec3 from, Vec3 to) {
    // Only the heading counts, so both are laid flat. From (0, 0, 1) to (1, 0, 1) is 45 degrees.
    from.y = to.y = 0;
    if (glm::dot(from, from) <= 1e-6f || glm::dot(to, to) <= 1e-6f) return 0;
    return Degrees(std::atan2(glm::cross(from, to).y, glm::dot(from, to)));
}

}  // namespace

CatFaceDriver::CatFaceDriver() {
    upShape = "eye_up";
    downShape = "eye_down";
    leftShape = "eye_left";
    rightShape = "eye_right";
    closeShape = "eye_close";
    gazeHoldMin = 0.8f;
    gazeHoldMax = 3.5f;
    gazeCenterChance = 0.35f;
    headGazeYaw = 6;
    headGazePitch = 4;
    blinkIntervalMin = 3;
    blinkIntervalMax = 8;
    blinkCloseDur = 0.07f;
    blinkOpenDur = 0.14f;
    doubleBlinkChance = 0.1f;
}

void CatFaceDriver::Awake() {
    FindFace(closeShape);
    if (!bubbleEmitter) bubbleEmitter = FindFirst<NoteFloatEmitter>();
    if (!harmonicaRig) harmonicaRig = FindFirst<HarmonicaRig>();
}

void CatFaceDriver::OnEnable() {
    FaceDriver::OnEnable();
    _watching = _performing = false;
    _dazeUntil = -1;
    _attention = Attention::Bubbles;
}

void CatFaceDriver::LateUpdate() {
    if (!faceRenderer) return;
    const float dt = Time::GameDelta();

    ShiftAttention();
    WatchBubbles();
    const std::optional<Vec3> point = PointOfInterest();
    // Comes before the eyes, because AimResidual measures from the rotation the head has just been
    // given.
    if (driveHead) AimHead(point, 1, dt);
    if (driveGaze) {
        if (point) {
            SteerGaze(AimResidual(*point), dt);
        } else {
            WanderGaze(dt);
        }
        ShowGaze(1);
    }
    StepBlink(dt);
}

FaceDriver::Blink CatFaceDriver::NextBlink() const {
    if (Random::Value() >= slowBlinkChance) return FaceDriver::NextBlink();
    // A slow blink leaves the repeats at 0, so it is never doubled.
    return {.closeDur = slowCloseDur, .holdDur = slowHoldDur, .openDur = slowOpenDur};
}

void CatFaceDriver::ShiftAttention() {
    if (!performAttention || Game::PerformanceMode::IsIdle()) {
        _performing = false;
        _attention = Attention::Bubbles;
        return;
    }
    const double now = Time::GameNow();
    // A bubble that has been watched for less than the minimum holds the attention, even past the
    // time it was due to move.
    const bool absorbed = _watching && now - _watchStart < watchMin;
    if (_performing && (now < _attentionUntil || absorbed)) return;

    // The first draw may stay on the bubbles, while later ones start a step ahead. From Harmonica,
    // 2, two steps wrap round to 1, Elsewhere.
    const int ahead = Random::RangeInt(_performing ? 1 : 0, AttentionCount);
    _attention = Attention((int(_attention) + ahead) % AttentionCount);
    _attentionUntil = now + Random::Range(attentionMin, attentionMax);
    _performing = true;
}

void CatFaceDriver::WatchBubbles() {
    const double now = Time::GameNow();
    if (!watchBubbles || !bubbleEmitter || _attention != Attention::Bubbles) {
        _watching = false;
        // Ends the stare too, or PointOfInterest would keep returning the popped bubble's place
        // after the attention has moved on.
        _dazeUntil = -1;
    } else if (!_watching) {
        if (now >= _dazeUntil) StartWatching(0);
    } else if (const auto position = bubbleEmitter->TryGetBubblePosition(_watchId)) {
        _watchPos = *position;
        // Passing the current bubble's id makes the cat prefer another when this one rises too
        // high or its time is up.
        if (IsTooHigh(_watchPos) || now >= _watchUntil) StartWatching(_watchId);
    } else {
        _watching = false;
        _dazeUntil = now + Random::Range(dazeMin, dazeMax);
        if (blinkOnPop && driveBlink) BlinkNow();
    }
}

void CatFaceDriver::StartWatching(PlayingId excludedId) {
    bubbleEmitter->GetBubbles(_bubbleBuf);
    const BubbleInfo* best = PickBest(excludedId);
    // With no other bubble to go to, the same one may be picked again for a new spell, unless it
    // is too high.
    if (!best && excludedId != 0) best = PickBest(0);
    _watching = best != nullptr;
    if (!best) return;
    _watchId = best->Id;
    _watchPos = best->Position;
    _watchStart = Time::GameNow();
    _watchUntil = _watchStart + Random::Range(watchMin, watchMax);
}

const BubbleInfo* CatFaceDriver::PickBest(PlayingId excludedId) const {
    const auto score = [&](const BubbleInfo& bubble) {
        // The lowest score wins: a new bubble at 2.5 metres beats one at 2 metres that is a second
        // old, which scores 2.6.
        return glm::distance(EyePoint(), bubble.Position) + bubble.Age * agePenalty;
    };
    const BubbleInfo* best = nullptr;
    for (const BubbleInfo& bubble : _bubbleBuf) {
        if (bubble.Id == excludedId || IsTooHigh(bubble.Position)) continue;
        if (!best || score(bubble) < score(*best)) best = &bubble;
    }
    return best;
}

std::optional<Vec3> CatFaceDriver::PointOfInterest() const {
    if (_watching || Time::GameNow() < _dazeUntil) return _watchPos;
    // Only Elsewhere rules the harmonica out, so a performing cat with its attention on bubbles
    // looks there when it has none to watch.
    if (!_performing || _attention == Attention::Elsewhere || !harmonicaRig) return std::nullopt;
    const Vec3 hole = harmonicaRig->HoleWorldPosition(harmonicaRig->HoleIndex());
    return IsTooHigh(hole) ? std::nullopt : std::optional(hole);
}

Vec3 CatFaceDriver::EyePoint() const {
    return headBone ? headBone->Position() : Object().Position();
}

bool CatFaceDriver::IsTooHigh(Vec3 point) const {
    return Elevation(Normalized(point - EyePoint())) > maxUpAngle;
}

Vec2 CatFaceDriver::AimResidual(Vec3 point) const {
    const Vec3 wanted = Normalized(point - EyePoint());
    if (!headBone || wanted == Vec3(0)) return Vec2(0);
    const Vec3 facing = headBone->Rotation() * Normalized(headForwardAxis);
    const auto offset = [&](float error, bool invert) {
        // With 20 degrees for a full offset, an error of 10 gives 0.5, and from 20 on the eyes
        // stay at their limit. The floor of 1 degree prevents a division by 0.
        return Clamp((invert ? -error : error) / std::max(eyeTrackAngle, 1.0f), -1.0f, 1.0f);
    };
    return {offset(YawBetween(facing, wanted), invertTrackX),
            offset(Elevation(wanted) - Elevation(facing), invertTrackY)};
}

}  // namespace Velmora
