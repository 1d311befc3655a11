/*
 * Gives each flower its size and a hash that carries its colour. BuildTemplate draws the four
 * noise offsets from the seed, and CustomizeInstance then reads them through PickColorHash, so the
 * template has to be built before any flower is placed. The draws for a flower come from its
 * placement's generator, and their number depends on the branch taken.
 */
#include "game/scenery/GroundFlowers.h"

#include "engine/scene/World.h"

namespace Velmora::Game {

void GroundFlowers::Reset() {
    density = 6;
    maxTiltDeg = 12;
    scaleMin = 0.8f;
    scaleMax = 1.4f;
    heightPatchAmount = 0.2f;
}

void GroundFlowers::OnAttached() {
    if (!World::Current().isPlaying) Reset();
}

void GroundFlowers::OnValidate() {
    // Raised first, so that the range is in order before the base marks the field for rebuilding.
    heightMax = std::max(heightMax, heightMin);
    GroundScatter::OnValidate();
}

std::optional<Template> GroundFlowers::BuildTemplate() {
    SeededRandom rng(uint32_t(seed) * 7919u + 13u);
    for (Vec2* offset : {&_regA, &_regB, &_regC, &_regM}) *offset = DrawNoiseOffset(rng);
    if (!flowerMesh) return std::nullopt;
    return ExtractTemplate(*flowerMesh, autoHeightV, Color32{255, 255, 255, 255}, true);
}

void GroundFlowers::CustomizeInstance(Placement& placement, Inst& inst) {
    const float stem = placement.rng.Range(heightMin, heightMax);
    const float size = placement.scale * sizeMultiplier;
    inst.scale = {size, size * placement.heightFactor * stem, size};
    inst.hash = {PickColorHash(placement), placement.hash.x};
}

float GroundFlowers::PickColorHash(Placement& placement) const {
    SeededRandom& rng = placement.rng;
    const float withinBand = rng.NextFloat();
    if (colorRegionSize <= 0.01f) return rng.NextFloat();

    const auto noise = [](Vec2 at) { return Perlin(at.x, at.y); };
    const Vec2 at = Vec2(placement.posWS.x, placement.posWS.z) / colorRegionSize;
    const float mix = noise(_regM + at * (1 / std::max(colorRegionMixPatch, 0.05f)));
    // Where the noise is 0.5, the chance equals `colorRegionMix`: 2 * 0.15 * 0.5 = 0.15. Higher
    // noise gathers these flowers into clumps.
    if (2 * colorRegionMix * mix > rng.NextFloat()) return rng.NextFloat();

    const Vec3 fields(noise(at + _regA), noise(at + _regB), noise(at + _regC));
    const int color = PickRegion(fields * glm::max(colorRegionWeights, 0.0f), rng);
    // The 0.02 left at both ends keeps a hash clear of the neighbouring thirds: colour 1 runs from
    // 0.34 to 0.66.
    return (withinBand * 0.96f + float(color) + 0.02f) / 3;
}

int GroundFlowers::PickRegion(Vec3 strengths, SeededRandom& rng) const {
    const float top = std::max({strengths.x, strengths.y, strengths.z});
    if (colorRegionSoftness <= 0.001f) return strengths.x == top ? 0 : strengths.y == top ? 1 : 2;
    // With softness 0.12, strengths 0.6, 0.54 and 0.3 give odds 0.12, 0.06 and 0: two thirds A,
    // one third B, no C. The strongest has odds equal to the softness, so the sum is above zero.
    const Vec3 odds = glm::max(colorRegionSoftness - (top - strengths), 0.0f);
    const float u = (odds.x + odds.y + odds.z) * rng.NextFloat();
    return u < odds.x ? 0 : u < odds.x + odds.y ? 1 : 2;
}

void GroundFlowers::ApplyMaterial(Material& material) {
    material.SetKeyword(InstancedKeyword, false);
    ApplyFlowerLook(material, pistilColorA, pistilColorB, pistilVariance);
    material.SetFloat("_FaceCameraAmount", faceCameraAmount);
}

}  // namespace Velmora::Game
