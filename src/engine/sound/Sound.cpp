/*
 * Passes each call on to the one `SoundEngine`, and does nothing or answers 0, false or an empty
 * list while there is none. `Start` makes the engine. `Update` must then be called again and
 * again, as end notices are delivered only there.
 */
#include "engine/sound/Sound.h"

#include "engine/base/PerRun.h"
#include "engine/sound/SoundEngine.h"

namespace Velmora {
namespace {

PerRun<std::unique_ptr<SoundEngine>> current;
// Kept apart from the engine, so that it can be connected to before `Start` and outlasts a
// restart.
PerRun<Signal<>> initialized;

/// False, with nothing done, before sound has started.
template <class Action>
bool WithEngine(Action action) {
    if (*current) action(**current);
    return *current != nullptr;
}

}  // namespace

void SoundListener::OnEnable() {
    // The result is dropped: a listener enabled before `Start` has to be registered again later.
    Sound::RegisterListener(*this);
}

bool Sound::IsInitialized() {
    return *current != nullptr;
}

Signal<>& Sound::Initialized() {
    return *initialized;
}

void Sound::LoadBank(std::string_view name) {
    WithEngine([&](SoundEngine& engine) { engine.LoadBank(std::string(name)); });
}

bool Sound::IsBankLoaded(std::string_view name) {
    return *current && (*current)->IsBankLoaded(name);
}

PlayingId Sound::Post(std::string_view event, SoundEmitter& emitter,
                      std::function<void(PlayingId)> onEnd) {
    // An unknown name gives a null event, for which the engine answers 0; `onEnd` then never runs.
    return *current ? Play((*current)->FindEvent(event), emitter, std::move(onEnd)) : 0;
}

PlayingId Sound::Play(std::shared_ptr<const SoundEvent> event, SoundEmitter& emitter,
                      std::function<void(PlayingId)> onEnd) {
    return *current ? (*current)->Play(std::move(event), emitter, std::move(onEnd)) : 0;
}

void Sound::Stop(PlayingId id, int fadeMs) {
    // There are 48 frames to a millisecond, so a fade of 250 ms takes 12000.
    const int frames = TruncateToInt(fadeMs * (SampleRate / 1000.0));
    WithEngine([&](SoundEngine& engine) { engine.Stop(id, frames); });
}

void Sound::Pause(PlayingId id) {
    // The id needs no check, as the mixer ignores 0 and voices that have ended.
    WithEngine([&](SoundEngine& engine) { engine.mixer.SetPaused(id, true); });
}

void Sound::Resume(PlayingId id) {
    WithEngine([&](SoundEngine& engine) { engine.mixer.SetPaused(id, false); });
}

bool Sound::SetParameter(std::string_view name, float value) {
    // Without an emitter the value is global, and serves those emitters that have not set their
    // own.
    return WithEngine([&](SoundEngine& engine) { engine.SetParameter(name, value, nullptr); });
}

bool Sound::SetParameter(std::string_view name, float value, SoundEmitter& emitter) {
    return WithEngine([&](SoundEngine& engine) { engine.SetParameter(name, value, &emitter); });
}

bool Sound::SetOutputVolume(SoundEmitter& emitter, float gain) {
    return WithEngine([&](SoundEngine& engine) { engine.SetOutputVolume(emitter, gain); });
}

// There is one output, so every listener hears an emitter through the same occlusion.
bool Sound::SetOcclusion(SoundEmitter& emitter, SoundListener&, float obstruction,
                         float occlusion) {
    return WithEngine(
        [&](SoundEngine& engine) { engine.SetOcclusion(emitter, obstruction, occlusion); });
}

bool Sound::RegisterListener(SoundListener& listener) {
    return WithEngine([&](SoundEngine& engine) { engine.RegisterListener(listener); });
}

std::vector<Ref<SoundListener>> Sound::DefaultListeners() {
    return *current ? (*current)->DefaultListeners() : std::vector<Ref<SoundListener>>();
}

void Sound::Start() {
    Device& device = Device::Current();
    // The old engine has to go first. Its destructor clears the device's callback, and would take
    // away the new engine's if it ran later.
    current->reset();
    *current = std::make_unique<SoundEngine>(device);
    // Raised once the engine is in place, so that handlers can load banks and register listeners
    // at once.
    initialized->Raise();
}

void Sound::Update() {
    WithEngine([](SoundEngine& engine) {
        engine.TakeInBanks(SoundEngine::Wait::No);
        engine.DeliverEndNotices();
        // Catches what no setter reports, such as an emitter or a listener that has moved. Coming
        // last, it passes over the sounds whose end has just been delivered.
        engine.Remix();
    });
}

void Sound::SetSuspended(bool suspended) {
    WithEngine([&](SoundEngine& engine) { engine.mixer.SetSuspended(suspended); });
}

void Sound::WaitForBanks() {
    WithEngine([](SoundEngine& engine) { engine.TakeInBanks(SoundEngine::Wait::Yes); });
}

}  // namespace Velmora
