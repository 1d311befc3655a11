/*
 * Builds the whole stage by calling the builders one after another. The order carries meaning,
 * since several of them search the scene for what earlier ones have made.
 */
#include "app/StageScene.h"

#include "app/ChartScreen.h"
#include "app/EnvironmentArrows.h"
#include "app/Environments.h"
#include "app/InstrumentScreen.h"
#include "app/LibraryScreen.h"
#include "app/Performers.h"
#include "app/Presentation.h"
#include "app/RecordingScreen.h"
#include "app/ShareScreen.h"
#include "app/StageCamera.h"
#include "app/StageSound.h"
#include "app/Studio.h"
#include "app/TutorialScreen.h"
#include "engine/ui/EventSystem.h"
#include "game/progress/GameManager.h"
#include "game/services/SongAssets.h"

namespace Velmora::App {

void BuildStageScene(Scene& scene) {
    scene.AddRoot("Event System").Add<EventSystem>();

    // Services
    BuildStudio(scene);
    // The library is set here, before any screen is built.
    scene.AddRoot("Game Manager").Add<Game::GameManager>().library = Songs::SongAssets::Library();

    // The stage
    const Performers performers = BuildPerformers(scene);
    // The member is a reference, so this is the address of the scene's own object and stays good
    // after the local struct is gone.
    BuildStageCamera(scene, &performers.face);
    BuildEnvironmentSwitcher(scene, performers.root);
    BuildStageSound(scene);

    // Screens
    BuildInstrumentScreen(scene);
    BuildChartScreen(scene);
    BuildRecordingScreen(scene);
    BuildLibraryScreen(scene);
    BuildEnvironmentArrows(scene);
    // The share screen looks for the song selector once, as it is built, so the selector has to be
    // in the scene by now.
    BuildShareScreen(scene);
    BuildSaveNotice(scene);

    // Tutorial and presentation
    BuildTutorial(scene);
    BuildPresentation(scene);
}

}  // namespace Velmora::App
