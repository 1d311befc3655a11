#pragma once

#include "engine/render/MeshRenderer.h"

namespace Velmora::Game {

/// Drifts the texture of its object's renderer, without touching the shared material.
class CloudScroller final : public Component {
public:
    Vec2 velocity{0.005f, 0.002f};  ///< texture widths a second
    std::string textureProperty;    ///< when empty, "_BaseMap" or else "_MainTex"
    bool previewInEditMode = true;  ///< drifts in the editor too

    Vec2 Velocity() const { return velocity; }
    void SetVelocity(Vec2 value) { velocity = value; }
    /// Finds the texture property, and starts again from the material's tiling and offset.
    void Resolve();

private:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnValidate() override;

    Ref<MeshRenderer> _renderer;
    std::string _stId;  ///< the property of the tiling and offset; empty until found
    Vec2 _tiling{1};
    Vec2 _offset{0};
};

}  // namespace Velmora::Game
