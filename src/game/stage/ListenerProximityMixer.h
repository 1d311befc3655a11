#pragma once

#include <functional>
#include <optional>

#include "game/stage/AmbientPlayer.h"

namespace Velmora {
class Camera;
}

namespace Velmora::Audio {

/// Makes the mix follow the camera: the harmonica fills the close-up, and the room the overview.
class ListenerProximityMixer final : public Component {
public:
    float harmonicaNearDb = 0;      ///< dB at the close-up; 0 is as authored
    float harmonicaFarDb = -10;     ///< dB at the overview
    float ambientNearGain = 0.35f;  ///< 0 to 1, at the close-up
    float ambientFarGain = 1;       ///< 0 to 1, at the overview
    float farDistance = 0;          ///< metres from the close-up; 0 or less takes the overview's
    /// From the share of the far distance to the share of the far mix, both 0..1.
    std::function<float(float)> blend = std::identity();
    float smoothSeconds = 0.15f;  ///< of the blend; 0 is at once

private:
    void Start() override;
    void LateUpdate() override;

    Ref<Camera> _cam;
    Ref<AmbientPlayer> _ambient;
    Vec3 _nearPoint{0};
    float _far = 1;
    std::optional<float> _t;
    float _vel = 0;
};

}  // namespace Velmora::Audio
