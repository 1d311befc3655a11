/*
 * Puts the stage's sound on one root object at the director's close-up anchor, so the director has
 * to exist before this runs.
 */
#include "app/StageSound.h"

#include "game/audio/AudioManager.h"
#include "game/environment/EnvironmentScenes.h"
#include "game/stage/AmbientPlayer.h"
#include "game/stage/ListenerProximityMixer.h"
#include "game/stage/StageDirector.h"

namespace Velmora::App {

void BuildStageSound(Scene& scene) {
    SceneObject& object = scene.AddRoot("Audio Manager");
    // The piano sounds from here, and so recedes with the harmonica as the camera draws back.
    const Ref stage = FindFirst<Game::StageDirector>();
    object.SetPosition(stage->closeupAnchor->Position());
    object.Add<SoundEmitter>();
    object.Add<Audio::AudioManager>().banksToPreload = {"Harmonica", "Piano", "Ambience"};
    object.Add<Audio::AmbientPlayer>().environments = {
        {EnvironmentScene::Classroom, "Play_Ambient_Classroom"},
        {EnvironmentScene::Rooftop, "Play_Ambient_Rooftop"},
        {EnvironmentScene::Grassland, "Play_Ambient_Grassland"}};
    object.Add<Audio::ListenerProximityMixer>();

    // The listener goes on the camera rig and not on the object above, so that moving the rig
    // changes the distance between what hears and what sounds.
    stage->cameraRig->Object().Add<SoundListener>();
}

}  // namespace Velmora::App
