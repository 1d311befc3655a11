#pragma once

#include "engine/render/Mesh.h"
#include "engine/ui/Graphic.h"

namespace Velmora {

enum class FontWeight { Light, Regular, Medium, Bold };

/// Plain text in any script, never markup. Broken UTF-8 and control characters are harmless.
class Text final : public Graphic {
public:
    enum class Overflow { Spill, Ellipsis };

    std::string text;
    float fontSize = 36;  ///< canvas units
    FontWeight weight = FontWeight::Bold;
    Vec2 align{0.5f};  ///< where in the rectangle it sits: (0, 0) is bottom left
    bool wrap = false;
    float lineSpacing = 1;
    /// Above 0, it shrinks as far as this to fit the rectangle.
    float minFontSize = 0;
    Overflow overflow = Overflow::Spill;
    Color outlineColor = Colors::Clear;
    float outlineWidth = 0;

    /// Around the laid-out text, in the object's own space.
    Rect TextBounds();
    /// The quad, in the object's own space, and the picture that it is drawn with; null when empty.
    std::shared_ptr<Mesh> GetMesh();
    std::shared_ptr<Texture> GetTexture();
};

}  // namespace Velmora
