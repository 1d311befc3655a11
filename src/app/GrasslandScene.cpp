#include "app/Environments.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Resources.h"
#include "game/environment/EnvironmentCameraProfile.h"
#include "game/scenery/CloudShadows.h"

namespace Velmora::App {

void BuildGrassland(Scene& scene) {
    SceneObject& place =
        AddPlace(scene, "grassland",
                 {.cast = {"Furniture"},
                  .receive = {"Clearing", "Lawn", "Meadow", "Field", "Mat", "Furniture"}});
    Node(place, "Flower").Destroy();
    Node(place, "FlowerBeds").Destroy();

    Light& sun = AddSun(scene, {0.55f, -0.65f, 0.52f});
    sun.color = Color::Hex(0xFFF1D4);
    sun.intensity = 0.8f;
    sun.skyFill = Color::Hex(0xBCCDE4);
    sun.groundFill = Color::Hex(0xC4C8A8);
    sun.shadowBounds = {{-6, -0.4f, -2}, {7, 4, 8}};
    sun.cookieSize = 36;
    sun.Object().Add<CloudShadows>();

    AddVolume(scene, {.depthOfField = DepthOfField{.aperture = 0.016f},
                      .bloom = Bloom{.threshold = 1, .intensity = 0.25f},
                      .vignette = 0.1f});

    // Above the tallest flowers.
    AddCameraProfile(scene).minCameraHeight = 0.6f;
}

}  // namespace Velmora::App
