#pragma once

#include "game/performers/FaceDriver.h"
#include "game/performers/NoteFloatEmitter.h"

namespace Velmora {

/// The cat's face. It looks at the camera, and while the child plays its attention wanders between
/// the bubbles, the harmonica and the camera.
class CatFaceDriver final : public FaceDriver {
public:
    enum class Attention { Bubbles = 0, Elsewhere = 1, Harmonica = 2 };

    CatFaceDriver();

    bool watchBubbles = true;
    Ref<Instruments::Harmonica::NoteFloatEmitter> bubbleEmitter;
    float watchMin = 1;         ///< seconds on one bubble
    float watchMax = 2;         ///< seconds, at most
    float agePenalty = 0.6f;    ///< a second of a bubble's age counts as this many metres farther
    float maxUpAngle = 35;      ///< degrees of elevation, the highest it looks up
    float dazeMin = 0.5f;       ///< seconds of staring at where a bubble popped
    float dazeMax = 1.6f;       ///< seconds, at most
    float eyeTrackAngle = 20;   ///< the error of the head's aim that a full eye offset makes up for
    bool invertTrackX = false;  ///< turns the eyes the other way, toward a point it follows
    bool invertTrackY = false;  ///< the same, up and down
    bool blinkOnPop = true;     ///< blinks as the bubble it watched pops

    bool performAttention = true;  ///< moves its attention at random while the child performs
    float attentionMin = 5;        ///< seconds of each attention, at least
    float attentionMax = 10;       ///< seconds, at most
    Ref<Instruments::Harmonica::HarmonicaRig> harmonicaRig;

    bool driveHead = true;          ///< sets the head bone's rotation in the world
    float slowBlinkChance = 0.18f;  ///< 0 to 1, that a blink is a slow one
    float slowCloseDur = 0.4f;      ///< seconds
    float slowHoldDur = 0.35f;      ///< seconds, closed
    float slowOpenDur = 0.5f;       ///< seconds

private:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    Blink NextBlink() const override;

    void ShiftAttention();
    void WatchBubbles();
    /// Prefers any bubble to the one of that id; 0 is no bubble's.
    void StartWatching(PlayingId excludedId);
    const Instruments::Harmonica::BubbleInfo* PickBest(PlayingId excludedId) const;
    std::optional<Vec3> PointOfInterest() const;

    Vec3 EyePoint() const;
    bool IsTooHigh(Vec3 point) const;
    /// The eye offset that covers what the head has yet to turn.
    Vec2 AimResidual(Vec3 point) const;

    bool _watching = false;
    PlayingId _watchId = 0;
    Vec3 _watchPos{0};
    double _watchStart = 0;
    double _watchUntil = 0;
    double _dazeUntil = -1;
    std::vector<Instruments::Harmonica::BubbleInfo> _bubbleBuf;
    Attention _attention = Attention::Bubbles;
    double _attentionUntil = 0;
    bool _performing = false;
};

}  // namespace Velmora
