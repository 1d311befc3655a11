#include "engine/drawing/PostEffects.h"

#include <GLES3/gl31.h>

#include <utility>

#include "engine/drawing/Program.h"

namespace Velmora {
namespace {

using Format = Surface::Format;

/// Rows of the glow's picture at every size of the scene, its width in the scene's proportions: a
/// glow is wide and soft, so few rows hold it, and its cost stays the same as the scene grows.
constexpr int GlowRows = 90;
constexpr float WidestBlur = 0.014f;  ///< a radius, in screen heights
constexpr float SlightBlur = 2.6f;    ///< half-size pixels of radius that four taps can cover

// The texture units of Include/Pass.glsl.
constexpr int SourceUnit = 0;
constexpr int SecondUnit = 1;

/// No wider than the scene, which a window of a few rows would make far wider than any texture.
Int2 GlowSize(Int2 size) {
    return {std::min(size.x * GlowRows / std::max(size.y, 1), std::max(size.x, 1)), GlowRows};
}

}  // namespace

void PostEffects::Run(std::string_view name, const Surface& output, Vec4 settings,
                      const Keywords& keywords, bool nowhere) const {
    const Shader& shader = *DrawingShader(name);
    output.BeginDrawing();
    if (nowhere) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 0, 0);
    }
    const Program& program = shader.Variant(keywords);
    program.Use({});
    program.Set("settings", settings);
    program.Set("pixel", Vec4(1.0f / Vec2(output.Size()), output.Size()));
    ApplyDrawState(shader.State());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    if (nowhere) glDisable(GL_SCISSOR_TEST);
}

PostEffects::PostEffects(Int2 sceneSize, Int2 outputSize)
    : _outputSize(outputSize),
      _scene(sceneSize, Format::Rgba8, Surface::Depth::Yes),
      _reduced((sceneSize + 1) / 2, Format::Rgba8),
      _veil((sceneSize + 1) / 2, Format::Rgba8),
      _glow(GlowSize(sceneSize), Format::Rgba8),
      _halfBlurredGlow(GlowSize(sceneSize), Format::Rgba8) {
    // The edges are found and smoothed at the scene's own pixels.
    if (sceneSize != outputSize) _developed.emplace(sceneSize, Format::Rgba8, Surface::Depth::Yes);
}

void PostEffects::Copy(const Surface& output) const {
    glBindVertexArray(_noVertices.Id());
    Scene().BindColor(SourceUnit);
    Run("Passes/Copy", output);
}

void PostEffects::Reduce(const Surface& scene, const CameraRecord& camera,
                         const DepthOfField& lens) const {
    // The radius is aperture * (1 / focus - 1 / distance), and 1 / distance is linear in depth.
    const float scale = lens.aperture / WidestBlur;
    const float atNear = 1 / std::max(lens.focusDistance, 0.01f) - 1 / camera.nearClip;
    const float slope = 1 / camera.nearClip - 1 / camera.farClip;
    scene.BindColor(SourceUnit);
    scene.BindDepth(SecondUnit);
    Run("Passes/Reduce", _reduced, {slope * scale, atNear * scale, 0, 0});
}

void PostEffects::Glow(const Surface& scene, const Bloom& bloom) const {
    scene.BindColor(SourceUnit);
    Run("Passes/Glow", _glow, {bloom.threshold, 0, 0, 0});
    _glow.BindColor(SourceUnit);
    Run("Passes/Blur", _halfBlurredGlow, {1, 0, 0, 0});
    _halfBlurredGlow.BindColor(SourceUnit);
    Run("Passes/Blur", _glow, {0, 1, 0, 0});
}

void PostEffects::Veil(const Surface& scene, const CameraRecord& camera) {
    const VolumeProfile& profile = camera.profile;
    Keywords effects;
    const auto& lens = profile.depthOfField;
    const bool defocus =
        lens && lens->active && lens->mode != DepthOfField::Mode::Off && !camera.orthographic;
    if (defocus) {
        effects.insert("DEFOCUS");
        Reduce(scene, camera, *lens);
    }
    const float glowIntensity = profile.bloom ? profile.bloom->intensity : 0;
    if (glowIntensity > 0) {
        effects.insert("BLOOM");
        Glow(scene, *profile.bloom);
    }
    _reduced.BindColor(SourceUnit);
    _glow.BindColor(SecondUnit);
    const auto rows = float(_veil.Size().y);
    const Vec4 settings(WidestBlur * rows, glowIntensity, 0, 0);
    // The full blur runs at least once, so that it is not compiled as the camera closes in.
    if (defocus && _fullBlurIsWarm && lens->aperture * rows < SlightBlur * lens->focusDistance) {
        effects.insert("SLIGHT");
    }
    _fullBlurIsWarm |= defocus;
    Run("Passes/Veil", _veil, settings, effects);
}

void PostEffects::Finish(const CameraRecord& camera, const Surface& developed) {
    glBindVertexArray(_noVertices.Id());
    Veil(_scene, camera);
    _scene.BindColor(SourceUnit);
    _veil.BindColor(SecondUnit);
    Run("Passes/Compose", developed);
    Run("Passes/SmoothEdges", developed);
}

void PostEffects::Develop(const CameraRecord& camera, const Surface& output, bool sharpen) {
    Finish(camera, _developed ? *_developed : output);
    if (_developed) return Show(*_developed, output, sharpen);
    // The software renderer compiles a pass when it is first drawn with: the two that bring a
    // smaller scene up to the screen are drawn here over no pixels, rather than first at the first
    // step down, which may come during music.
    if (std::exchange(_enlargeIsWarm, true)) return;
    for (const bool sharpened : {true, false}) Show(_scene, output, sharpened, true);
}

void PostEffects::Show(const Surface& developed, const Surface& output, bool sharpen,
                       bool nowhere) const {
    glBindVertexArray(_noVertices.Id());
    developed.BindColor(SourceUnit);
    const bool stretch = _stretching || !sharpen;
    Run("Passes/Enlarge", output, {}, stretch ? Keywords{"STRETCH"} : Keywords{}, nowhere);
}

}  // namespace Velmora
