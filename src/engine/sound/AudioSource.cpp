/*
 * Loading a clip reads just the header for its length, and each `Play` reads the samples afresh.
 * They belong to the event handed to `Sound`, so they are freed when its last holder lets go.
 */
#include "engine/sound/AudioSource.h"

#include "engine/base/Log.h"
#include "engine/sound/SoundBank.h"

namespace Velmora {
namespace {

std::optional<SoundFile> ReadClip(std::string_view name, SoundFile::Reading reading) {
    try {
        return SoundFile::Read(Assets::PathOf(fmt::format("music/{}.wav", name)), reading);
    } catch (const std::runtime_error& error) {
        Log::Error("[AudioClip] {}", error.what());
        return std::nullopt;
    }
}

std::shared_ptr<const SoundEvent> EventOwning(SoundFile file) {
    const auto both = std::make_shared<std::pair<SoundFile, SoundEvent>>();
    both->first = std::move(file);
    both->second.waveform = {.samples = both->first.samples, .channels = both->first.channels};
    // Points at the event but shares ownership of the pair, which keeps the samples its waveform
    // refers to alive.
    return {both, &both->second};
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view name) {
    const auto file = ReadClip(name, SoundFile::Reading::HeaderOnly);
    if (!file) return nullptr;
    return std::make_shared<AudioClip>(
        AudioClip{.name = std::string(name), .length = float(file->frames) / SampleRate});
}

void AudioSource::SetVolume(float volume) {
    _volume = Clamp01(volume);
    if (_emitter) Sound::SetOutputVolume(*_emitter, _volume);
}

void AudioSource::Play() {
    Stop();
    if (!clip || !IsActiveAndEnabled()) return;
    auto file = ReadClip(clip->name, SoundFile::Reading::Everything);
    if (!file) return;

    if (!_emitter) _emitter = Object().Add<SoundEmitter>();
    SetVolume(_volume);
    _playing = Sound::Play(EventOwning(std::move(*file)), *_emitter, [self = Ref(this)](auto id) {
        // A late end must not clear a newer playback: if 7 ends after 8 has begun, `_playing`
        // stays 8.
        if (self && self->_playing == id) self->_playing = 0;
    });
}

void AudioSource::Stop() {
    // Zeroed before the call, so an end reported from within it no longer matches.
    Sound::Stop(std::exchange(_playing, 0), 0);
}

}  // namespace Velmora
