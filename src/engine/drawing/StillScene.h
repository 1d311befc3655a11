#pragma once

#include <functional>
#include <map>
#include <optional>

#include "engine/drawing/DrawItem.h"
#include "engine/drawing/MeshPainter.h"
#include "engine/drawing/MeshPieces.h"
#include "engine/drawing/Surface.h"

namespace Velmora {

/// The opaque part of a scene that stands still from picture to picture, drawn once and kept, so
/// that a picture starts from a copy of it and draws only what moves. It is kept only once a
/// picture is drawn as the one before it was, so that a scene that keeps changing is drawn as if
/// nothing were kept, at the cost of comparing its items with the last picture's. Clouds' shadows
/// that drift over it leave it kept: a share of it is drawn again in each picture, in turn, so that
/// no part lags far behind.
class StillScene {
public:
    /// Into how many shares, of about as many triangles, what is kept is cut for drawing again
    /// while the clouds drift: each picture draws one share again, about an eighth of the still
    /// scene, and no part shows the clouds more than eight pictures late.
    static constexpr int DriftShares = 8;
    /// A picture's drift of the clouds' shadows, in tiles, beyond which they jumped and all that
    /// is kept is drawn again at once. The meadow's clouds (0.008 tiles a second) drift this far
    /// only in a quarter of a second; a lag of `DriftShares` pictures then stays within 0.016.
    static constexpr float MostDrift = 0.002f;
    /// Draws kept items into what is kept: all of them over a cleared picture when `whole`, or a
    /// share of them over what is there.
    using Drawer = std::function<void(std::span<const DrawItem> items, bool whole)>;

    /// What a picture is drawn with, besides its items.
    struct Setting {
        Int2 size{0};
        ViewUniforms view;
        Vec4 background{0};
        MeshPainter::Pass pass;
        /// Held, so that no other can take its place at the same address while it is compared.
        std::shared_ptr<TextureOnGpu> cookie;
        uint64_t stillShadows = 0;  ///< how often the shadows of what stands still were drawn

        bool operator==(const Setting& other) const;
    };

    /// Deals the items, in drawing order, into those that stand still and the others. True when
    /// the still ones may be drawn from what is kept: `Keep` then makes sure that it is.
    bool Deal(const Setting& setting, std::span<const DrawItem> items, std::vector<DrawItem>& still,
              std::vector<DrawItem>& moving);
    /// Has `draw` draw the still items into what is kept, unless it holds them already (then, as
    /// the clouds drift, a share of them), and begins drawing into `scene` from a copy of it.
    void Keep(const Drawer& draw, const Surface& scene);
    /// Lets go of what is kept, to be drawn again at the next `Keep`.
    void LetGoOfSurface();
    /// The clouds' offset and scale (`ViewUniforms::cookie`) with which what is kept shows the
    /// still item at `index` of the last `Deal`: drawn again over what is kept, it is to be drawn
    /// with these, so that it meets what is kept around it without a seam.
    Vec4 CookieOf(size_t index) const;
    /// A still item's triangles in pieces, made the first time they are asked for and kept while
    /// the item stands still.
    const MeshPieces& PiecesOf(const DrawItem& item);

private:
    /// Its mesh, the first index of its submesh, and a count that tells apart those that share
    /// both.
    using Key = std::tuple<const MeshOnGpu*, uint32_t, int>;

    /// Its mesh, the first index and count of its submesh, and its shape's revision.
    using PiecesKey = std::tuple<const MeshOnGpu*, uint32_t, uint32_t, uint64_t>;

    /// Whether `now` is `before` but for a drift of the clouds' shadows.
    static bool Drifted(const Setting& before, const Setting& now);
    void CutIntoShares();
    static PiecesKey PiecesKeyOf(const DrawItem& item);

    std::map<Key, DrawItem> _last;  ///< the items of the last picture
    std::optional<Setting> _lastSetting;
    std::vector<Key> _lastStill;
    /// What is kept, drawn with `_keptSetting`, is in `_surface`.
    std::vector<DrawItem> _kept;
    std::optional<Setting> _keptSetting;
    std::optional<Surface> _surface;
    bool _keptIsCurrent = false;
    /// Where each share of `_kept` begins; the one drawn next; how many are to be drawn again.
    std::vector<size_t> _shareStarts;
    std::vector<Vec4> _shareCookies;  ///< with which each share was last drawn
    size_t _nextShare = 0;
    size_t _sharesBehind = 0;
    std::map<PiecesKey, MeshPieces> _pieces;
};

}  // namespace Velmora
