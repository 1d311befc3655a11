#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/sound/PlayingId.h"
#include "game/environment/EnvironmentChangedEvent.h"
#include "game/environment/EnvironmentScenes.h"

namespace Velmora::Audio {

class AudioManager;

/// Keeps the current environment's background loop playing, and fades it away during takes,
/// swaps and presentations.
class AmbientPlayer final : public Component {
public:
    struct EnvironmentAmbience {
        std::string sceneName;
        std::string eventName;  ///< a looping event; empty for silence
    };

    std::vector<EnvironmentAmbience> environments = {
        {EnvironmentScene::Classroom, "Play_Ambient_Classroom"},
        {EnvironmentScene::Rooftop, ""},
        {EnvironmentScene::Grassland, ""}};
    std::string eventName = "Play_Ambient_Classroom";  ///< when there is no environment switcher
    /// A global parameter: 0 is silent, `maxValue` full.
    std::string volumeRtpc = "Ambient_Volume";
    float maxValue = 100;         ///< the parameter at full level
    float fadeOutSeconds = 1.2f;  ///< of a whole fade to silence
    float fadeInSeconds = 1.5f;   ///< of a whole fade in

    void SetDucked(bool ducked) { _ducked = ducked; }
    /// Scales the level by 0..1 at once, apart from any fade.
    void SetProximityGain(float gain) { _proximityGain = Clamp01(gain); }
    std::string EventFor(std::string_view sceneName) const;

private:
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;
    void OnEnvironmentChanged(const EnvironmentChangedEvent& e);

    /// Nothing until the switcher has announced an environment; empty for silence.
    std::optional<std::string> WantedEvent() const;
    bool StartLoop(AudioManager& audio, const std::string& event);
    float TargetVolume(bool switching, bool swapPending) const;
    void PushRtpc(AudioManager& audio);

    PlayingId _id = 0;
    std::string _activeEvent;
    std::optional<std::string> _envScene;
    float _current = 0;
    bool _ducked = false;
    float _proximityGain = 1;
    std::optional<float> _pushed;
};

}  // namespace Velmora::Audio
