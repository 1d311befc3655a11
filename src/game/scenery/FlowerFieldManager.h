#pragma once

#include "engine/render/MeshRenderer.h"
#include "game/scenery/PlantLook.h"

namespace Velmora::Game {

/// Gives one look to every flower bed that is baked into the meshes below it. It first takes that
/// look from their material, unless `pulledFromMaterial` is already set.
class FlowerFieldManager final : public Component, public FlowerLook {
public:
    static constexpr std::string_view ShaderName = FlowerShaderName;

    std::vector<std::shared_ptr<Material>> materials;  ///< found below it when left empty
    Color stemColorA{0.16f, 0.34f, 0.11f, 1};          ///< each stem lies between these two
    Color stemColorB{0.36f, 0.52f, 0.2f, 1};
    float stemVariance = 0.8f;        ///< 0 to 1: 0 takes the midpoint of the two
    bool pulledFromMaterial = false;  ///< the look has been read from the first material once

    // Kept for a tool that bakes the beds; the game reads none of these.
    enum class UpAxis { Auto, PosY, PosZ, NegY, NegZ, PosX, NegX };
    Ref<SceneObject> ground;
    std::shared_ptr<Mesh> flowerHeadMesh;
    std::shared_ptr<Mesh> stemMesh;
    bool autoHeightV = true;
    UpAxis meshUpAxis = UpAxis::Auto;
    float density = 8;
    int seed = 12345;
    float scaleMin = 0.8f, scaleMax = 1.2f;
    float baseYawDeg = 0, yawRangeDeg = 180, maxTiltDeg = 6;
    float heightMin = 0.8f, heightMax = 1.3f;
    float heightPatchSize = 6, heightPatchBlend = 0.75f, waveScaleAmount = 0.3f;
    float clusterSize = 5, bareCutoff = 0.3f, clusterSoftness = 0.18f, clusterHeightLift = 0.4f;
    float chunkSize = 8;
    bool castShadows = false, receiveShadows = true;
    std::string outputFolder = "Assets/Art/RawMesh/FlowerField";
    std::string fieldName = "FlowerField";

    const std::vector<std::shared_ptr<Material>>& Materials() const { return materials; }
    void SetWindScale(float scale);
    void CollectIfEmpty();
    void PullFromMaterial();
    void Apply();

private:
    void OnEnable() override;
    void OnValidate() override;
};

}  // namespace Velmora::Game
