#pragma once

#include "game/scenery/GroundScatter.h"
#include "game/scenery/PlantLook.h"

namespace Velmora::Game {

/// Blades of grass, each coloured like the ground under its root.
class GroundGrass final : public GroundScatter, public PlantLook {
public:
    static constexpr std::string_view FlatShadingKeyword = "_FLAT_SHADING";

    GroundGrass();

    std::shared_ptr<Mesh> bladeMesh;  ///< tapered blades are built when there is none
    float bladeWidth = 0.05f;         ///< metres, at the root
    float bladeHeight = 0.35f;        ///< metres
    float bladeCurve = 0.06f;         ///< how far the tip bends forward
    int bladeSegments = 3;            ///< 1 to 6, up the blade
    int bladesPerClump = 2;           ///< 1 to 4, turned about the root

    // With these three at 0 a blade matches the ground exactly.
    float colorJitter = 0;     ///< 0 to 0.5
    float rootDarken = 0;      ///< 0 to 1
    float tipBrighten = 0;     ///< 0 to 1
    bool flatShading = false;  ///< like the flowers, instead of lit like the ground

    void SetWindScale(float scale) { windScale = scale; }
    Template BuildProceduralClump() const;

private:
    std::string_view TypeName() const override { return "GroundGrass"; }
    std::string ChildName() const override { return "~GroundGrass"; }
    std::string_view ShaderName() const override { return "Tolvane/GroundGrass"; }
    std::optional<Template> BuildTemplate() override;
    bool NormalFromGround() const override { return true; }
    bool Uv1IsGroundUV() const override { return true; }
    bool WriteUv2Hash() const override { return true; }
    void ApplyMaterial(Material& material) override;
};

}  // namespace Velmora::Game
