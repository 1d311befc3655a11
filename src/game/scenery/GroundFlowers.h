#pragma once

#include "game/scenery/GroundScatter.h"
#include "game/scenery/PlantLook.h"

namespace Velmora::Game {

/// Flowers of three colours, which gather in regions shaped by noise.
class GroundFlowers final : public GroundScatter, public FlowerLook {
public:
    static constexpr std::string_view InstancedKeyword = "_INSTANCED_PLACEMENT";

    /// White vertices are petals and black ones the pistil; any other colour stays as it is.
    std::shared_ptr<Mesh> flowerMesh;
    float sizeMultiplier = 1;        ///< at least 0.001, on top of the scatter's scale
    float faceCameraAmount = 0.35f;  ///< 1 points every flower at the camera; on the GPU path
    bool autoHeightV = true;         ///< false keeps the modelled v for the wind
    float heightMin = 0.9f;  ///< at least 0.1, the stem's height factor, which stretches y alone
    float heightMax = 1.2f;  ///< the largest

    float colorRegionSize = 4;          ///< metres; from 0.01 down, every flower picks for itself
    float colorRegionSoftness = 0.12f;  ///< crisp edges from 0.001 down
    float colorRegionMix = 0.15f;       ///< the share of flowers that ignore the regions
    float colorRegionMixPatch = 0.4f;   ///< the size of their clumps, in regions
    Vec3 colorRegionWeights{1};         ///< of colours A, B and C: a larger one covers more

    Color pistilColorA{1, 0.85f, 0.25f, 1};  ///< each pistil lies between these two
    Color pistilColorB{0.95f, 0.6f, 0.15f, 1};
    float pistilVariance = 0.8f;  ///< 0 takes the midpoint of the two, 1 anywhere between

    void SetWindScale(float scale) { windScale = scale; }
    /// Sets the scatter's fields to values that suit flowers, as a starting point. Adding the
    /// component outside play does this too.
    void Reset();

private:
    std::string_view TypeName() const override { return "GroundFlowers"; }
    std::string ChildName() const override { return "~GroundFlowers"; }
    std::string_view ShaderName() const override { return FlowerShaderName; }
    std::optional<Template> BuildTemplate() override;
    void CustomizeInstance(Placement& placement, Inst& inst) override;
    void ApplyMaterial(Material& material) override;
    void OnAttached() override;
    void OnValidate() override;

    /// The third of 0..1 that it falls in is the colour.
    float PickColorHash(Placement& placement) const;
    int PickRegion(Vec3 strengths, SeededRandom& rng) const;

    Vec2 _regA{0}, _regB{0}, _regC{0}, _regM{0};  ///< where each noise field starts
};

}  // namespace Velmora::Game
