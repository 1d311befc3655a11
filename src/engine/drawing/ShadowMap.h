#pragma once

#include <map>

#include "engine/drawing/MeshPainter.h"
#include "engine/drawing/Picture.h"

namespace Velmora {

/// The items that cast shadows, told apart into those that stand still and those that move, by
/// how they were drawn into the map the picture before: one that is drawn otherwise moves, and
/// stands still again once it is drawn as it was the picture before.
class ShadowCasters {
public:
    /// Deals the items that cast shadows within `sunView`, in order, into the two lists. True when
    /// the still ones are not those of the last picture.
    bool Sort(std::span<const DrawItem> items, const Frustum& sunView, std::vector<DrawItem>& still,
              std::vector<DrawItem>& moving);
    void Clear() { _casters.clear(); }

private:
    struct Caster {
        DrawItem item;  ///< held, so that nothing else can take the place of what it refers to
        bool moves = false;
    };
    /// Mesh, the first index of its submesh, and a count that tells apart those that share both.
    using Casters = std::map<std::tuple<const MeshOnGpu*, uint32_t, int>, Caster>;

    Casters _casters;
};

/// The world's depth as the sun sees it, in two maps. What stands still is drawn into one once,
/// and again only when the sun's view or a still caster changes; the other is that one with what
/// moves drawn over it. What moves is drawn again only in every second picture (see `Update`), and
/// then only the patch where it was before is restored from the first. A caster moves while it is
/// drawn otherwise than in the picture before (`ShadowCasters`), and always when its shader places
/// or moves it or it reads a buffer.
class ShadowMap {
public:
    /// Brings the map up to date, binds it, and fills in what `view` says of shadows. The camera
    /// says which picture and game frame it is drawn for.
    void Update(const CameraRecord& camera, std::span<const DrawItem> items, MeshPainter& painter,
                ViewUniforms& view);

    /// Binds the map of what stands still alone, or, again, the one with what moves.
    void BindStill() const;
    void BindWhole() const;
    /// Where, in the sun's clip space, a lookup may find the two maps different: empty when
    /// nothing moves.
    std::optional<Bounds> MovingPatch() const;
    const Mat4& WorldToClip() const { return _worldToClip; }
    /// How often what stands still has been drawn.
    uint64_t StillDrawings() const { return _stillDrawings; }

private:
    static constexpr int Side = 1024;
    /// Texels around its point that a lookup may read, with the lift off the surface.
    static constexpr int LookupReach = 8;

    /// Restores `_whole` from `_still` where it differs, and draws what moves into it.
    void DrawMoving(std::span<const DrawItem> moving, MeshPainter& painter);

    Surface _still{Int2(Side), Surface::Format::None, Surface::Depth::Compared};
    Surface _whole{Int2(Side), Surface::Format::None, Surface::Depth::Compared};
    ShadowCasters _casters;
    Mat4 _worldToClip{0};
    Bounds _patch;        ///< in clip space: where `_whole` differs from `_still`
    bool _moves = false;  ///< whether `_patch` holds anything
    uint64_t _stillDrawings = 0;
    uint64_t _movingDrawnIn = 0;  ///< the picture
    uint64_t _lastFrame = 0;      ///< the game frame of the last picture
};

}  // namespace Velmora
