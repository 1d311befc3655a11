/*
 * Describes the game as lists of functions for the host to call at set points of its start.
 * Nothing on those lists runs here: Tolvane stores them and returns the filled setup. Scenes are
 * found by the name that stands beside their builder.
 */
#include "app/Startup.h"

#include "app/Environments.h"
#include "app/StageScene.h"
#include "engine/render/Graphics.h"
#include "game/audio/ListenerRegistrationFix.h"
#include "game/core/EventBus.h"
#include "game/environment/EnvironmentScenes.h"
#include "game/localization/IosBilingualLocaleSelector.h"
#include "game/localization/LocalizedUiSprite.h"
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
        Audio::ListenerRegistrationFix::Install,
        Game::IosBilingualLocaleSelector::CreateSettings,
        Game::IosBilingualLocaleSelector::InitializeBeforeScene,
    };
    // The EnvironmentScene names are also the keys of the ambience table in BuildStageSound, so an
    // environment added here needs an entry there to have ambience.
    setup.scenes = {
        {"Stage", BuildStageScene},
        {EnvironmentScene::Classroom, BuildClassroom},
        {EnvironmentScene::Rooftop, BuildRooftop},
        {EnvironmentScene::Grassland, BuildGrassland},
    };
    setup.afterFirstScene = {
        Graphics::WarmUpInterface,
        Game::LocalizedUiSpriteSceneBinder::Install,
    };
    return setup;
}

}  // namespace Velmora::App
