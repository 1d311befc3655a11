#include "app/Environments.h"
#include "game/environment/EnvironmentCameraProfile.h"

namespace Velmora::App {

void BuildClassroom(Scene& scene) {
    AddPlace(scene, "classroom",
             {.cast = {"Shell", "Windows", "Furniture"},
              .receive = {"Floor", "Mat", "Room", "Fittings", "Furniture", "Pictures"}});

    // The windows in art/classroom.py are cut for this direction.
    Light& sun = AddSun(scene, {0.68f, -0.42f, 0.6f});
    sun.color = Color::Hex(0xFFF0CC);
    sun.intensity = 0.8f;
    sun.skyFill = Color::Hex(0xDEDCE2);
    sun.groundFill = Color::Hex(0xFFF4E4);
    sun.shadowBounds = {{-3.8f, -0.1f, -4}, {5.1f, 3.2f, 3}};

    AddVolume(scene, {.depthOfField = DepthOfField{.aperture = 0.032f},
                      .bloom = Bloom{.threshold = 1, .intensity = 0.25f},
                      .vignette = 0.08f});

    // Any higher and the camera would look down on little but floorboards.
    AddCameraProfile(scene).maxPitchUp = 6;
}

}  // namespace Velmora::App
