#include "app/StageScene.h"

#include "app/StageCamera.h"
#include "engine/ui/EventSystem.h"

namespace Velmora::App {

void BuildStageScene(Scene& scene) {
    scene.AddRoot("Event System").Add<EventSystem>();

    // Services

    // The stage
    BuildStageCamera(scene);

    // Screens

    // Tutorial and presentation
}

}  // namespace Velmora::App
