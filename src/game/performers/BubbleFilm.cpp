/*
 * Models a bubble's rim as a ring of radii along fixed directions and turns it into a flat disc
 * mesh. Reset has to run first, since it sizes the arrays that the rest index. Blow sets the shape
 * outright and stills it, Kick only changes speeds, and Swing carries those speeds into the radii.
 * KeepArea then rescales the radii, and the vertices are built from whatever they hold at that
 * moment.
 */
#include "game/performers/BubbleFilm.h"

#include "engine/base/Random.h"

namespace Velmora::Instruments::Harmonica {
namespace {

constexpr float TailSharpness = 3;
/// A longer step would let the spring blow up.
constexpr float SpringMaxDt = 0.033f;
constexpr float SmallestRadiusShare = 0.15f;
constexpr float InnerRingShare = 0.8f;
/// The inner ring shows the disc from nearer its middle, which gives the bubble a firmer edge.
constexpr float InnerRingUv = 0.32f;

}  // namespace

void BubbleFilm::Reset(int count, float radius) {
    _directions.clear();
    for (int i = 0; i < count; ++i) {
        const float angle = float(i) * Tau / float(count);
        _directions.emplace_back(std::cos(angle), std::sin(angle));
    }
    _radii.assign(count, radius);
    _speeds.assign(count, 0);
    _vertices.assign(2 * count + 1, Vec3(0));
}

void BubbleFilm::Blow(float radius, float tailLength, float flutter, Vec2 noiseAt) {
    for (int i = 0; i < Count(); ++i) {
        const Vec2 at = _directions[i] * 1.3f + noiseAt;
        const float tremble = (Perlin(at.x, at.y) - 0.5f) * 2 * flutter;
        // The share is 1 at +x, 0.125 at a right angle to it and 0 at -x, so the tail stays
        // narrow.
        const float tail = std::pow((1 + _directions[i].x) / 2, TailSharpness);
        _radii[i] = radius * (1 + tail * tailLength + tremble);
        _speeds[i] = 0;
    }
}

void BubbleFilm::Kick(float speed) {
    for (float& value : _speeds) value = Random::Range(-speed, speed);
}

void BubbleFilm::Swing(float radius, float stretch, float heading, const Spring& spring, float dt) {
    const int n = Count();
    const float step = std::min(dt, SpringMaxDt);
    const float omega = Tau * spring.frequency;
    // All speeds are worked out before any radius moves, so that each point sees its neighbours as
    // they were at the start of the step.
    for (int i = 0; i < n; ++i) {
        const float angle = float(i) * Tau / float(n);
        const float target = radius * (1 + stretch * std::cos(2 * (angle - heading)));
        // Positive where the point lies below its neighbours: 1 between two of 1.2 gives 0.4,
        // which pushes it outward.
        const float dent = _radii[(i + 1) % n] + _radii[(i + n - 1) % n] - 2 * _radii[i];
        _speeds[i] += step * (omega * omega * (target - _radii[i]) + spring.tension * dent -
                              2 * spring.dampRatio * omega * _speeds[i]);
    }
    for (int i = 0; i < n; ++i) {
        _radii[i] = std::max(SmallestRadiusShare * radius, _radii[i] + step * _speeds[i]);
    }
}

void BubbleFilm::KeepArea(float radius, float amount) {
    const int n = Count();
    float products = 0;
    for (int i = 0; i < n; ++i) products += _radii[i] * _radii[(i + 1) % n];
    // Sums the triangles between the centre and each pair of neighbours, each half the product of
    // two radii and the sine of the angle between them.
    const float area = 0.5f * std::sin(Tau / float(n)) * products;
    const float scale = Lerp(1.0f, std::sqrt(Pi * radius * radius / std::max(area, 1e-6f)), amount);
    for (float& value : _radii) value *= scale;
}

// The span views a member that the next call overwrites; the centre stays at the zero Reset gave
// it.
std::span<const Vec3> BubbleFilm::Vertices() {
    for (int i = 0; i < Count(); ++i) {
        const Vec3 rim(_directions[i] * _radii[i], 0);
        _vertices[1 + i] = rim * InnerRingShare;
        _vertices[1 + Count() + i] = rim;
    }
    return _vertices;
}

MeshData BubbleFilm::BuildMesh(Color color) {
    const auto vertices = Vertices();
    MeshData mesh{.positions = {vertices.begin(), vertices.end()}, .uvs = {Vec2(0.5f)}};
    mesh.colors.assign(vertices.size(), color);
    for (const float reach : {InnerRingUv, 0.5f}) {
        for (const Vec2 direction : _directions) mesh.uvs.push_back(0.5f + direction * reach);
    }
    const auto n = uint32_t(Count());
    // The remainder closes the ring: with 4 points, the one after 4 is 1.
    for (uint32_t j = 1; j <= n; ++j) mesh.indices.insert(mesh.indices.end(), {0, j, j % n + 1});
    for (uint32_t j = 1; j <= n; ++j) {
        const uint32_t next = j % n + 1;
        mesh.indices.insert(mesh.indices.end(), {j, n + j, n + next, j, n + next, next});
    }
    return mesh;
}

}  // namespace Velmora::Instruments::Harmonica
