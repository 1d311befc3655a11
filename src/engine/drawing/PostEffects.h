#pragma once

#include <atomic>
#include <optional>

#include "engine/drawing/Picture.h"

namespace Velmora {

/// The surface that a camera draws its scene into, and the passes that take it to the output.
class PostEffects {
public:
    /// What white is stored as in `Scene`, eight bits a channel that reach twice white
    /// (assets/shaders/Include/SceneRange.glsl).
    static constexpr float SceneWhite = 0.5f;

    /// The scene has `sceneSize` pixels, and is developed onto an output of `outputSize`.
    PostEffects(Int2 sceneSize, Int2 outputSize);

    Int2 OutputSize() const { return _outputSize; }

    /// Holds sRGB that may pass 1, scaled by `SceneWhite`, and in alpha the brightness by which
    /// edges are found.
    const Surface& Scene() const { return _scene; }

    void Copy(const Surface& output) const;
    /// Depth of field, bloom, tone mapping and smooth edges; then, when the output is larger, the
    /// scene brought up to it, sharpened across its edges if `sharpen`, or else by an S-shaped
    /// linear stretch.
    void Develop(const CameraRecord& camera, const Surface& output, bool sharpen = true);
    /// For measuring: while on, the scene is never sharpened as it is brought up. Off at first.
    static void Stretch(bool on) { _stretching = on; }

private:
    /// Brings the picture developed at the scene's size up to the output (`Passes/Enlarge`);
    /// `nowhere`, over none of it.
    void Show(const Surface& developed, const Surface& output, bool sharpen,
              bool nowhere = false) const;
    /// Runs a shader over the whole of `output`; `nowhere`, over none of it, which has the driver
    /// compile it all the same.
    void Run(std::string_view name, const Surface& output, Vec4 settings = Vec4(0),
             const Keywords& keywords = {}, bool nowhere = false) const;
    /// Onto `developed`, which is either the output or `_developed`.
    void Finish(const CameraRecord& camera, const Surface& developed);
    void Reduce(const Surface& scene, const CameraRecord& camera, const DepthOfField& lens) const;
    void Glow(const Surface& scene, const Bloom& bloom) const;
    void Veil(const Surface& scene, const CameraRecord& camera);

    Int2 _outputSize;
    Surface _scene;
    /// When the scene is smaller than the output: the finished picture, before it is enlarged.
    std::optional<Surface> _developed;
    Surface _reduced;  ///< half size; alpha is the blur's radius
    Surface _veil;     ///< half size: blur and bloom, and in alpha how much sharp picture shows
    Surface _glow;
    Surface _halfBlurredGlow;
    GpuObject _noVertices{GpuObject::Kind::VertexArray};
    bool _fullBlurIsWarm = false;
    bool _enlargeIsWarm = false;  ///< whether `Show` has been drawn with
    static inline std::atomic<bool> _stretching = false;
};

}  // namespace Velmora
