/*
 * Settles which material a graphic is drawn with and turns images into textured quads. `Painter`
 * calls `Paint` and asks `OwnMaterial` for each quad that it keeps. That result is cached until
 * `material` points elsewhere or someone marks it dirty, so a modifier whose answer changes has to
 * call `SetMaterialDirty`.
 */
#include "engine/ui/Graphic.h"

#include "engine/base/PerRun.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Painter.h"

namespace Velmora {

namespace {

PerRun<std::shared_ptr<Material>> defaultMaterial;

const std::shared_ptr<Material>& DefaultMaterial() {
    if (!*defaultMaterial) {
        *defaultMaterial = std::make_shared<Material>(Resources::Get<Shader>("UI/Default"));
    }
    return *defaultMaterial;
}

/// The largest rectangle of that shape inside `area`, leaning toward the pivot.
Rect FitInside(const Rect& area, Vec2 shape, Vec2 pivot) {
    // The tighter axis decides. A square shape of 50 in an area of 200 by 100 has ratios 4 and 2,
    // so it becomes 100 by 100, and a pivot of 0.5 puts half of the spare 100 on its left.
    const Vec2 ratio = area.Size() / shape;
    const Vec2 size = shape * std::min(ratio.x, ratio.y);
    const Vec2 min = area.min + (area.Size() - size) * pivot;
    return {min, min + size};
}

}  // namespace

void Graphic::OnAttached() {
    _rect = Object().GetOrAdd<UiRect>();
}

std::shared_ptr<Material> Graphic::MaterialForRendering() {
    const std::shared_ptr<Material>& own = OwnMaterial();
    return own ? own : DefaultMaterial();
}

const std::shared_ptr<Material>& Graphic::OwnMaterial() {
    // The flag is cleared before the modifiers run, so one that marks the graphic dirty meanwhile
    // is asked again next time.
    if (std::exchange(_materialDirty, false) || _baseMaterial != material) {
        _modifiedMaterial = _baseMaterial = material;
        for (IMaterialModifier* modifier : Object().GetAll<IMaterialModifier>()) {
            if (!dynamic_cast<Component&>(*modifier).Enabled()) continue;
            // Modifiers chain: each gets what the one before it returned, and the default stands
            // in where there is no material yet.
            _modifiedMaterial = modifier->GetModifiedMaterial(
                _modifiedMaterial ? _modifiedMaterial : DefaultMaterial());
        }
    }
    return _modifiedMaterial;
}

void Image::Paint(Painter& painter) {
    Rect area = GetRect().LocalRect();
    if (sprite && type == Type::Sliced) return PaintSliced(painter, area);

    Rect uv = sprite ? sprite->uv : Rect{{0, 0}, {1, 1}};
    if (sprite && preserveAspect) area = FitInside(area, sprite->PixelSize(), GetRect().Pivot());
    if (type == Type::Filled) {
        // Quad and texture are cut alike, so the picture is cropped, not squeezed: at 0.25 the
        // left quarter shows.
        area.max.x = Lerp(area.min.x, area.max.x, fillAmount);
        uv.max.x = Lerp(uv.min.x, uv.max.x, fillAmount);
    }
    painter.Quad(area, uv, sprite ? sprite->texture : nullptr, color);
}

void Image::PaintSliced(Painter& painter, Rect area) const {
    if (!(area.Width() > 0 && area.Height() > 0)) return;
    const Vec2 low(sprite->border.x, sprite->border.y), high(sprite->border.z, sprite->border.w);
    const float reference = painter.Placed().canvas->referencePixelsPerUnit;
    // Borders that do not fit shrink along both axes, so that round corners stay round.
    const Vec2 room = area.Size() / glm::max(low + high, Vec2(1e-3f));
    // With a reference of 100 and a sprite of 200 pixels per unit, a pixel takes 0.5 units and a
    // 20 pixel border takes 10. In an area 15 wide, two such borders get 15 / 40 = 0.375 instead,
    // or 7.5 each.
    const float unitsPerPixel =
        std::min({(reference > 0 ? reference : 100) /
                      std::max(sprite->pixelsPerUnit * pixelsPerUnitMultiplier, 1e-3f),
                  room.x, room.y});

    const Rect& uv = sprite->uv;
    const Vec2 uvPerPixel = uv.Size() / sprite->PixelSize();
    const Vec2 at[] = {area.min, area.min + low * unitsPerPixel, area.max - high * unitsPerPixel,
                       area.max};
    const Vec2 from[] = {uv.min, uv.min + low * uvPerPixel, uv.max - high * uvPerPixel, uv.max};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && !fillCenter) continue;
            painter.Quad({{at[x].x, at[y].y}, {at[x + 1].x, at[y + 1].y}},
                         {{from[x].x, from[y].y}, {from[x + 1].x, from[y + 1].y}}, sprite->texture,
                         color);
        }
    }
}

void RawImage::Paint(Painter& painter) {
    painter.Quad(GetRect().LocalRect(), uvRect, texture, color);
}

}  // namespace Velmora
