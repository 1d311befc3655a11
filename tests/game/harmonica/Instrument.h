/*
 * Runs the application's own setup with its scenes replaced by one small stage, as a base for the
 * harmonica tests. A derived test calls Start before anything else, then presses points on holes
 * through the driver and reads back the recorded note events or the scale of a hole.
 */
#pragma once

#include <gmock/gmock.h>

#include "app/InstrumentScreen.h"
#include "app/StageCamera.h"
#include "app/Startup.h"
#include "game/audio/AudioManager.h"
#include "game/harmonica/HarmonicaHole.h"
#include "game/stage/StageDirector.h"
#include "support/Driver.h"
#include "support/EventLog.h"

namespace Velmora::Testing {

using namespace Instruments::Harmonica;

/// The game's own instrument, showing, on an otherwise empty stage.
class Instrument : public testing::Test {
protected:
    void Start() {
        game.Start();
        Game::StageDirector::Instance()->playUI->SetActive(true);
        harmonica = FindFirst<HarmonicaController>();
        // Recording begins here, so nothing published while the stage was being set up is counted.
        notes.emplace();
        game.Step();
    }

    /// `height` is a fraction of the hole's.
    Vec2 OnHole(int number, float height = 0.5f) {
        return game.PointOn(game.Find(fmt::format("Hole {}", number)), {0.5f, height});
    }
    float SwellOf(int number) { return game.Find(fmt::format("Hole {}", number)).LocalScale().x; }

    /// "+C5" for a start and "-C5" for a stop, since it was last asked.
    std::string Played() {
        std::string played;
        for (const auto& note : *notes) {
            played += note.Phase == Core::NotePhase::Start ? '+' : '-';
            // Keeps what follows the last underscore: "Play_Harmonica_C5" gives "C5".
            played += note.AudioEvent.substr(note.AudioEvent.rfind('_') + 1);
        }
        notes->clear();
        return played;
    }

    Driver game{Stage()};
    Ref<HarmonicaController> harmonica;
    // Empty until Start. Declared after the driver, so it is destroyed first, while the game is
    // still there.
    std::optional<EventLog<Core::PerformanceNoteEvent>> notes;

private:
    static GameSetup Stage() {
        GameSetup setup = App::Tolvane();
        // Replaces the whole scene list; the rest of the application's setup stays as it is.
        setup.scenes = {{"Instrument", [](Scene& scene) {
                             scene.AddRoot("Event System").Add<EventSystem>();
                             App::BuildStageCamera(scene);
                             SceneObject& sound = scene.AddRoot("Sound");
                             sound.Add<Audio::AudioManager>().banksToPreload = {"Harmonica"};
                             sound.Add<SoundListener>();
                             App::BuildInstrumentScreen(scene);
                         }}};
        return setup;
    }
};

}  // namespace Velmora::Testing
