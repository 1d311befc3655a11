#pragma once

#include "engine/render/Material.h"

namespace Velmora::Game {

/// The shade and the wind that grass and flowers both take.
struct PlantLook {
    Color shadowTint{0.55f, 0.55f, 0.68f, 1};  ///< multiplies a flat-shaded colour in shadow
    float cookieStrength = 1;    ///< 1 as on the ground; less lifts the midtones; 0 ignores cookies
    Vec2 windDirXZ{1, 0.3f};     ///< on the ground plane
    float windAmplitude = 0.1f;  ///< 0 to 0.5, of the bend
    float windSpeed = 1.6f;      ///< a factor on the wind's own time
    float stiffness = 2.5f;      ///< 0.5 to 4
    float windScale = 1;         ///< multiplies every sway

protected:
    void ApplyPlantLook(Material& material) const;
};

/// What scattered flowers and baked flower beds both take.
struct FlowerLook : PlantLook {
    static constexpr std::string_view FlowerShaderName = "Tolvane/FlowerField";

    Color flowerColorA{1, 1, 1, 1};  ///< the three petal colours
    Color flowerColorB{0.89f, 0.24f, 0.45f, 1};
    Color flowerColorC{1, 0.83f, 0.25f, 1};
    float hueJitter = 0.25f;      ///< 0 to 1, around the colour picked; white petals keep theirs
    float flowerBrightness = 1;   ///< 0 to 1.5
    float flutterAmount = 0.03f;  ///< 0 to 0.2
    float flutterSpeed = 5;       ///< a factor on the flutter's own time

protected:
    /// The stem's colours paint whatever is black in the mesh.
    void ApplyFlowerLook(Material& material, Color stemA, Color stemB, float stemVariance) const;
};

}  // namespace Velmora::Game
