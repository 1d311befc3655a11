#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Bitmap.h"
#include "engine/base/Geometry.h"

struct _PangoLayout;

namespace Velmora {

enum class FontWeight { Light, Regular, Medium, Bold };

/// Shaped lines of text, measured in canvas units whatever scale they are drawn at. The origin is
/// the top left corner, and y grows upward.
class TextLayout {
public:
    struct Style {
        float fontSize = 36;
        float minFontSize = 0;
        FontWeight weight = FontWeight::Bold;
        float lineSpacing = 1;
        float alignX = 0;
        bool wrap = false;
        bool ellipsis = false;
        Vec2 room{0};  ///< what it wraps, shrinks and is cut short to

        bool operator==(const Style&) const = default;
    };
    struct Raster {
        Bitmap pixels;  ///< white, with the coverage in alpha
        Rect area;
    };

    TextLayout(std::string text, const Style& style);

    bool Matches(const std::string& text, const Style& style) const {
        return _style == style && _text == text;
    }
    Vec2 Size() const { return _size; }
    /// The height of the first baseline, which is below zero.
    float Baseline() const;

    size_t LineCount() const { return _lines.size(); }
    /// What line `i` holds, the space it broke at included.
    std::string_view LineText(size_t i) const;

    float OffsetOf(size_t byte) const;
    size_t ByteAt(float x) const;

    /// At `scale` pixels to a unit, or less if that would be huge, with the first baseline on a
    /// pixel's edge. `stroke` fattens every glyph by that many units. Empty when nothing has ink.
    Raster Draw(float scale, float stroke) const;

private:
    struct Unref {
        void operator()(_PangoLayout* layout) const;
    };
    struct Line {
        Vec2 start;  ///< the left end of its baseline
        Rect ink;
    };

    /// Wrapped to `width` units when it wraps at all.
    void Shape(float fontSize, bool ellipsis, float width);
    /// The last line of a paragraph holds a single short word that the line above left it.
    bool HasAWidow() const;
    /// As narrow as it can be on as many lines, which evens them out.
    void Balance();
    float LineStep() const;

    std::string _text;
    Style _style;
    std::unique_ptr<_PangoLayout, Unref> _layout;
    std::vector<Line> _lines;
    float _fontSize = 0;
    Vec2 _size{0};
};

}  // namespace Velmora
