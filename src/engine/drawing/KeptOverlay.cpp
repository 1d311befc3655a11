#include "engine/drawing/KeptOverlay.h"

#include <GLES3/gl31.h>

#include <cstring>

#include "engine/drawing/FastPaths.h"
#include "engine/drawing/Program.h"

namespace Velmora {

bool KeptOverlay::Drawn::DrawsAs(const Drawn& other) const {
    const bool sameMaterial =
        material == other.material || (material && other.material && *material == *other.material);
    return texture == other.texture && sameMaterial && clip == other.clip &&
           corners.size() == other.corners.size() &&
           std::memcmp(corners.data(), other.corners.data(), corners.size() * sizeof(FlatVertex)) ==
               0;
}

std::vector<KeptOverlay::Drawn> KeptOverlay::Gather(std::span<const FlatRecord> layers, Int2 size) {
    const PixelBox screen{Int2(0), size};
    std::vector<Drawn> drawn;
    for (const FlatRecord& layer : layers) {
        for (const FlatRecord::Batch& batch : layer.batches) {
            Drawn& one = drawn.emplace_back(Drawn{batch.texture, batch.material, batch.clip});
            one.corners.reserve(batch.indexCount);
            Vec2 low(INFINITY), high(-INFINITY);
            for (uint32_t i = batch.firstIndex; i < batch.firstIndex + batch.indexCount; ++i) {
                const FlatVertex& corner = layer.vertices[layer.indices[i]];
                one.corners.push_back(corner);
                low = glm::min(low, corner.position);
                high = glm::max(high, corner.position);
            }
            for (size_t i = 0; i + 2 < one.corners.size(); i += 3) {
                const Vec2 a = one.corners[i].position;
                const Vec2 ab = one.corners[i + 1].position - a,
                           ac = one.corners[i + 2].position - a;
                one.area += std::abs(ab.x * ac.y - ab.y * ac.x) * 0.5;
            }
            if (one.corners.empty()) continue;
            // A pixel is filled where its middle is covered, so these hold all that it fills.
            const PixelBox around{Int2(glm::floor(low)) - 1, Int2(glm::ceil(high)) + 1};
            one.bounds = around.Within(screen);
            if (batch.clip) {
                one.bounds = one.bounds.Within(
                    {Int2(glm::floor(batch.clip->min)), Int2(glm::ceil(batch.clip->max))});
            }
            // What the screen's edges and the clip leave of it, taken as spread evenly.
            one.area *= one.bounds.Area() / around.Area();
        }
    }
    return drawn;
}

void KeptOverlay::Paint(FlatPainter& painter, std::span<const FlatRecord> layers, Int2 size) {
    if (!_kept) CompileAhead(size);
    std::vector<Drawn> drawn = Gather(layers, size);
    const PixelBox screen{Int2(0), size};
    const std::optional<PixelBox> changed = ChangedSinceLast(drawn);
    const bool costsMore = !changed || KeepingCostsMore(drawn, *changed, screen);
    _last = std::move(drawn);
    if (costsMore) {
        _holdsLast = false;
        Surface::Screen(size).BeginDrawing();
        return painter.Paint(layers, size);
    }
    DrawAgain(painter, layers, size, *changed);
    Surface::Screen(size).BeginDrawing();
    LayOverScreen();
    FastPathCount::Ran(&FastPathRuns::keptOverlay);
}

void KeptOverlay::CompileAhead(Int2 size) {
    // The software renderer compiles the pass when it is first drawn with: here, at the start,
    // rather than when keeping first pays, which may be during music.
    _kept.emplace(size, Surface::Format::Rgba8);
    _kept->BeginDrawing();
    Surface::Screen(size).BeginDrawing();
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 0, 0);
    LayOverScreen();
    glDisable(GL_SCISSOR_TEST);
}

std::optional<PixelBox> KeptOverlay::ChangedSinceLast(std::span<const Drawn> drawn) const {
    // Batches are told apart by their place in the order; with more or fewer of them, all of it
    // counts as changed.
    if (drawn.size() != _last.size() || drawn.empty()) return std::nullopt;
    PixelBox changed;
    for (size_t i = 0; i < drawn.size(); ++i) {
        if (!drawn[i].DrawsAs(_last[i]))
            changed = changed.United(drawn[i].bounds).United(_last[i].bounds);
    }
    return changed;
}

bool KeptOverlay::KeepingCostsMore(std::span<const Drawn> drawn, const PixelBox& changed,
                                   const PixelBox& screen) {
    // Pixels filled: all the batches, against what lies in the changed part, its clearing and the
    // pass that lays the kept picture over the screen. Judged as if the kept picture already held
    // the last one, so that a picture that starts keeping pays once for the pictures after it.
    double whole = 0, again = changed.Area() + screen.Area();
    for (const Drawn& one : drawn) {
        whole += one.area;
        const double boundsArea = one.bounds.Area();
        if (boundsArea > 0) again += one.area * one.bounds.Within(changed).Area() / boundsArea;
    }
    return again >= whole * KeepBelow;
}

void KeptOverlay::DrawAgain(FlatPainter& painter, std::span<const FlatRecord> layers, Int2 size,
                            PixelBox changed) {
    if (_kept->Size() != size) {
        _kept.emplace(size, Surface::Format::Rgba8);
        _holdsLast = false;
    }
    if (!_holdsLast) changed = {Int2(0), size};
    if (!changed.IsEmpty()) {
        _kept->BeginDrawing();
        glEnable(GL_SCISSOR_TEST);
        glScissor(changed.low.x, changed.low.y, changed.high.x - changed.low.x,
                  changed.high.y - changed.low.y);
        ApplyDrawState({});
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        painter.Paint(layers, size, 1, std::nullopt, changed);
    }
    _holdsLast = true;
}

void KeptOverlay::LayOverScreen() const {
    const Shader& shader = *DrawingShader("Passes/Overlay");
    shader.Variant({}).Use({});
    ApplyDrawState(shader.State());
    _kept->BindColor(0);
    glBindVertexArray(_noVertices.Id());
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

}  // namespace Velmora
