/*
 * Works out how loud, muffled and reverberant each sound should be, and tells the mixer when that
 * changes. Banks load in background tasks and are taken in on the main thread. `Play` files each
 * sound in `_playing` under the mixer's id, and `DeliverEndNotices` takes it out; until then the
 * entry holds the event, and so the samples that the audio thread reads. Setters store their value
 * and call `Remix`.
 */
#include "engine/sound/SoundEngine.h"

#include "engine/base/Log.h"

namespace Velmora {
namespace {

constexpr float FullyBlockedDb = -9;
constexpr float MostMuffle = 0.95f;

/// Steep at first, so that the slight occlusion of a softly played note is heard in its tone.
float MuffleOf(float blocked) {
    // A tenth blocked already gives 0.95 * (1 - 0.9^4), about 0.33.
    return MostMuffle * (1 - std::pow(1 - blocked, 4.0f));
}

}  // namespace

SoundEngine::SoundEngine(Device& device) : _device(device) {
    _device.SetSoundCallback([this](auto block) { mixer.Mix(block); });
}

SoundEngine::~SoundEngine() {
    // This runs before the members are destroyed, so the callback that uses `mixer` is taken away
    // first.
    _device.SetSoundCallback({});
}

void SoundEngine::LoadBank(const std::string& name) {
    // After a failed load the name is in neither map, so it can be asked for again.
    if (_banks.contains(name) || _loading.contains(name)) return;
    _loading.emplace(name, Task<SoundBank>([name] { return SoundBank(name); }));
}

void SoundEngine::TakeInBanks(Wait wait) {
    for (auto& [name, task] : _loading) {
        if (wait == Wait::No && !task.IsDone()) continue;
        // A bank that fails is only logged, so that the others still arrive.
        try {
            _banks.emplace(name, std::make_shared<SoundBank>(task.Take()));
        } catch (const std::exception& exception) {
            Log::Error("[Sound] The bank {} did not load: {}", name, exception.what());
        }
    }
    // Left until the loop is over, since erasing the current entry inside it would invalidate the
    // iterator.
    std::erase_if(_loading, [](const auto& entry) { return !entry.second; });
}

std::shared_ptr<const SoundEvent> SoundEngine::FindEvent(std::string_view name) const {
    // Banks come in order of name, so of two with the same event the first by name answers.
    for (const auto& [bankName, bank] : _banks) {
        if (auto event = SoundBank::Find(bank, name)) return event;
    }
    return nullptr;
}

PlayingId SoundEngine::Play(std::shared_ptr<const SoundEvent> event, SoundEmitter& emitter,
                            std::function<void(PlayingId)> onEnd) {
    if (!event) return 0;
    const VoiceLevels levels = LevelsOf(*event, emitter);
    const PlayingId id = mixer.Play(event->waveform, levels);
    // When the mixer has no room nothing is filed, and `onEnd` never runs. The levels are kept so
    // that `Remix` can tell whether they have changed.
    if (id != 0) _playing[id] = {std::move(event), emitter, levels, std::move(onEnd)};
    return id;
}

void SoundEngine::Stop(PlayingId id, int fadeFrames) {
    const auto playing = _playing.find(id);
    if (playing == _playing.end()) return;
    // The emitter may get another note at once, whose levels would make this one's tail jump.
    playing->second.emitter = nullptr;
    mixer.Stop(id, fadeFrames);
}

void SoundEngine::DeliverEndNotices() {
    while (const std::optional<PlayingId> id = mixer.TakeEnded()) {
        // Taken out before the callback runs, so that `onEnd` may itself play or stop sounds. It
        // relies on each id from the mixer having been filed by `Play`.
        const Playing ended = std::move(_playing.extract(*id).mapped());
        if (ended.onEnd) Log::Guarded([&] { ended.onEnd(*id); });
    }
}

void SoundEngine::SetParameter(std::string_view name, float value, SoundEmitter* emitter) {
    (emitter ? emitter->_parameters : _parameters)[std::string(name)] = value;
    Remix();
}

void SoundEngine::SetOutputVolume(SoundEmitter& emitter, float gain) {
    emitter._outputVolume = Clamp(gain, 0.0f, 16.0f);
    Remix();
}

void SoundEngine::SetOcclusion(SoundEmitter& emitter, float obstruction, float occlusion) {
    emitter._obstruction = Clamp01(obstruction);
    emitter._occlusion = Clamp01(occlusion);
    Remix();
}

void SoundEngine::Remix() {
    for (auto& [id, playing] : _playing) {
        if (!playing.emitter) continue;
        const VoiceLevels levels = LevelsOf(*playing.event, *playing.emitter);
        // Stores the new levels and compares the old ones, so a sound that stays as it was costs
        // no command.
        if (std::exchange(playing.levels, levels) != levels) mixer.SetLevels(id, levels);
    }
}

void SoundEngine::RegisterListener(SoundListener& listener) {
    // Registering again moves a listener to the end instead of listing it twice.
    std::erase_if(_listeners, [&](SoundListener* known) { return !known || known == &listener; });
    _listeners.emplace_back(listener);
}

std::vector<Ref<SoundListener>> SoundEngine::DefaultListeners() const {
    // Filters a copy: a disabled listener stays registered and counts again once it is enabled.
    std::vector<Ref<SoundListener>> listeners = _listeners;
    std::erase_if(listeners, [](SoundListener* listener) {
        return !listener || !listener->isDefault || !listener->IsActiveAndEnabled();
    });
    return listeners;
}

VoiceLevels SoundEngine::LevelsOf(const SoundEvent& event, const SoundEmitter& emitter) const {
    // The stronger one decides and they do not add up: 0.5 and 0.25 give 0.5, which is -4.5 dB.
    const float blocked = std::max(emitter._obstruction, emitter._occlusion);
    const float gain = event.gain * ParameterGain(event, emitter) * DistanceGain(event, emitter);
    const float dry = gain * emitter._outputVolume * DecibelsToGain(FullyBlockedDb * blocked);
    // Starts from `gain`, not `dry`, so output volume and obstruction leave the reverb as it is.
    const float reverb = gain * event.reverb * (1 - emitter._occlusion);
    return VoiceLevels::Panned(dry, event.pan, reverb, MuffleOf(blocked));
}

float SoundEngine::ParameterGain(const SoundEvent& event, const SoundEmitter& emitter) const {
    if (event.parameter.empty()) return 1;
    // The emitter's own value comes before the global one. With a `parameterMax` of 100, a value
    // of 25 gives 0.25.
    for (const SoundParameters* scope : {&emitter._parameters, &_parameters}) {
        const auto found = scope->find(event.parameter);
        if (found != scope->end()) return Clamp01(found->second / event.parameterMax);
    }
    return 0;
}

float SoundEngine::DistanceGain(const SoundEvent& event, const SoundEmitter& emitter) const {
    if (!(event.nearDistance > 0 && event.farDistance > event.nearDistance)) return 1;
    const auto listeners = DefaultListeners();
    // Starting from `farDistance` limits the fall: from 2 to 16 metres it stops at 0.125. With no
    // listener the gain is 1.
    float nearest = listeners.empty() ? event.nearDistance : event.farDistance;
    for (const SoundListener* listener : listeners) {
        const Vec3 between = listener->Object().Position() - emitter.Object().Position();
        nearest = std::min(nearest, glm::length(between) / listener->scalingFactor);
    }
    // With a `nearDistance` of 2, a listener 8 metres away gives 0.25; a `scalingFactor` of 2
    // makes that 4 metres and 0.5. Closer than `nearDistance` it stays at 1.
    return event.nearDistance / std::max(nearest, event.nearDistance);
}

}  // namespace Velmora
