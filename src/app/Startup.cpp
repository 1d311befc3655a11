#include "app/Startup.h"

#include "app/StageScene.h"
#include "game/core/EventBus.h"

namespace Velmora::App {

GameSetup Tolvane() {
    GameSetup setup;
    setup.subsystemRegistration = {
        Core::EventBus::ResetStatics,
    };
    setup.beforeFirstScene = {};
    setup.scenes = {
        {"Stage", BuildStageScene},
    };
    setup.afterFirstScene = {};
    return setup;
}

}  // namespace Velmora::App
