#pragma once

#include <optional>

#include "engine/render/Picture.h"

namespace Velmora {

/// The passes that take a camera's scene to the output, and what they draw into on the way.
class PostEffects {
public:
    /// What white is stored as in `Scene`, eight bits a channel that reach twice white
    /// (assets/shaders/Include/SceneRange.glsl).
    static constexpr float SceneWhite = 0.5f;

    /// A scene of `sceneSize` pixels is developed onto an output of `outputSize`.
    PostEffects(Int2 sceneSize, Int2 outputSize);

    Int2 SceneSize() const { return _sceneSize; }
    Int2 OutputSize() const { return _outputSize; }

    /// What a camera draws its scene into: sRGB that may pass 1, scaled by `SceneWhite`, and in
    /// alpha the brightness by which edges are found; and depth.
    static Surface SceneSurface(Int2 size);

    static void Copy(const Surface& scene, const Surface& output);
    /// Depth of field, bloom, tone mapping and smooth edges; then, when the output is larger, the
    /// scene spread over it.
    void Develop(const CameraRecord& camera, const Surface& scene, const Surface& output);

private:
    void Reduce(const CameraRecord& camera, const DepthOfField& lens, const Surface& scene) const;
    void Glow(const Bloom& bloom, const Surface& scene) const;
    void Veil(const CameraRecord& camera, const Surface& scene);

    Int2 _sceneSize;
    Int2 _outputSize;
    /// When the scene is smaller than the output: the finished picture, before it is enlarged.
    std::optional<Surface> _developed;
    Surface _reduced;  ///< half size; alpha is the blur's radius
    Surface _veil;     ///< half size: blur and bloom, and in alpha how much sharp picture shows
    Surface _glow;
    Surface _halfBlurredGlow;
    GpuObject _noVertices{GpuObject::Kind::VertexArray};
    bool _fullBlurIsWarm = false;
};

}  // namespace Velmora
