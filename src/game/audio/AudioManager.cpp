/*
 * Plays sounds by event name and mixes harmonica notes one by one. Events with the harmonica
 * prefix take an emitter from a pool of children, so that each can have its own volume and
 * velocity; other events share the manager's own emitter. A playing id of 0 marks a pooled emitter
 * as idle, and an id leads back to its emitter until the note is stopped, ends or gives way to a
 * newer one.
 */
#include "game/audio/AudioManager.h"

#include "engine/base/Log.h"

namespace Velmora::Audio {
namespace {

// Smaller changes cannot be heard, and are not sent.
constexpr float LeastDbChange = 0.01f;
constexpr float LeastLevelChange = 0.005f;

bool IsDue(std::optional<float> applied, float value, float leastChange) {
    // Measured from the last value sent, so small changes add up until they are due. With nothing
    // sent yet, any value is.
    return !applied || std::abs(value - *applied) >= leastChange;
}

}  // namespace

void AudioManager::OnSingletonAwake() {
    Object().GetOrAdd<SoundEmitter>();
    for (int i = 0; i < EmitterCount; ++i) {
        SceneObject& child = Object().AddChild(fmt::format("HarmonicaEmitter{}", i));
        _emitters.push_back({.go = child.Add<SoundEmitter>()});
    }
}

void AudioManager::PreloadBanks() {
    for (const std::string& bank : banksToPreload) {
        if (bank.empty()) continue;
        Sound::LoadBank(bank);
        Log::Info("[AudioManager] Loading addressable bank: {}", bank);
    }
}

bool AudioManager::BanksReady() const {
    return std::ranges::all_of(banksToPreload, [](const std::string& bank) {
        // PreloadBanks skips empty names, so they have to count as loaded, or this would never
        // become true.
        return bank.empty() || Sound::IsBankLoaded(bank);
    });
}

bool AudioManager::IsHarmonicaEvent(std::string_view eventName) const {
    // Every name starts with an empty prefix, so without this check all events would be taken for
    // notes.
    return !harmonicaEventPrefix.empty() && eventName.starts_with(harmonicaEventPrefix);
}

PlayingId AudioManager::Post(std::string_view eventName, float velocity, IfMissing ifMissing) {
    // Velocity matters to notes only. Without a pool, even a note plays on the manager's own
    // emitter.
    const PlayingId id = IsHarmonicaEvent(eventName) && !_emitters.empty()
                             ? PostNote(eventName, velocity)
                             : Sound::Post(eventName, Object().GetOrAdd<SoundEmitter>());
    if (id == 0 && ifMissing == IfMissing::Warn) {
        Log::Warning("[AudioManager] 播放失败:{}(SoundBank 是否已加载?)", eventName);
    }
    return id;
}

PlayingId AudioManager::PostNote(std::string_view eventName, float velocity) {
    Emitter& emitter = TakeEmitter();
    emitter.stamp = ++_stamp;
    // Comes before posting, so that the note starts at its own level and not at that of the
    // emitter's previous one.
    SetVelocity(emitter, velocity);
    // By the time a fading note ends, its emitter may hold the next: only that note's own id frees
    // it.
    const auto onEnd = [self = Ref(this)](PlayingId ended) {
        if (self) self->Release(ended);
    };
    return emitter.playingId = emitter.go ? Sound::Post(eventName, *emitter.go, onEnd) : 0;
}

void AudioManager::Stop(PlayingId playingId, int fadeMs) {
    Sound::Stop(playingId, fadeMs);
    // Frees the emitter at once, even while the note fades. When the end is reported later, no
    // emitter holds that id and nothing happens.
    Release(playingId);
}

void AudioManager::Pause(PlayingId playingId) {
    Sound::Pause(playingId);
}

void AudioManager::Resume(PlayingId playingId) {
    Sound::Resume(playingId);
}

void AudioManager::SetNoteVelocity(PlayingId playingId, float velocity) {
    if (Emitter* emitter = Holding(playingId)) SetVelocity(*emitter, velocity);
}

void AudioManager::SetHarmonicaVolumeDb(float db) {
    harmonicaVolumeDb = db;
    for (Emitter& emitter : _emitters) {
        // Idle emitters can wait: PostNote applies the mix, with the new volume, before their next
        // note.
        if (emitter.playingId != 0) ApplyEmitterMix(emitter);
    }
}

float AudioManager::VelocityDb(float velocity) const {
    // Full velocity is 0 dB. With a minimum of -24, half velocity gives -12.
    return Lerp(velocityMinDb, 0.0f, velocity);
}

void AudioManager::SetRtpc(std::string_view rtpcName, float value) {
    Sound::SetParameter(rtpcName, value);
}

AudioManager::Emitter& AudioManager::TakeEmitter() {
    const auto idle = std::ranges::find(_emitters, 0u, &Emitter::playingId);
    // With no emitter idle, the lowest stamp marks the one whose note was posted longest ago. The
    // pool must not be empty, which Post checks.
    return idle != _emitters.end() ? *idle
                                   : *std::ranges::min_element(_emitters, {}, &Emitter::stamp);
}

AudioManager::Emitter* AudioManager::Holding(PlayingId playingId) {
    const auto found = std::ranges::find(_emitters, playingId, &Emitter::playingId);
    // Looking up 0 would otherwise find an idle emitter.
    return playingId == 0 || found == _emitters.end() ? nullptr : &*found;
}

void AudioManager::Release(PlayingId playingId) {
    if (Emitter* emitter = Holding(playingId)) emitter->playingId = 0;
}

void AudioManager::SetVelocity(Emitter& emitter, float velocity) {
    emitter.velocity = Clamp01(velocity);
    emitter.velocityDb = VelocityDb(velocity);
    ApplyEmitterMix(emitter);
}

void AudioManager::ApplyEmitterMix(Emitter& emitter) {
    if (!emitter.go || !Sound::IsInitialized()) return;

    const float db = harmonicaVolumeDb + emitter.velocityDb;
    // A value is recorded only once it was accepted, so a failed call is tried again at the next
    // mix.
    if (IsDue(emitter.appliedDb, db, LeastDbChange) &&
        Sound::SetOutputVolume(*emitter.go, DecibelsToGain(db))) {
        emitter.appliedDb = db;
    }
    if (!harmonicaVelocityRtpc.empty() &&
        IsDue(emitter.appliedRtpc, emitter.velocity, LeastLevelChange) &&
        Sound::SetParameter(harmonicaVelocityRtpc, emitter.velocity, *emitter.go)) {
        emitter.appliedRtpc = emitter.velocity;
    }
    ApplyOcclusion(emitter);
}

void AudioManager::ApplyOcclusion(Emitter& emitter) {
    // Softer notes are muffled more: velocity 0.25 with velocityOcclusion 0.4 gives 0.75 * 0.4 =
    // 0.3.
    const float level = (1 - emitter.velocity) * Clamp01(velocityOcclusion);
    if (!IsDue(emitter.appliedOcc, level, LeastLevelChange)) return;

    const auto listeners = Sound::DefaultListeners();
    bool applied = !listeners.empty();
    for (SoundListener* listener : listeners) {
        // &= does not short-circuit, so every listener is set even after one fails. A failure, or
        // having no listeners, leaves the level unrecorded and due again.
        applied &= Sound::SetOcclusion(*emitter.go, *listener, 0, level);
    }
    if (applied) emitter.appliedOcc = level;
}

}  // namespace Velmora::Audio
