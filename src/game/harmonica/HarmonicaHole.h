#pragma once

#include "engine/ui/EventSystem.h"
#include "game/core/Events.h"
#include "game/harmonica/HarmonicaController.h"

namespace Velmora::Instruments::Harmonica {

/// Can be hit, and shows nothing.
class HoleHitArea final : public Graphic {};

/// One hole on screen. A press is a note, as loud as the touch asks, and the hole swells and lights
/// while it sounds, whether it is the player's or a recording's.
class HarmonicaHole final : public Component, public IPressHandler, public IDragHandler {
public:
    int holeIndex = 1;                   ///< 1 to 12, from the left
    Ref<HarmonicaController> harmonica;  ///< the first in the scene when empty
    float activeScale = 1.08f;           ///< at velocity 1
    Ref<SceneObject> visual;             ///< what swells; its own object when empty
    Ref<Graphic> lit;  ///< shown while it sounds, the brighter the louder; none when empty

    int ZeroBased() const;
    Octave HoleOctave() const { return Octave(ZeroBased() / HarmonicaLayoutSO::HolesPerOctave); }
    int HoleInOctave() const { return ZeroBased() % HarmonicaLayoutSO::HolesPerOctave; }
    const HarmonicaLayoutSO* Layout() const { return harmonica ? harmonica->Layout() : nullptr; }
    SceneObject& Target() const { return visual ? *visual : Object(); }

    void OnPointerDown(const PointerEvent& pointer) override;
    void OnPointerUp(const PointerEvent& pointer) override;
    void OnDrag(const PointerEvent& pointer) override;

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnBreathChanged(const BreathModeChangedEvent&);
    void OnPerformanceNote(const Core::PerformanceNoteEvent& e);

    void BeginStrength(Vec2 screenPoint);
    void BeginContact(Vec2 screenPoint);
    void TrackStrength();
    std::optional<float> LocalY(Vec2 screenPoint) const;
    float VelocityFromPosition(Vec2 screenPoint) const;
    void ApplyVelocity(float velocity);

    bool IsPlaying() const { return _active.IsValid(); }
    int ReleaseFadeMs() const { return Layout() ? Layout()->releaseFadeMs : 0; }
    void StartNote();
    void StopActive(int fadeMs);
    void ApplyVisual();

    NoteHandle _active;
    double _startTime = 0;
    float _velocity = 1;
    std::optional<float> _playbackVelocity;  ///< while a recorded note of this hole sounds
    Vec3 _baseScale{1};

    // From the finger's height
    std::optional<float> _pressLocalY;
    float _pressVelocity = 1;

    // From the size of its contact
    int _touchId = -1;
    float _peakRadius = 0;
    double _windowEnd = 0;
};

}  // namespace Velmora::Instruments::Harmonica
