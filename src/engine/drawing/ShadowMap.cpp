/*
 * Fits a square view from the sun, sorts the casters that it touches, and draws their depth into
 * two maps that differ only within one patch. `Update` takes these steps in order: the fitted
 * matrix decides whether the last picture's casters still count, and the sorted lists decide what
 * is drawn. `_patch` and `_moves` describe what `_whole` holds, which may be one picture old. The
 * painter is left with the sun's view.
 */
#include "engine/drawing/ShadowMap.h"

#include <GLES3/gl31.h>

#include <glm/ext/matrix_clip_space.hpp>
#include <utility>

#include "engine/drawing/Program.h"

namespace Velmora {
namespace {

constexpr float CasterReach = 30;      ///< metres toward the sun, beyond the bounds
constexpr float FinestTexel = 0.012f;  ///< metres; finer would make the edges hard

struct SunView {
    Mat4 worldToClip;
    float texel;  ///< metres
};

// The view is as wide as the larger side of the bounds, but never so narrow that a texel is finer
// than `FinestTexel`: at 1024 texels the least width is 12.288 m, and bounds 20 m wide give texels
// of about 0.0195 m.
SunView Fit(const SunRecord& sun, int side) {
    const Mat4 toSunSpace = Compose(Vec3(0), Inverse(sun.rotation));
    const Bounds seen = sun.shadowBounds.Transformed(toSunSpace);
    const float across = std::max({seen.Size().x, seen.Size().y, FinestTexel * side});
    const Vec2 low = Vec2(seen.Center()) - across / 2;
    const Mat4 projection = glm::orthoLH_NO(low.x, low.x + across, low.y, low.y + across,
                                            seen.min.z - CasterReach, seen.max.z + 1);
    return {projection * toSunSpace, across / side};
}

}  // namespace

bool ShadowCasters::Sort(std::span<const DrawItem> items, const Frustum& sunView,
                         std::vector<DrawItem>& still, std::vector<DrawItem>& moving) {
    Casters casters;
    // Its depth is drawn with its material, which may cut it out.
    for (const DrawItem& item : items) {
        if (!item.castShadows || item.IsBlended() || !sunView.Touches(item.bounds)) continue;
        Casters::key_type key(item.mesh.get(), item.range.firstIndex, 0);
        while (casters.contains(key)) ++std::get<2>(key);
        const auto before = _casters.find(key);
        // A caster that may stand still and was not in the last picture counts as still at once;
        // its new key then has the still map drawn again.
        const bool moves = !item.MayStandStill() ||
                           (before != _casters.end() && !before->second.item.LooksAs(item));
        (moves ? moving : still).push_back(item);
        casters.emplace(key, Caster{item, moves});
    }
    const auto stillKeys = [](const Casters& all) {
        std::vector<Casters::key_type> keys;
        for (const auto& [key, caster] : all) {
            if (!caster.moves) keys.push_back(key);
        }
        return keys;
    };
    // Keys are enough to compare: a still caster found in both pictures looks as it did, or it
    // would have been dealt to `moving`.
    const bool changed = stillKeys(casters) != stillKeys(_casters);
    _casters = std::move(casters);
    return changed;
}

void ShadowMap::Update(const CameraRecord& camera, std::span<const DrawItem> items,
                       MeshPainter& painter, ViewUniforms& view) {
    const SunRecord& sun = *camera.sun;
    const SunView fitted = Fit(sun, Side);
    // `_worldToClip` starts as zero, so the first call draws both maps.
    const bool sunMoved = fitted.worldToClip != _worldToClip;
    _worldToClip = fitted.worldToClip;
    if (sunMoved) _casters.Clear();
    std::vector<DrawItem> still, moving;
    const bool stillChanged = _casters.Sort(items, Frustum(_worldToClip), still, moving);

    ViewUniforms sunView = view;
    sunView.worldToClip = _worldToClip;
    painter.SetView(sunView);
    const bool stillRedrawn = sunMoved || stillChanged;
    if (stillRedrawn) {
        _still.BeginDrawing();
        ApplyDrawState({});
        glClear(GL_DEPTH_BUFFER_BIT);
        painter.Paint(still, {.depthOnly = true});
        // The whole clip square counts as differing, so that `DrawMoving` copies all of the new
        // still map.
        _patch = {Vec3(-1), Vec3(1)};
        _moves = true;
        ++_stillDrawings;
    }
    // What moves is drawn again only in every second picture: a shadow that keeps one picture
    // behind its caster does not show. A picture after one that was left out, and a second one in
    // the same game frame, such as a camera drawn by hand, draw it afresh.
    const bool sameFrame = std::exchange(_lastFrame, camera.frame) == camera.frame;
    // If what moves was drawn in picture 10, picture 11 leaves it as it is and picture 12 draws it
    // again.
    if (stillRedrawn || sameFrame || camera.picture != _movingDrawnIn + 1) {
        _movingDrawnIn = camera.picture;
        DrawMoving(moving, painter);
    }

    BindWhole();
    view.worldToShadow = Compose(Vec3(0.5f), NoRotation, Vec3(0.5f)) * _worldToClip;
    view.shadow = {sun.shadowStrength, Side, fitted.texel, 1.0f / Side};
}

std::optional<Bounds> ShadowMap::MovingPatch() const {
    if (!_moves) return std::nullopt;
    // Clip space spans 2 over 1024 texels, so 8 texels are 0.015625.
    const Vec3 reach(2.0f * LookupReach / Side, 2.0f * LookupReach / Side, 0);
    return Bounds{_patch.min - reach, _patch.max + reach};
}

void ShadowMap::BindStill() const {
    _still.BindDepth(MeshPainter::ShadowUnit);
}

void ShadowMap::BindWhole() const {
    _whole.BindDepth(MeshPainter::ShadowUnit);
}

void ShadowMap::DrawMoving(std::span<const DrawItem> moving, MeshPainter& painter) {
    const auto texel = [](Vec2 clip) {
        return Int2(Vec2(Clamp01(clip.x / 2 + 0.5f), Clamp01(clip.y / 2 + 0.5f)) * float(Side));
    };
    // This wipes the casters drawn last time, so it needs the old patch, before the lines below
    // replace it. Clip 0.1 falls in texel 563 (0.55 * 1024 = 563.2); the upper corner gets one
    // more because the copy stops short of it.
    _whole.CopyDepth(_still, texel(_patch.min), glm::min(texel(_patch.max) + 1, Side));
    painter.Paint(moving, {.depthOnly = true});
    _moves = !moving.empty();
    _patch = moving.empty() ? Bounds{} : moving.front().bounds.Transformed(_worldToClip);
    for (const DrawItem& item : moving) _patch.Include(item.bounds.Transformed(_worldToClip));
}

}  // namespace Velmora
