#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/drawing/FlatPainter.h"
#include "engine/drawing/Surface.h"

namespace Velmora {

/// The screen's interface, kept drawn in a picture of its own from one picture to the next. Where
/// every pixel is filled on the CPU, only what changed since the last picture is drawn again, and
/// the whole is laid over the screen in one pass, when that fills fewer pixels than drawing it all.
/// Every batch of the interface is laid "over" what is under it, with its colours multiplied by
/// alpha, so drawing them into a clear picture first comes to the same.
class KeptOverlay {
public:
    /// Kept drawn, it must fill fewer than this share of the pixels that drawing it all would: a
    /// fifth fewer at least, for what counting pixels leaves out, the comparing of its batches
    /// and the setting up of a pass of its own.
    static constexpr double KeepBelow = 0.8;

    /// Draws `layers`, in pixels of the screen of `size`, over the screen.
    void Paint(FlatPainter& painter, std::span<const FlatRecord> layers, Int2 size);

private:
    /// What a batch drew, held so that nothing it refers to can be replaced by something else at
    /// the same address while it is compared.
    struct Drawn {
        std::shared_ptr<TextureOnGpu> texture;
        std::shared_ptr<const MaterialRecord> material;
        std::optional<Rect> clip;
        std::vector<FlatVertex> corners;  ///< of its triangles, in order
        PixelBox bounds;
        double area = 0;  ///< of its triangles, in pixels

        bool DrawsAs(const Drawn& other) const;
    };

    static std::vector<Drawn> Gather(std::span<const FlatRecord> layers, Int2 size);
    /// Draws the pass that lays the kept picture over the screen once, where it shows nothing.
    void CompileAhead(Int2 size);
    /// Where what is drawn now differs from the last picture, where it was and where it is now;
    /// empty when the two cannot be compared.
    std::optional<PixelBox> ChangedSinceLast(std::span<const Drawn> drawn) const;
    /// Whether drawing `changed` again and laying the kept picture over the screen fills at least
    /// `KeepBelow` of the pixels that drawing all of it would.
    static bool KeepingCostsMore(std::span<const Drawn> drawn, const PixelBox& changed,
                                 const PixelBox& screen);
    /// Brings the kept picture up to date: `changed` again, or all of it where it does not hold
    /// the last.
    void DrawAgain(FlatPainter& painter, std::span<const FlatRecord> layers, Int2 size,
                   PixelBox changed);
    /// Onto the surface being drawn.
    void LayOverScreen() const;

    std::optional<Surface> _kept;
    bool _holdsLast = false;  ///< whether `_kept` shows `_last`
    std::vector<Drawn> _last;
    GpuObject _noVertices{GpuObject::Kind::VertexArray};
};

}  // namespace Velmora
