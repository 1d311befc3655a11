#pragma once

#include "engine/base/Task.h"
#include "engine/sound/Mixer.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundBank.h"

namespace Velmora {

/// The main thread's half of sound, behind `Sound`: it keeps the banks, and works out each voice's
/// levels from its event, its emitter, the parameters and the listener.
class SoundEngine {
public:
    explicit SoundEngine(Device& device);
    SoundEngine(const SoundEngine&) = delete;
    ~SoundEngine();

    Mixer mixer;

    void LoadBank(const std::string& name);
    bool IsBankLoaded(std::string_view name) const { return _banks.contains(name); }
    enum class Wait { No, Yes };
    void TakeInBanks(Wait wait);
    std::shared_ptr<const SoundEvent> FindEvent(std::string_view name) const;

    PlayingId Play(std::shared_ptr<const SoundEvent> event, SoundEmitter& emitter,
                   std::function<void(PlayingId)> onEnd);
    void Stop(PlayingId id, int fadeFrames);
    void DeliverEndNotices();

    /// Globally, without an emitter.
    void SetParameter(std::string_view name, float value, SoundEmitter* emitter);
    void SetOutputVolume(SoundEmitter& emitter, float gain);
    void SetOcclusion(SoundEmitter& emitter, float obstruction, float occlusion);
    /// Sends the levels that have changed.
    void Remix();

    void RegisterListener(SoundListener& listener);
    std::vector<Ref<SoundListener>> DefaultListeners() const;

private:
    struct Playing {
        std::shared_ptr<const SoundEvent> event;
        Ref<SoundEmitter> emitter;  ///< none once it has been stopped
        VoiceLevels levels;
        std::function<void(PlayingId)> onEnd;
    };

    VoiceLevels LevelsOf(const SoundEvent& event, const SoundEmitter& emitter) const;
    float ParameterGain(const SoundEvent& event, const SoundEmitter& emitter) const;
    float DistanceGain(const SoundEvent& event, const SoundEmitter& emitter) const;

    Device& _device;
    std::map<std::string, Task<SoundBank>> _loading;
    std::map<std::string, std::shared_ptr<const SoundBank>, std::less<>> _banks;
    std::map<PlayingId, Playing> _playing;
    SoundParameters _parameters;
    std::vector<Ref<SoundListener>> _listeners;
};

}  // namespace Velmora
