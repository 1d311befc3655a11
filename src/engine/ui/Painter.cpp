/*
 * Builds the vertices, indices and batches for the canvases that one camera shows, or for the
 * overlays. `PaintCanvases` collects the graphics, sorts them and has each paint itself through a
 * `Painter` of its own, whose `Quad` appends to the current layer. The layers are shared by all
 * calls and refilled by each.
 */
#include "engine/ui/Painter.h"

#include "engine/base/PerRun.h"

namespace Velmora {

namespace {

PerRun<std::vector<FlatLayer>> layers;

// Rectangles that merely touch do not overlap.
bool Overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

}  // namespace

std::span<const FlatLayer> Painter::PaintCanvases(const Camera* camera) {
    std::vector<PlacedGraphic> graphics;
    for (Canvas* root : Canvas::Roots()) {
        if (root->ViewCamera() != camera) continue;
        // A camera may be drawn by hand, into a target of any size.
        root->Fit();
        CollectGraphics(*root, WalkFor::Drawing, graphics);
    }
    // Stable, so graphics with equal sorting orders stay in the order they were collected.
    std::ranges::stable_sort(graphics, {}, &PlacedGraphic::sortingOrder);

    layers->clear();
    for (const PlacedGraphic& placed : graphics) {
        const float distance = camera ? placed.root->planeDistance : 1;
        // Only the last layer is compared, which keeps the order back to front: distances 5, 10
        // and 5 make three layers.
        if (layers->empty() || layers->back().planeDistance != distance) {
            layers->push_back({.planeDistance = distance});
        }
        Painter painter(layers->back(), placed);
        placed.graphic->Paint(painter);
    }
    std::erase_if(*layers, [](const FlatLayer& layer) { return layer.batches.empty(); });
    return *layers;
}

bool Painter::IsCutAway(const Rect& area) const {
    return _placed.clip && !Overlap(*_placed.clip, _placed.toScreen.Around(area));
}

void Painter::Quad(const Rect& area, const Rect& uv, const std::shared_ptr<Texture>& texture,
                   Color color) {
    const Color32 shade = Shade(color);
    // Quads are turned away before a batch is opened, so an invisible one cannot split its
    // neighbours.
    if (shade.a == 0 || !(area.Width() > 0 && area.Height() > 0)) return;
    if (IsCutAway(area)) return;

    const std::shared_ptr<Material>& material = _placed.graphic->OwnMaterial();
    const FlatLayer::Batch* last = _layer.batches.empty() ? nullptr : &_layer.batches.back();
    // Joining an earlier batch would draw the quad too soon, so textures A, B, A take three
    // batches.
    if (!last || last->texture != texture || last->material != material ||
        last->clip != _placed.clip) {
        _layer.batches.push_back({.texture = texture,
                                  .material = material,
                                  .firstIndex = uint32_t(_layer.indices.size()),
                                  .clip = _placed.clip});
    }
    _layer.batches.back().indexCount += 6;

    const Affine& toScreen = _placed.toScreen;
    // Indices count from the start of the layer, not of the batch: after 8 vertices, a quad adds
    // 8, 9, 10, 10, 11, 8.
    const auto first = uint32_t(_layer.vertices.size());
    for (uint32_t corner : {0, 1, 2, 2, 3, 0}) _layer.indices.push_back(first + corner);
    _layer.vertices.insert(_layer.vertices.end(),
                           {{toScreen(area.min), uv.min, shade},
                            {toScreen({area.min.x, area.max.y}), {uv.min.x, uv.max.y}, shade},
                            {toScreen(area.max), uv.max, shade},
                            {toScreen({area.max.x, area.min.y}), {uv.max.x, uv.min.y}, shade}});
}

Color32 Painter::Shade(Color color) const {
    return (color * _placed.graphic->tint * Colors::White.WithAlpha(_placed.alpha)).ToBytes();
}

}  // namespace Velmora
