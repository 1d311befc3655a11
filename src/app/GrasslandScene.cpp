#include "app/Environments.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Resources.h"
#include "game/environment/EnvironmentCameraProfile.h"
#include "game/scenery/CloudShadows.h"
#include "game/scenery/FlowerFieldManager.h"
#include "game/scenery/GroundFlowers.h"
#include "game/scenery/GroundGrass.h"
#include "game/scenery/InstancedFoliageGroup.h"

namespace Velmora::App {
namespace {

using namespace Game;

constexpr Color ShadeTint{0.68f, 0.72f, 0.82f};

/// Blades in metres, and clumps to the square metre. Farther ground takes fewer, larger blades.
struct Growth {
    float density, bladeHeight, bladeWidth;
    int bladeSegments;
};

void Sow(SceneObject& ground, Growth growth) {
    auto& grass = ground.Add<GroundGrass>();
    // Drawn whole, the field costs the software renderer less than when each camera culls its
    // clumps and draws them one instance at a time, and it looks the same.
    grass.renderMode = GroundScatter::RenderMode::MergedMesh;
    grass.density = growth.density;
    grass.bladeHeight = growth.bladeHeight;
    grass.bladeWidth = growth.bladeWidth;
    grass.bladeSegments = growth.bladeSegments;
    grass.bladeCurve = growth.bladeHeight * 0.45f;
    grass.bladesPerClump = 3;
    grass.maxTiltDeg = 14;
    grass.colorJitter = 0.08f;
    grass.rootDarken = 0.2f;
    grass.tipBrighten = 0.3f;
    grass.windAmplitude = growth.bladeHeight * 0.22f;
}

void Scatter(SceneObject& ground, std::shared_ptr<Mesh> flower, float density, float size) {
    auto& flowers = ground.Add<GroundFlowers>();
    flowers.flowerMesh = std::move(flower);
    flowers.seed = 7;
    flowers.density = density;
    flowers.sizeMultiplier = size;
    flowers.heightMin = 0.75f;
    flowers.heightMax = 1.1f;
    flowers.maxTiltDeg = 12;
    flowers.yawRangeDeg = 50;
    flowers.clusterSize = 1.6f;
    flowers.colorRegionSize = 1.8f;
    flowers.flowerColorB = Color::Hex(0xFF8FB8);
    flowers.flowerColorC = Color::Hex(0xFFD633);
    flowers.hueJitter = 0.1f;
    flowers.shadowTint = ShadeTint;
    flowers.windAmplitude = 0.04f;
    flowers.flutterAmount = 0.008f;
}

void PlantBeds(SceneObject& beds) {
    const auto shader = Resources::Get<Shader>(FlowerFieldManager::ShaderName);
    beds.Get<MeshRenderer>()->materials = {std::make_shared<Material>(shader, "Tulips")};
    auto& field = beds.Add<FlowerFieldManager>();
    field.pulledFromMaterial = true;
    field.flowerColorA = Color::Hex(0xE87FB0);
    field.flowerColorB = Color::Hex(0xF2685C);
    field.flowerColorC = Color::Hex(0xFFD633);
    field.stemColorA = Color::Hex(0x4C9E52);
    field.stemColorB = Color::Hex(0x74BC5A);
    field.hueJitter = 0.1f;
    field.shadowTint = ShadeTint;
    field.windAmplitude = 0.05f;
    field.flutterAmount = 0.008f;
}

void Plant(SceneObject& place) {
    Sow(Node(place, "Lawn"), {56, 0.075f, 0.024f, 1});
    Sow(Node(place, "Meadow"), {30, 0.16f, 0.04f, 1});
    Sow(Node(place, "Field"), {5, 0.24f, 0.09f, 1});

    SceneObject& sample = Node(place, "Flower");
    const auto flower = sample.Get<MeshRenderer>()->mesh;
    sample.Destroy();
    Scatter(Node(place, "Lawn"), flower, 5, 0.5f);
    Scatter(Node(place, "Meadow"), flower, 6, 0.85f);
    Scatter(Node(place, "Field"), flower, 1.2f, 1.25f);

    PlantBeds(Node(place, "FlowerBeds"));
    Node(place, "Foliage").Add<InstancedFoliageGroup>().receiveShadows = false;
}

}  // namespace

void BuildGrassland(Scene& scene) {
    Plant(AddPlace(scene, "grassland",
                   {.cast = {"Furniture"},
                    .receive = {"Clearing", "Lawn", "Meadow", "Field", "Mat", "Furniture"}}));

    Light& sun = AddSun(scene, {0.55f, -0.65f, 0.52f});
    sun.color = Color::Hex(0xFFF0D8);
    sun.intensity = 0.7f;
    sun.skyFill = Color::Hex(0xC8CFE4);
    sun.groundFill = Color::Hex(0xE0D0BC);
    sun.shadowBounds = {{-6, -0.4f, -2}, {7, 4, 8}};
    sun.cookieSize = 36;
    sun.Object().Add<CloudShadows>();

    AddVolume(scene, {.depthOfField = DepthOfField{.aperture = 0.018f},
                      .bloom = Bloom{.threshold = 1, .intensity = 0.25f},
                      .vignette = 0.1f});

    // Above the tallest flowers.
    AddCameraProfile(scene).minCameraHeight = 0.6f;
}

}  // namespace Velmora::App
