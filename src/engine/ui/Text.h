#pragma once

#include "engine/render/Mesh.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace Velmora {

/// Plain text in any script, never markup. Broken UTF-8 and control characters are harmless.
class Text final : public Graphic {
public:
    enum class Overflow { Spill, Ellipsis };

    std::string text;
    float fontSize = 36;  ///< canvas units
    FontWeight weight = FontWeight::Bold;
    Vec2 align{0.5f};  ///< where in the rectangle it sits: (0, 0) is bottom left
    bool wrap = false;
    float lineSpacing = 1;  ///< a factor on the font's own
    /// Above 0, it shrinks as far as this to fit the rectangle.
    float minFontSize = 0;  ///< canvas units
    Overflow overflow = Overflow::Spill;
    Color outlineColor = Colors::Clear;
    float outlineWidth = 0;  ///< canvas units

    /// Around the laid-out text, in the object's own space.
    Rect TextBounds();
    /// The quad, in the object's own space, and the picture of all it covers; null when empty.
    std::shared_ptr<Mesh> GetMesh();
    std::shared_ptr<Texture> GetTexture();

    /// Across the first line, in the object's own space: where a byte of `text` starts, and the
    /// character boundary nearest to `x`.
    float OffsetOf(size_t byte);
    size_t ByteAt(float x);

    void Paint(Painter& painter) override;

private:
    /// The text as white pixels, so that its colour can change for free.
    struct Picture {
        std::shared_ptr<Texture> texture;
        Rect area;         ///< in the layout's space
        float scale = 0;   ///< what it was asked for at; 0 when out of date
        float stroke = 0;  ///< the outline width that it was drawn with
    };

    /// Lays it out again if anything has changed.
    const TextLayout& Laid();
    /// Where the layout's top left corner lies in the object's own space.
    Vec2 Origin();
    Picture& Silhouette() { return outlineWidth > 0 ? _outline : _fill; }
    void Refresh(Picture& picture, float scale, float stroke);
    void PaintPicture(Painter& painter, Picture& picture, float stroke, Color ink);

    std::optional<TextLayout> _layout;
    Picture _fill;
    Picture _outline;
    std::shared_ptr<Mesh> _mesh;
    Rect _meshArea;
};

}  // namespace Velmora
