/*
 * Draws layers of interface triangles batch by batch, in the order given, into the surface that is
 * bound. The constructor records the vertex layout and both buffers in a vertex array, so `Paint`
 * has only to bind that and refill the buffers for each layer. Positions stay in the layer's
 * pixels while scissor boxes are in the surface's, and `ClipTo` goes from one to the other.
 */
#include "engine/drawing/FlatPainter.h"

#include <GLES3/gl31.h>

#include <algorithm>

#include "engine/drawing/Program.h"

namespace Velmora {
namespace {

using Vertex = FlatVertex;

void ClipTo(const std::optional<Rect>& clip, Int2 layerSize, Int2 surfaceSize,
            const std::optional<PixelBox>& within) {
    if (!clip && !within) return glDisable(GL_SCISSOR_TEST);
    PixelBox box{Int2(0), surfaceSize};
    if (clip) {
        // A layer of 1920x1080 on a surface of 960x540 gives 0.5, so a clip corner at (100, 40)
        // lands on pixel (50, 20).
        const Vec2 scale = Vec2(surfaceSize) / Vec2(layerSize);
        const auto pixel = [&](Vec2 point) {
            point *= scale;
            return glm::clamp(Int2(RoundToInt(point.x), RoundToInt(point.y)), Int2(0), surfaceSize);
        };
        box = {pixel(clip->min), pixel(clip->max)};
    }
    if (within) box = box.Within(*within);
    glEnable(GL_SCISSOR_TEST);
    // Boxes that do not meet leave `high` below `low`. A negative size is an error to `glScissor`,
    // which would keep the last box; nought lets nothing through.
    glScissor(box.low.x, box.low.y, std::max(box.high.x - box.low.x, 0),
              std::max(box.high.y - box.low.y, 0));
}

}  // namespace

PixelBox PixelBox::United(const PixelBox& other) const {
    // An empty box must not count: a default one would stretch the result to the origin.
    if (IsEmpty()) return other;
    if (other.IsEmpty()) return *this;
    return {glm::min(low, other.low), glm::max(high, other.high)};
}

PixelBox PixelBox::Within(const PixelBox& other) const {
    return {glm::max(low, other.low), glm::min(high, other.high)};
}

FlatPainter::FlatPainter() : _plain(MaterialRecord::Plain(DrawingShader("UI/Default"))) {
    glBindVertexArray(_layout.Id());
    glVertexAttribFormat(0, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, position));
    glVertexAttribFormat(1, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, uv));
    glVertexAttribFormat(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(Vertex, color));
    for (GLuint attribute = 0; attribute < 3; ++attribute) {
        glVertexAttribBinding(attribute, 0);
        glEnableVertexAttribArray(attribute);
    }
    glBindVertexBuffer(0, _vertices.Id(), 0, sizeof(Vertex));
    // The vertex array remembers this binding, but not that of `GL_ARRAY_BUFFER`, which `Paint`
    // therefore binds itself.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices.Id());
}

void FlatPainter::Paint(std::span<const FlatRecord> layers, Int2 size, float white,
                        std::optional<Int2> surfaceSize, std::optional<PixelBox> within) {
    glBindVertexArray(_layout.Id());
    for (const FlatRecord& layer : layers) {
        if (layer.indices.empty()) continue;
        glBindBuffer(GL_ARRAY_BUFFER, _vertices.Id());
        glBufferData(GL_ARRAY_BUFFER, layer.vertices.size() * sizeof(Vertex), layer.vertices.data(),
                     GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, layer.indices.size() * sizeof(uint32_t),
                     layer.indices.data(), GL_STREAM_DRAW);
        for (const FlatRecord::Batch& batch : layer.batches) {
            const Program& program = (batch.material ? *batch.material : _plain).Use();
            // Clip space is 2 wide, so at a width of 800 each pixel is 2/800 of it.
            program.Set("pixelToClip", Vec4(2.0f / Vec2(size), white, 0));
            program.SetTexture("_MainTex", batch.texture.get());
            ClipTo(batch.clip, size, surfaceSize.value_or(size), within);
            // The offset is in bytes: a `firstIndex` of 6 starts at byte 24.
            glDrawElements(GL_TRIANGLES, batch.indexCount, GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(batch.firstIndex * sizeof(uint32_t)));
        }
    }
    // Left on, the last batch's box would cut whatever is drawn or cleared next.
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace Velmora
