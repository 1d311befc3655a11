#pragma once

#include "engine/render/Material.h"

namespace Velmora::Game {

/// The shade and the wind that grass and flowers both take.
struct PlantLook {
    Color shadowTint{0.55f, 0.55f, 0.68f, 1};  ///< multiplies a flat-shaded colour in shadow
    float cookieStrength = 1;  ///< 1 as on the ground; less lifts the midtones; 0 ignores cookies
    Vec2 windDirXZ{1, 0.3f};
    float windAmplitude = 0.1f;
    float windSpeed = 1.6f;
    float stiffness = 2.5f;
    float windScale = 1;  ///< multiplies every sway

protected:
    void ApplyPlantLook(Material& material) const;
};

/// What scattered flowers and baked flower beds both take.
struct FlowerLook : PlantLook {
    static constexpr std::string_view FlowerShaderName = "Tolvane/FlowerField";

    Color flowerColorA{1, 1, 1, 1};
    Color flowerColorB{0.89f, 0.24f, 0.45f, 1};
    Color flowerColorC{1, 0.83f, 0.25f, 1};
    float hueJitter = 0.25f;
    float flowerBrightness = 1;
    float flutterAmount = 0.03f;
    float flutterSpeed = 5;

protected:
    /// The stem's colours paint whatever is black in the mesh.
    void ApplyFlowerLook(Material& material, Color stemA, Color stemB, float stemVariance) const;
};

}  // namespace Velmora::Game
