/*
 * Keeps a list of bubbles, oldest first, each with its own scene object, mesh and simulated
 * outline. A note's start spawns one, and its stop, a pause of playback or the age limit releases
 * it. Update ages them all through Step, which inflates a bubble at the emit point until release
 * and lets it drift and fade afterwards. The age at release, `stopT`, decides which of the two
 * happens.
 */
#include "game/performers/NoteFloatEmitter.h"

#include <ranges>

#include "engine/base/PerRun.h"
#include "engine/base/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/core/SoftSprite.h"
#include "music/songs/HarmonicaLayoutSO.h"

namespace Velmora::Instruments::Harmonica {

using namespace Core;
using namespace Recording;

namespace {

constexpr float FadeInSeconds = 0.15f;
constexpr float FadeOutShare = 0.33f;
constexpr float DrawNoteValue = 0.82f;

PerRun<std::shared_ptr<Material>> bubbleMaterial;

// One material serves all the bubbles, so whatever differs between them has to go into the mesh or
// the renderer's own properties: the tint into the mesh, the fade into `_Color`.
std::shared_ptr<Material> BubbleMaterial() {
    std::shared_ptr<Material>& material = *bubbleMaterial;
    if (!material) {
        material = std::make_shared<Material>(Resources::Get<Shader>("Sprites/Default"));
        material->SetTexture("_MainTex", SoftSprite::Circle()->texture);
    }
    return material;
}

Quat ViewRotation() {
    const Camera* camera = Camera::Main();
    return camera ? camera->Object().Rotation() : NoRotation;
}

}  // namespace

int NoteFloatEmitter::GetBubbles(std::vector<BubbleInfo>& into) const {
    into.clear();
    for (const Bubble& bubble : _bubbles) {
        // A renderer can be gone before its entry is removed, so the count returned may be below
        // BubbleCount.
        if (bubble.renderer) {
            into.push_back({bubble.id, bubble.renderer->Object().Position(), bubble.t});
        }
    }
    return int(into.size());
}

std::optional<Vec3> NoteFloatEmitter::TryGetBubblePosition(PlayingId id) const {
    for (const Bubble& bubble : _bubbles) {
        if (bubble.id == id && bubble.renderer) return bubble.renderer->Object().Position();
    }
    return std::nullopt;
}

void NoteFloatEmitter::OnEnable() {
    EventBus::Listen(this, &NoteFloatEmitter::OnNote);
    EventBus::Listen(this, &NoteFloatEmitter::OnStateChanged);
}

void NoteFloatEmitter::Start() {
    // Compiling the shader would otherwise stall the first note.
    Graphics::WarmUp(BubbleMaterial());
}

void NoteFloatEmitter::OnDisable() {
    for (const Bubble& bubble : _bubbles) {
        if (bubble.renderer) bubble.renderer->Object().Destroy();
    }
    _bubbles.clear();
}

void NoteFloatEmitter::OnNote(const PerformanceNoteEvent& e) {
    const bool playback = e.Source == NoteSource::Playback;
    if (playback && !includePlayback) return;
    if (e.Phase == NotePhase::Stop) {
        for (Bubble& bubble : _bubbles) {
            // `sounding` keeps a bubble already adrift from being kicked and launched a second
            // time.
            if (bubble.sounding && bubble.id == e.PlayingId) Release(bubble);
        }
    } else if (const int column = HarmonicaInputId::ColumnOf(e.InputId); column >= 0) {
        const bool draw = HarmonicaInputId::DirectionOf(e.InputId) == int(BreathDirection::Draw);
        Spawn(column, draw ? BreathDirection::Draw : BreathDirection::Blow, e.PlayingId, e.Source);
    }
}

void NoteFloatEmitter::OnStateChanged(const RecordingStateChangedEvent& e) {
    if (e.State != RecordingState::Paused) return;
    for (Bubble& bubble : _bubbles) {
        // Bubbles of live notes are left to swell, since their notes do not depend on the
        // playback.
        if (bubble.playback && bubble.IsInflating()) Release(bubble);
    }
}

void NoteFloatEmitter::Spawn(int column, BreathDirection direction, PlayingId id,
                             NoteSource source) {
    for (Bubble& older : _bubbles) {
        // If an id is used again, its next stop must release the new bubble and not the older one
        // too.
        if (older.id == id) older.sounding = false;
    }
    auto& renderer = Object().GetScene().AddRoot("Bubble").Add<MeshRenderer>([](MeshRenderer& r) {
        r.mesh = std::make_shared<Mesh>(MeshData{}, "Bubble");
        r.materials = {BubbleMaterial()};
        // Invisible until the first Step sets the fade.
        r.properties.SetColor("_Color", Colors::White.WithAlpha(0));
        r.sortingOrder = 10;
        r.castShadows = r.receiveShadows = false;
    });

    // The column is below the hole count, so the hue stays under 1 and the last hole does not wrap
    // round to the first one's colour.
    const float hue = float(column) / HarmonicaLayoutSO::HoleCount;
    const float value = direction == BreathDirection::Draw ? DrawNoteValue : 1;
    const Color tint = Color::FromHsv(hue, saturation, value);
    const float emission = Random::Range(emissionRange.x, emissionRange.y);
    Bubble& bubble =
        _bubbles.emplace_back(Bubble{.renderer = renderer,
                                     .radius = minDiameter / 2,
                                     .seed = Random::Range(0, 100),
                                     .id = id,
                                     .hole = column + 1,
                                     .jitter = Random::InUnitDisc() * emitJitter,
                                     .color = tint * Color{emission, emission, emission},
                                     .playback = source == NoteSource::Playback});
    renderer.Object().SetPosition(EmitOrigin(bubble, ViewRotation()));
    // Must follow the emplace: it gives the film its points and fills the mesh, which is empty
    // until then.
    FitVertexCount(bubble);
}

void NoteFloatEmitter::Release(Bubble& bubble) const {
    // Ends the inflating and starts the clock for the bubble's remaining life.
    bubble.stopT = bubble.t;
    bubble.sounding = false;
    bubble.film.Kick(releaseKick);
    // Turning about the view's forward axis keeps the launch in the camera's plane.
    const Quat spread = AngleAxis(Random::Range(-spreadAngle, spreadAngle), Axis::Forward);
    bubble.vel = ViewRotation() * spread * Axis::Right * (jetSpeed * Random::Range(0.7f, 1.3f));
}

void NoteFloatEmitter::Update() {
    if (_bubbles.empty()) return;
    const Quat view = ViewRotation();
    for (Bubble& bubble : std::views::reverse(_bubbles)) {
        if (!bubble.renderer || Step(bubble, view, Time::GameDelta())) continue;
        bubble.renderer->Object().Destroy();
        // Marks the entry for the sweep below, which also drops bubbles whose renderer was already
        // gone; nothing is erased while the loop runs.
        bubble.renderer = nullptr;
    }
    _bubbles.remove_if([](const Bubble& bubble) { return !bubble.renderer; });
}

bool NoteFloatEmitter::Step(Bubble& bubble, Quat view, float dt) const {
    bubble.t += dt;
    float alpha = opacity * Clamp01(bubble.t / FadeInSeconds);
    if (!bubble.IsInflating()) {
        const float spent = (bubble.t - bubble.stopT) / std::max(lifeSeconds, 0.2f);
        if (spent >= 1) return false;
        Drift(bubble, view, dt);
        // With the default life of 2.5 s, the fade begins about 1.68 s after release and is half
        // done at about 2.09 s. It multiplies the fade in, so a very short note does not jump to
        // full opacity.
        alpha *= Clamp01((1 - spent) / FadeOutShare);
    } else if (bubble.t > MaxHoldSeconds) {
        // The drift begins with the next frame's step, now that `stopT` is set.
        Release(bubble);
        return true;
    } else {
        Inflate(bubble, view);
    }

    MeshRenderer& renderer = *bubble.renderer;
    renderer.mesh->SetPositions(bubble.film.Vertices());
    renderer.Object().SetRotation(view);
    renderer.properties.SetColor("_Color", Colors::White.WithAlpha(std::min(alpha, 1.0f)));
    return true;
}

void NoteFloatEmitter::Inflate(Bubble& bubble, Quat view) const {
    const float filled = Clamp01(bubble.t / std::max(inflateSeconds, 0.05f));
    // The root makes the growth quick at first and slower later: with the defaults, a quarter of
    // the time (0.3 s) already gives half the growth, a radius of 0.0675 m.
    bubble.radius = Lerp(minDiameter / 2, maxDiameter / 2, std::sqrt(filled));
    // Comes before Blow, because a change of count resets the film that Blow then shapes.
    FitVertexCount(bubble);
    bubble.film.Blow(bubble.radius, blowTailLength, blowFlutter,
                     bubble.seed + Vec2(3 * bubble.t, 41.3f));
    // Shifts the centre by the radius and the tail, so the bubble grows away from the hole instead
    // of over it: 0.209 m at the largest default radius of 0.11 m.
    const Vec3 aside = view * Axis::Right * (bubble.radius * (1 + blowTailLength));
    bubble.renderer->Object().SetPosition(EmitOrigin(bubble, view) + aside);
}

void NoteFloatEmitter::Drift(Bubble& bubble, Quat view, float dt) const {
    const auto wind = [&](float lane) {
        // Centres the noise on zero so the wind blows both ways. The separate lanes keep the
        // sideways and upward gusts from moving in step.
        return (Perlin(bubble.seed + lane, bubble.t * windFreq) - 0.5f) * 2 * windStrength;
    };
    const Vec3 push = view * Axis::Right * wind(0) + Axis::Up * (wind(37.7f) + buoyancy);
    // Dividing by the drag, rather than subtracting it, can't reverse the velocity however long
    // the frame is.
    bubble.vel = (bubble.vel + push * dt) / (1 + drag * dt);
    SceneObject& object = bubble.renderer->Object();
    object.SetPosition(object.Position() + bubble.vel * dt);

    // The film is flat and faces the camera, so the direction of its stretch is measured in view
    // space.
    const Vec3 seen = Inverse(view) * bubble.vel;
    bubble.film.Swing(bubble.radius, speedStretch * glm::dot(bubble.vel, bubble.vel),
                      std::atan2(seen.y, seen.x), {shapeFreq, shapeDampRatio, surfaceTension}, dt);
    // Restores the area gradually, about a tenth of the way per frame at 60 frames a second.
    bubble.film.KeepArea(bubble.radius, Clamp01(6 * dt));
}

Vec3 NoteFloatEmitter::EmitOrigin(const Bubble& bubble, Quat view) const {
    const SceneObject& source = harmonicaRig ? harmonicaRig->Object()
                                : emitPoint  ? *emitPoint
                                             : Object();
    const Vec3 base =
        harmonicaRig ? harmonicaRig->HoleWorldPosition(bubble.hole) : source.Position();
    // The offset turns with the source, the jitter with the camera, so the scatter stays visible
    // from any side.
    return base + source.Rotation() * emitLocalOffset + view * Vec3(bubble.jitter, 0);
}

void NoteFloatEmitter::FitVertexCount(Bubble& bubble) const {
    const float size = bubble.radius / std::max(maxDiameter / 2, 0.001f);
    const float wanted = Lerp(float(MinVertices), float(std::max(maxVertices, MinVertices)), size);
    // Halving, rounding and doubling keeps the count even, from 16 to 256. With the defaults, a
    // radius of 0.025 m wants 25.1 points and gets 26.
    const int count = 2 * Clamp(RoundToInt(wanted / 2), MinVertices / 2, 128);
    // The mesh is rebuilt just when the count changes; otherwise Step uploads new positions alone.
    if (count == bubble.film.Count()) return;
    bubble.film.Reset(count, bubble.radius);
    bubble.renderer->mesh->SetData(bubble.film.BuildMesh(bubble.color));
}

}  // namespace Velmora::Instruments::Harmonica
