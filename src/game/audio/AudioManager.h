#pragma once

#include <concepts>
#include <optional>

#include "engine/sound/Sound.h"
#include "game/audio/IAudioService.h"
#include "game/core/MonoSingleton.h"

namespace Velmora::Audio {

/// What a post does when it fails, as it does for an event of a bank that has not loaded.
enum class IfMissing { Warn, Quiet };

/// The game's one way to make a sound. Each harmonica note gets an emitter from a pool, so that it
/// has a loudness of its own; everything else sounds from the manager's object.
class AudioManager final : public Core::MonoSingleton<AudioManager>, public IAudioService {
public:
    static constexpr int EmitterCount = 12;

    std::vector<std::string> banksToPreload;
    float harmonicaVolumeDb = -6;  ///< on the dry signal only
    std::string harmonicaEventPrefix = "Play_Harmonica_";
    float velocityMinDb = -6;           ///< at velocity 0
    float velocityOcclusion = 0.25f;    ///< at velocity 0
    std::string harmonicaVelocityRtpc;  ///< a game parameter for each note's velocity, if any

    PlayingId Post(std::string_view eventName) override {
        return Post(eventName, 1, IfMissing::Warn);
    }
    PlayingId Post(std::string_view eventName, float velocity) override {
        return Post(eventName, velocity, IfMissing::Warn);
    }
    PlayingId Post(std::string_view eventName, IfMissing ifMissing) {
        return Post(eventName, 1, ifMissing);
    }
    /// A flag would otherwise be taken for a velocity.
    template <std::same_as<bool> Flag>
    PlayingId Post(std::string_view eventName, Flag) = delete;
    /// `velocity` is from 0 to 1, and sets the loudness of a harmonica note only.
    PlayingId Post(std::string_view eventName, float velocity, IfMissing ifMissing);
    void Stop(PlayingId playingId, int fadeMs) override;
    void Pause(PlayingId playingId) override;
    void Resume(PlayingId playingId) override;

    void SetNoteVelocity(PlayingId playingId, float velocity);
    void SetHarmonicaVolumeDb(float db);
    float VelocityDb(float velocity) const;
    void SetRtpc(std::string_view rtpcName, float value);

    bool BanksReady() const;
    bool IsHarmonicaEvent(std::string_view eventName) const;

private:
    struct Emitter {
        Ref<SoundEmitter> go;
        PlayingId playingId = 0;  ///< 0 when idle
        float velocity = 1;
        float velocityDb = 0;  ///< dB, from the velocity
        // What was last sent, once anything was.
        std::optional<float> appliedDb, appliedOcc, appliedRtpc;
        int64_t stamp = 0;  ///< the smallest is the least recently used
    };

    void OnSingletonAwake() override;
    void Start() override { PreloadBanks(); }
    void PreloadBanks();

    PlayingId PostNote(std::string_view eventName, float velocity);
    Emitter& TakeEmitter();
    Emitter* Holding(PlayingId playingId);
    void Release(PlayingId playingId);
    void SetVelocity(Emitter& emitter, float velocity);
    void ApplyEmitterMix(Emitter& emitter);
    void ApplyOcclusion(Emitter& emitter);

    std::vector<Emitter> _emitters;
    int64_t _stamp = 0;
};

}  // namespace Velmora::Audio
