/*
 * Strews clumps over a ground mesh. Generate drops the previous field, gathers the ground's
 * triangles and the clump's template, and hands over to Place, which samples points, lets Grows
 * turn some away and makes instances of the rest through AddClump. One generator, seeded in Place,
 * runs through these steps, so an added, removed or moved draw shifts the clumps after it. Without
 * a readable ground or a template the field stays empty, and Present still runs.
 */
#include "engine/base/Log.h"
#include "game/scenery/GroundScatter.h"

// Every draw from the generator is a statement of its own: their order decides the field.
namespace Velmora::Game {
namespace {

// Noise sizes up to this switch their effect off, which also keeps NoiseAt from dividing by zero.
constexpr float SmallestNoiseSize = 0.01f;

Vec2 DrawPair(SeededRandom& rng, float limit) {
    const float x = rng.Range(0, limit);
    return {x, rng.Range(0, limit)};
}

float NoiseAt(Vec3 point, Vec2 offset, float size) {
    return Perlin(offset.x + point.x / size, offset.y + point.z / size);
}

/// Turns world up toward the ground's normal by that share of the angle between them.
Quat Lean(Vec3 normal, float share) {
    // The normal need not have unit length: level divides out of the axis, and atan2 uses only the
    // ratio of level to y. For (1, 0, 0) and a share of 0.5 the angle is 90 degrees, so up leans
    // 45 degrees toward +x.
    const float level = std::sqrt(normal.x * normal.x + normal.z * normal.z);
    if (level == 0 && normal.y >= 0) return NoRotation;
    // A normal pointing straight down has no horizontal part to give an axis, so the turn goes
    // about x.
    const Vec3 axis = level > 0 ? Vec3(normal.z, 0, -normal.x) / level : Axis::Right;
    const float half = std::atan2(level, normal.y) * Clamp01(share) / 2;
    return {std::cos(half), axis * std::sin(half)};
}

}  // namespace

Vec2 GroundScatter::DrawNoiseOffset(SeededRandom& rng) {
    return DrawPair(rng, 1000);
}

// Checks each index against the vertices in memory before CollectGround gets the mesh. A mesh
// without indices passes.
bool GroundScatter::EnsureReadable(const Mesh& mesh) const {
    const MeshData& data = mesh.Data();
    const auto hasVertex = [&](uint32_t index) { return index < data.positions.size(); };
    if (std::ranges::all_of(data.indices, hasVertex)) return true;
    Log::Error(
        "[{}] 地面 mesh '{}' 没开 Read/Write,运行时无法读顶点。请在模型导入设置里勾上 Read/Write。",
        TypeName(), mesh.Name());
    return false;
}

void GroundScatter::Generate() {
    _insts.clear();
    _template.reset();
    const MeshRenderer* renderer = Object().Get<MeshRenderer>();
    const auto ground = renderer && renderer->mesh && EnsureReadable(*renderer->mesh)
                            ? CollectGround(*renderer->mesh, Object().LocalToWorld())
                            : std::nullopt;
    if (ground) {
        if (!ground->hasUV) {
            Log::Warning("[{}] 地面 mesh 没有 UV,取色/遮罩会全部落在贴图 (0,0)。", TypeName());
        }
        _template = BuildTemplate();
        if (_template && _template->verts.empty()) _template.reset();
        if (_template) Place(*ground);
    }
    clumpCount = int(_insts.size());
    // Multiplied as doubles, because the product of the two counts can exceed an int.
    vertexCount =
        _template ? TruncateToInt(double(clumpCount) * double(_template->verts.size())) : 0;
    Present();
}

void GroundScatter::Place(const Ground& ground) {
    // These are tries, not clumps: an area of 50 at density 3 gives 150, and Grows may refuse any
    // of them.
    const int attempts = Clamp(RoundToInt(ground.totalArea * density), 0, MaxClumps);
    // Stays null in other modes and when the texture yields no pixels; Grows then skips the mask
    // test rather than refusing the point.
    const MaskPixels* mask = nullptr;
    if (maskMode == MaskMode::MaskTexture) mask = GetMaskPixels(maskTexture);
    if (maskMode == MaskMode::GroundColor)
        mask = GetMaskPixels(ReadGroundLook(Object().Get<MeshRenderer>()).texture);

    SeededRandom rng(seed);
    // Both offsets are drawn even when their effect is off, so switching the height patches on or
    // off moves no clump.
    const Vec2 waveOffset = DrawNoiseOffset(rng);
    const Vec2 clusterOffset = DrawNoiseOffset(rng);
    _insts.reserve(attempts);
    for (int i = 0; i < attempts; ++i) {
        const GroundPoint point = SampleTri(ground, rng);
        if (Grows(point, mask, clusterOffset, rng)) AddClump(point, waveOffset, rng);
    }
}

bool GroundScatter::Grows(const GroundPoint& point, const MaskPixels* mask, Vec2 clusterOffset,
                          SeededRandom& rng) const {
    if (mask) {
        const Vec3 color = mask->SampleBilinearWrap(point.uv);
        const Vec3 wanted(maskColor.r, maskColor.g, maskColor.b);
        // A mask's red channel is the chance itself. Against the ground's colour, a distance of
        // 0.1 with a tolerance of 0.4 gives 0.75.
        const float chance = maskMode == MaskMode::MaskTexture
                                 ? color.x
                                 : 1 - Clamp01(glm::distance(color, wanted) / maskTolerance);
        if (chance < rng.NextDouble()) return false;
    }
    if (clusterSize > SmallestNoiseSize) {
        // Squaring thins the edge of a cluster: noise 0.6 with a cutoff of 0.4 and a softness of
        // 0.4 gives t = 0.5, a chance of 0.25.
        const float t = Clamp01((NoiseAt(point.pos, clusterOffset, clusterSize) - bareCutoff) /
                                clusterSoftness);
        if (t * t < rng.NextDouble()) return false;
    }
    return true;
}

void GroundScatter::AddClump(const GroundPoint& point, Vec2 waveOffset, SeededRandom& rng) {
    const Quat lean = Lean(point.normal, alignToGroundNormal);
    const float tiltX = rng.Range(-maxTiltDeg, maxTiltDeg);
    const float yaw = rng.Range(-yawRangeDeg, yawRangeDeg);
    const float tiltZ = rng.Range(-maxTiltDeg, maxTiltDeg);
    // The lean is applied last, so tilt and yaw turn the clump about its own upright before the
    // ground's slope tips it.
    const Quat rotation = lean * FromEuler({tiltX, yaw, tiltZ});

    float height = 1;
    if (heightPatchSize > SmallestNoiseSize && heightPatchAmount > 0) {
        // With an amount of 0.3, noise of 0.75 gives 0.7 + 0.6 * 0.75 = 1.15 times the height.
        height = Lerp(1 - heightPatchAmount, 1 + heightPatchAmount,
                      NoiseAt(point.pos, waveOffset, heightPatchSize));
    }
    // Sinks along the leaned up without the random tilt, so the depth does not vary with the tilt.
    const Vec3 root = point.pos - lean * Axis::Up * rootSink;
    const Vec3 up = rotation * Axis::Up;
    const Vec3 fwd = rotation * Axis::Forward;
    const float scale = rng.Range(scaleMin, scaleMax);
    const Vec2 hash = DrawPair(rng, 1);

    Placement placement{root, point.normal, point.uv, up, fwd, scale, height, hash, rng};
    Inst inst{root, up, fwd, {scale, scale * height, scale}, point.uv, point.normal, hash};
    CustomizeInstance(placement, inst);
    _insts.push_back(inst);
}

// Rereads only when a different texture is passed, so new pixels in the same one go unnoticed. An
// empty result is cached too. The pointer leads into the cache, whose content the next texture
// replaces.
const MaskPixels* GroundScatter::GetMaskPixels(const std::shared_ptr<Texture>& texture) {
    if (!texture) return nullptr;
    if (texture != _maskCacheSrc) {
        _maskCachePx = MaskPixels::Read(*texture);
        _maskCacheSrc = texture;
    }
    return _maskCachePx.colors.empty() ? nullptr : &_maskCachePx;
}

}  // namespace Velmora::Game
