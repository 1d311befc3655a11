#pragma once

#include <list>
#include <optional>

#include "engine/render/MeshRenderer.h"
#include "game/core/Events.h"
#include "game/performers/BubbleFilm.h"
#include "game/performers/HarmonicaRig.h"
#include "game/services/RecordingEvents.h"
#include "music/songs/Pitch.h"

namespace Velmora::Instruments::Harmonica {

struct BubbleInfo {
    Velmora::PlayingId Id = 0;  ///< its note's playing id
    Vec3 Position{0};           ///< in the world
    float Age = 0;              ///< seconds
};

/// Blows a soap bubble for every note: it swells while the note sounds, then floats off and fades.
class NoteFloatEmitter final : public Component {
public:
    /// A bubble lets go by itself at this age.
    static constexpr float MaxHoldSeconds = 12;
    static constexpr int MinVertices = 16;

    Ref<HarmonicaRig> harmonicaRig;  ///< each bubble rises from its own hole
    Ref<SceneObject> emitPoint;      ///< without a rig; this object when empty too
    Vec3 emitLocalOffset{0};   ///< metres in the rig's space, or the emit point's: x along the prop
    float emitJitter = 0.03f;  ///< metres of scatter in the camera's plane
    bool includePlayback = true;  ///< blows bubbles for notes played back too

    float saturation = 0.7f;      ///< 0 to 1
    float opacity = 0.65f;        ///< 0.1 to 1
    Vec2 emissionRange{1, 1.8f};  ///< of each bubble's brightness; above 1 it glows
    int maxVertices = 56;  ///< of the largest bubble's outline; the smallest has `MinVertices`

    // While blowing
    float minDiameter = 0.05f;    ///< metres, as the note starts
    float maxDiameter = 0.22f;    ///< metres
    float inflateSeconds = 1.2f;  ///< to the largest
    float blowTailLength = 0.9f;  ///< share of the radius
    float blowFlutter = 0.06f;    ///< share of the radius

    // The wobble after release
    float shapeFreq = 3.5f;       ///< per second, of the spring that holds the shape
    float shapeDampRatio = 0.2f;  ///< 0.02 to 1; 1 does not overshoot
    float surfaceTension = 60;    ///< per second squared, with which neighbouring points pull level
    float releaseKick = 0.08f;    ///< metres a second, outward at random, at release
    float speedStretch = 0.3f;    ///< for each unit of squared speed

    // The flight
    float jetSpeed = 0.6f;      ///< metres a second at release, times a random 0.7 to 1.3
    float spreadAngle = 25;     ///< degrees either side of the camera's right
    float drag = 1.2f;          ///< per second
    float buoyancy = 0.25f;     ///< metres a second squared, upward
    float windStrength = 0.4f;  ///< metres a second squared
    float windFreq = 0.4f;      ///< per second
    float lifeSeconds = 2.5f;   ///< after release, at least 0.2; the last third fades

    int BubbleCount() const { return int(_bubbles.size()); }
    /// Replaces the contents of `into`, oldest first, and returns how many there are.
    int GetBubbles(std::vector<BubbleInfo>& into) const;
    std::optional<Vec3> TryGetBubblePosition(PlayingId id) const;

private:
    struct Bubble {
        Ref<MeshRenderer> renderer;
        BubbleFilm film;
        float radius = 0;
        Vec3 vel{0};
        float t = 0;
        float stopT = -1;  ///< its age at release; -1 while inflating
        float seed = 0;
        PlayingId id = 0;
        int hole = 1;
        Vec2 jitter{0};
        Color color;  ///< with its emission
        bool playback = false;
        bool sounding = true;  ///< the stop of its id releases it

        bool IsInflating() const { return stopT < 0; }
    };

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    void OnNote(const Core::PerformanceNoteEvent& e);
    void OnStateChanged(const Recording::RecordingStateChangedEvent& e);

    void Spawn(int column, BreathDirection direction, PlayingId id, Core::NoteSource source);
    void Release(Bubble& bubble) const;
    /// `view` is the camera's rotation. False when the bubble's life is over.
    bool Step(Bubble& bubble, Quat view, float dt) const;
    void Inflate(Bubble& bubble, Quat view) const;
    void Drift(Bubble& bubble, Quat view, float dt) const;
    Vec3 EmitOrigin(const Bubble& bubble, Quat view) const;
    void FitVertexCount(Bubble& bubble) const;

    std::list<Bubble> _bubbles;
};

}  // namespace Velmora::Instruments::Harmonica
