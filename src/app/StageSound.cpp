#include "app/StageSound.h"

#include "game/audio/AudioManager.h"
#include "game/stage/CameraRig.h"
#include "game/stage/ListenerProximityMixer.h"

namespace Velmora::App {

void BuildStageSound(Scene& scene) {
    SceneObject& object = scene.AddRoot("Audio Manager");
    // Where the child plays: the piano grows quieter as the camera draws back from here.
    object.SetPosition({0, 1, 0});
    object.Add<SoundEmitter>();
    object.Add<Audio::AudioManager>().banksToPreload = {"Harmonica", "Piano", "Ambience"};
    object.Add<Audio::AmbientPlayer>();
    object.Add<Audio::ListenerProximityMixer>();

    Ref(FindFirst<Game::CameraRig>())->Object().Add<SoundListener>();
}

}  // namespace Velmora::App
