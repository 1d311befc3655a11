#include "app/Startup.h"

#include "app/StageScene.h"
#include "game/core/EventBus.h"
#include "game/services/ChartNoteStyle.h"
#include "game/services/PerformanceMode.h"
#include "game/services/RecordingServices.h"

namespace Velmora::App {

GameSetup Tolvane() {
    GameSetup setup;
    setup.subsystemRegistration = {
        Core::EventBus::ResetStatics,
        Recording::RecordingServices::ResetStatics,
        Score::ChartNoteStyle::ResetListeners,
    };
    setup.beforeFirstScene = {
        Game::PerformanceMode::Init,
    };
    setup.scenes = {
        {"Stage", BuildStageScene},
    };
    setup.afterFirstScene = {};
    return setup;
}

}  // namespace Velmora::App
