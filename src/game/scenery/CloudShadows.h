#pragma once

#include "engine/render/Lighting.h"

namespace Velmora::Game {

/// Gives the light on its object a cookie of soft cloud shadows, and drifts it over the ground.
class CloudShadows final : public Component {
public:
    Vec2 velocity{-0.008f, -0.003f};  ///< tiles a second
    float darkness = 0.65f;           ///< the share of the sun that a cloud takes

private:
    void Awake() override;
    void Update() override;

    Ref<Light> _light;
};

}  // namespace Velmora::Game
