#pragma once

#include <optional>

#include "engine/sound/Sound.h"
#include "game/audio/IAudioService.h"
#include "game/core/MonoSingleton.h"

namespace Velmora::Audio {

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

    uint32_t Post(std::string_view eventName) override { return Post(eventName, 1, true); }
    uint32_t Post(std::string_view eventName, float velocity) override {
        return Post(eventName, velocity, true);
    }
    uint32_t Post(std::string_view eventName, bool warnOnFail) {
        return Post(eventName, 1, warnOnFail);
    }
    uint32_t Post(std::string_view eventName, float velocity, bool warnOnFail);
    void Stop(uint32_t playingId, int fadeMs) override;
    void Pause(uint32_t playingId) override;
    void Resume(uint32_t playingId) override;

    void SetNoteVelocity(uint32_t playingId, float velocity);
    void SetHarmonicaVolumeDb(float db);
    float VelocityDb(float velocity) const;
    void SetRtpc(std::string_view rtpcName, float value);

    bool BanksReady() const;
    bool IsHarmonicaEvent(std::string_view eventName) const;

private:
    struct Emitter {
        Ref<SoundEmitter> go;
        uint32_t playingId = 0;  ///< 0 when idle
        float velocity = 1;
        float velocityDb = 0;
        // What was last sent, once anything was.
        std::optional<float> appliedDb, appliedOcc, appliedRtpc;
        int64_t stamp = 0;  ///< the smallest is the least recently used
    };

    void OnSingletonAwake() override;
    void Start() override { PreloadBanks(); }
    void PreloadBanks();

    uint32_t PostNote(std::string_view eventName, float velocity);
    Emitter& TakeEmitter();
    Emitter* Holding(uint32_t playingId);
    void Release(uint32_t playingId);
    void SetVelocity(Emitter& emitter, float velocity);
    void ApplyEmitterMix(Emitter& emitter);
    void ApplyOcclusion(Emitter& emitter);

    std::vector<Emitter> _emitters;
    int64_t _stamp = 0;
};

}  // namespace Velmora::Audio
