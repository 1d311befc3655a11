#pragma once

#include <array>
#include <functional>
#include <optional>

#include "engine/drawing/Picture.h"

namespace Velmora {

/// The surface that a camera draws its scene into, and the passes that take it to the output.
class PostEffects {
public:
    /// What white is stored as in `Scene`, eight bits a channel that reach twice white
    /// (assets/shaders/Include/SceneRange.glsl).
    static constexpr float SceneWhite = 0.5f;

    /// The scene has `sceneSize` pixels, and is developed onto an output of `outputSize`; `aside`,
    /// only into `Developed`, to be shown later.
    PostEffects(Int2 sceneSize, Int2 outputSize, bool aside = false);

    Int2 OutputSize() const { return _outputSize; }

    /// Holds sRGB that may pass 1, scaled by `SceneWhite`, and in alpha the brightness by which
    /// edges are found.
    const Surface& Scene() const { return _scenes[_drawing]; }
    /// Keeps the scene just drawn, and has `Scene` be the other of two.
    void Keep() { _drawing ^= 1; }
    const Surface& Kept() const { return _scenes[_drawing ^ 1]; }

    void Copy(const Surface& output) const;
    /// Depth of field, bloom, tone mapping and smooth edges; then, when the output is larger, the
    /// scene spread over it.
    void Develop(const CameraRecord& camera, const Surface& output);
    /// The same, of any `scene` of the size, as far as `Developed`; `betweenPasses` is called
    /// between two passes.
    void DevelopAside(const CameraRecord& camera, const Surface& scene,
                      const std::function<void()>& betweenPasses);
    /// The finished picture at the scene's size, when it is smaller than the output or `aside`.
    const Surface& Developed() const { return *_developed; }
    /// Spreads a picture developed aside, by these effects or others of the same sizes, over the
    /// output.
    void Show(const Surface& developed, const Surface& output) const;

private:
    /// Runs a shader over the whole of `output`.
    void Run(std::string_view name, const Surface& output, Vec4 settings = Vec4(0),
             const Keywords& keywords = {}) const;
    /// Onto `developed`, which is either the output or `Developed`.
    void Finish(const CameraRecord& camera, const Surface& scene, const Surface& developed);
    void Reduce(const Surface& scene, const CameraRecord& camera, const DepthOfField& lens) const;
    void Glow(const Surface& scene, const Bloom& bloom) const;
    void Veil(const Surface& scene, const CameraRecord& camera);

    Int2 _outputSize;
    /// The second is given its pixels only once it is drawn into.
    std::array<Surface, 2> _scenes;
    int _drawing = 0;
    /// When the scene is smaller than the output, or aside: the finished picture, before it is
    /// enlarged.
    std::optional<Surface> _developed;
    Surface _reduced;  ///< half size; alpha is the blur's radius
    Surface _veil;     ///< half size: blur and bloom, and in alpha how much sharp picture shows
    Surface _glow;
    Surface _halfBlurredGlow;
    GpuObject _noVertices{GpuObject::Kind::VertexArray};
    bool _fullBlurIsWarm = false;
    std::function<void()> _betweenPasses;
};

}  // namespace Velmora
