/*
 * Ties listener registration to the sound engine's initialisation signal, so that it runs again at
 * each start.
 */
#include "game/audio/ListenerRegistrationFix.h"

#include "engine/base/PerRun.h"
#include "engine/scene/World.h"
#include "engine/sound/Sound.h"

namespace Velmora::Audio::ListenerRegistrationFix {
namespace {

struct Hook : Tracked {
    int id = 0;
};
PerRun<Hook> hook;

}  // namespace

void Install() {
    // Removing the previous id first keeps a repeated install down to one subscription.
    Sound::Initialized().Remove(hook->id);
    hook->id = Sound::Initialized().Add(*hook, RegisterListeners);
}

void RegisterListeners() {
    for (SoundListener* listener : FindAll<SoundListener>()) Sound::RegisterListener(*listener);
}

}  // namespace Velmora::Audio::ListenerRegistrationFix
