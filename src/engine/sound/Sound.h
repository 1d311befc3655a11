#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string_view>

#include "engine/scene/SceneObject.h"
#include "engine/sound/PlayingId.h"

namespace Velmora {

struct SoundEvent;
using SoundParameters = std::map<std::string, float, std::less<>>;

/// Lets events be posted on its object, which then has a level and an occlusion of its own.
class SoundEmitter final : public Component {
public:
    float OutputVolume() const { return _outputVolume; }
    float Occlusion() const { return _occlusion; }
    const SoundParameters& Parameters() const { return _parameters; }

private:
    friend class SoundEngine;
    float _outputVolume = 1;
    float _obstruction = 0;
    float _occlusion = 0;
    SoundParameters _parameters;
};

/// Where the sound is heard from. It registers itself when it is enabled, if sound has started.
class SoundListener final : public Component {
public:
    bool isDefault = true;
    float scalingFactor = 1;  ///< 2 hears everything as if from half as far

private:
    void OnEnable() override;
};

/// Named events, mixed for the device. Main thread only; nothing here waits for the audio thread.
namespace Sound {

bool IsInitialized();
/// Raised whenever the engine has started or restarted.
Signal<>& Initialized();

/// Loads assets/banks/NAME in the background. Its events can be posted once it has loaded.
void LoadBank(std::string_view name);
bool IsBankLoaded(std::string_view name);

/// 0 when there is no such event. `onEnd` runs on the main thread once the sound is over, whether
/// it ran out or was stopped.
PlayingId Post(std::string_view event, SoundEmitter& emitter,
               std::function<void(PlayingId)> onEnd = {});
/// Fades linearly from the levels that it has now, whatever its emitter does next. Even a fade of 0
/// is made long enough not to click.
void Stop(PlayingId id, int fadeMs);
void Pause(PlayingId id);
void Resume(PlayingId id);

/// Plays a sound that is in no bank, keeping it until it is over.
PlayingId Play(std::shared_ptr<const SoundEvent> event, SoundEmitter& emitter,
               std::function<void(PlayingId)> onEnd = {});

// Each of these is false when it could not be done.

bool SetParameter(std::string_view name, float value);
bool SetParameter(std::string_view name, float value, SoundEmitter& emitter);
/// A linear factor on the dry signal.
bool SetOutputVolume(SoundEmitter& emitter, float gain);
/// From 0 to 1. Both make it quieter and darker; occlusion also takes it out of the reverb.
bool SetOcclusion(SoundEmitter& emitter, SoundListener& listener, float obstruction,
                  float occlusion);
bool RegisterListener(SoundListener& listener);
std::vector<Ref<SoundListener>> DefaultListeners();

// For the host

/// Starts mixing for the current device, until the end of the run.
void Start();
/// Delivers end-of-event notices and takes in banks that have loaded.
void Update();
/// Holds everything that sounds while the application is paused.
void SetSuspended(bool suspended);
/// Blocks until every bank asked for has loaded or failed, for runs on a manual clock.
void WaitForBanks();

}  // namespace Sound
}  // namespace Velmora
