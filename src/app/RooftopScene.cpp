#include "app/Environments.h"
#include "game/environment/EnvironmentCameraProfile.h"

namespace Velmora::App {

void BuildRooftop(Scene& scene) {
    AddPlace(scene, "rooftop",
             {.cast = {"Furniture"}, .receive = {"Floor", "Mat", "Terrace", "Furniture"}});

    // Low, but from further round than the painted sun, which would leave the faces in shade.
    Light& sun = AddSun(scene, {0.76f, -0.39f, 0.52f});
    sun.color = Color::Hex(0xFFD8A0);
    sun.intensity = 0.95f;
    sun.skyFill = Color::Hex(0xC4BCE0);
    sun.groundFill = Color::Hex(0xD4B8B4);
    sun.shadowBounds = {{-5.7f, -0.1f, -3}, {6.5f, 2.6f, 3.8f}};

    AddVolume(scene, {.depthOfField = DepthOfField{.aperture = 0.022f},
                      .bloom = Bloom{.threshold = 0.97f, .intensity = 0.6f},
                      .vignette = 0.16f});

    AddCameraProfile(scene).breathingStrength = 1;
}

}  // namespace Velmora::App
