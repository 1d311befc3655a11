/*
 * Hangs the transport, the session and the accompanist on one root object, in the order they will
 * hear events.
 */
#include "app/Studio.h"

#include "game/recording/ChordAccompanist.h"
#include "game/recording/RecordingSession.h"

namespace Velmora::App {

void BuildStudio(Scene& scene) {
    SceneObject& studio = scene.AddRoot("Studio");
    studio.Add<Audio::MusicTransport>();
    studio.Add<Recording::RecordingSession>();
    studio.Add<Audio::ChordAccompanist>();
}

}  // namespace Velmora::App
