/*
 * Draws text by laying it out, rasterising it into a texture and painting that as one quad, with a
 * second quad beneath it for an outline. `Laid` redoes the layout when the text or its style
 * differs and marks both pictures out of date; `Refresh` redraws a picture when it is next needed.
 * `GetMesh` and `GetTexture` hand out the same pictures without a `Painter`.
 */
#include "engine/ui/Text.h"

#include "engine/ui/Painter.h"

namespace Velmora {

namespace {

constexpr Rect WholeTexture{{0, 0}, {1, 1}};

/// Pixels to a unit for text that is shown `zoom` times its natural size. It moves in coarse steps,
/// so that a label which swells or pops is not drawn afresh on every frame.
float RasterScale(float canvasScale, float zoom) {
    if (!(zoom > 1.2f)) return canvasScale;
    // Rounds up to a power of the square root of 2, so the picture is not magnified: a zoom of 1.3
    // is drawn at about 1.41, and 1.5 at 2.
    return canvasScale * std::exp2(std::ceil(2 * std::log2(zoom)) / 2);
}

}  // namespace

Rect Text::TextBounds() {
    const Vec2 origin = Origin(), size = Laid().Size();
    return {{origin.x, origin.y - size.y}, {origin.x + size.x, origin.y}};
}

std::shared_ptr<Mesh> Text::GetMesh() {
    // Has to come first, as it brings the picture's area up to date.
    if (!GetTexture()) return nullptr;
    const Rect area{Silhouette().area.min + Origin(), Silhouette().area.max + Origin()};
    if (!_mesh || area != _meshArea) {
        const auto [min, max] = _meshArea = area;
        _mesh = std::make_shared<Mesh>(
            MeshData{.positions = {{min, 0}, {min.x, max.y, 0}, {max, 0}, {max.x, min.y, 0}},
                     .uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}},
                     .indices = {0, 1, 2, 2, 3, 0}},
            "Text");
    }
    return _mesh;
}

std::shared_ptr<Texture> Text::GetTexture() {
    Laid();
    const Canvas* root = Canvas::RootOf(Object());
    Picture& picture = Silhouette();
    // A picture that `Paint` has drawn at some other scale is taken as it is. Otherwise the two
    // would redraw it in turn.
    if (picture.scale == 0) Refresh(picture, root ? root->Scale() : 1, outlineWidth);
    return picture.area.Width() > 0 ? picture.texture : nullptr;
}

float Text::OffsetOf(size_t byte) {
    return Origin().x + Laid().OffsetOf(byte);
}

size_t Text::ByteAt(float x) {
    return Laid().ByteAt(x - Origin().x);
}

void Text::Paint(Painter& painter) {
    // Rows that are scrolled out of sight are not even shaped.
    const bool confined = overflow == Overflow::Ellipsis;
    // Only confined text can be judged by its rectangle; spilling text may show outside it.
    if (text.empty() || (confined && painter.IsCutAway(GetRect().LocalRect()))) return;
    if (outlineWidth > 0) {
        // Painted first to lie under the fill, and faded by the text's own alpha so that both
        // vanish together.
        PaintPicture(painter, _outline, outlineWidth,
                     outlineColor.WithAlpha(outlineColor.a * color.a));
    }
    PaintPicture(painter, _fill, 0, color);
}

const TextLayout& Text::Laid() {
    const bool ellipsis = overflow == Overflow::Ellipsis;
    // Text that nothing bounds is given no room, so resizing its rectangle does not lay it out
    // again.
    const bool bounded = wrap || ellipsis || minFontSize > 0;
    const TextLayout::Style style{.fontSize = fontSize,
                                  .minFontSize = minFontSize,
                                  .weight = weight,
                                  .lineSpacing = lineSpacing,
                                  .alignX = align.x,
                                  .wrap = wrap,
                                  .ellipsis = ellipsis,
                                  .room = bounded ? GetRect().Size() : Vec2(0)};
    if (!_layout || !_layout->Matches(text, style)) {
        _layout.emplace(text, style);
        _fill.scale = _outline.scale = 0;
    }
    return *_layout;
}

Vec2 Text::Origin() {
    const Rect area = GetRect().LocalRect();
    const Vec2 size = Laid().Size();
    // The last term goes from the bottom left corner to the top left. Text of 60 by 20 centred in
    // 100 by 40 starts 20 from the left and 30 above the bottom.
    return area.min + (area.Size() - size) * align + Vec2(0, size.y);
}

void Text::Refresh(Picture& picture, float scale, float stroke) {
    // Called before the comparison, because it may reset `picture.scale`.
    const TextLayout& layout = Laid();
    if (picture.scale == scale && picture.stroke == stroke) return;
    TextLayout::Raster raster = layout.Draw(scale, stroke);
    picture.area = raster.area;
    picture.scale = scale;
    picture.stroke = stroke;
    if (raster.pixels.pixels.empty()) return;
    // The texture object is reused, so whoever holds it from `GetTexture` sees the new text.
    if (picture.texture) return picture.texture->SetPixels(std::move(raster.pixels));
    picture.texture =
        std::make_shared<Texture>(std::move(raster.pixels), TextureOptions{.name = "Text"});
}

void Text::PaintPicture(Painter& painter, Picture& picture, float stroke, Color ink) {
    if (!painter.Shows(ink)) return;
    const Affine& toScreen = painter.Placed().toScreen;
    const float canvasScale = painter.Placed().root->Scale();
    Refresh(picture, RasterScale(canvasScale, glm::length(toScreen.y) / canvasScale), stroke);

    Vec2 origin = Origin();
    if (toScreen.x == Vec2(picture.scale, 0) && toScreen.y == Vec2(0, picture.scale)) {
        // Texel for pixel.
        const Vec2 baseline = toScreen(origin + Vec2(0, Laid().Baseline()));
        // Moves the baseline onto whole pixels, converted back to units: at scale 2, a baseline at
        // (10.3, 20.6) shifts the text by (-0.15, 0.2). Text that is turned or zoomed is left
        // where it is.
        origin += (glm::round(baseline) - baseline) / picture.scale;
    }
    painter.Quad({picture.area.min + origin, picture.area.max + origin}, WholeTexture,
                 picture.texture, ink);
}

}  // namespace Velmora
