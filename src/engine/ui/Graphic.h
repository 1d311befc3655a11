#pragma once

#include "engine/render/Material.h"
#include "engine/ui/UiRect.h"

namespace Velmora {

class Painter;

/// Something in a rectangle that can be seen and hit. Adds a `UiRect` to its object. Its fields are
/// read as it is drawn. This base draws nothing.
class Graphic : public Component {
public:
    Color color;
    bool raycastTarget = true;
    std::shared_ptr<Material> material;  ///< "UI/Default" when empty
    Color tint;                          ///< multiplies `color`; a control shows its state with it

    UiRect& GetRect() const { return *_rect; }

    /// `material`, or the default, after every enabled modifier on its object.
    std::shared_ptr<Material> MaterialForRendering();
    /// Has the modifiers asked again.
    void SetMaterialDirty() { _materialDirty = true; }

    virtual void Paint(Painter&) {}

protected:
    void OnAttached() override;

private:
    Ref<UiRect> _rect;
    std::shared_ptr<Material> _baseMaterial;
    std::shared_ptr<Material> _modifiedMaterial;  ///< empty when nothing modifies it
    bool _materialDirty = true;

    friend class Painter;
    /// As `MaterialForRendering`, but empty for the default, which batches.
    const std::shared_ptr<Material>& OwnMaterial();
};

/// A component that swaps the material of the graphic on its object.
class IMaterialModifier {
public:
    virtual std::shared_ptr<Material> GetModifiedMaterial(std::shared_ptr<Material> base) = 0;

protected:
    ~IMaterialModifier() = default;
};

/// A sprite, or a plain rectangle without one.
class Image final : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    bool preserveAspect = false;
    float pixelsPerUnitMultiplier = 1;  ///< higher makes a sliced border smaller
    bool fillCenter = true;             ///< false spares drawing the middle of a sliced frame
    float fillAmount = 1;               ///< from the left

    void Paint(Painter& painter) override;

private:
    void PaintSliced(Painter& painter, Rect area) const;
};

class RawImage final : public Graphic {
public:
    std::shared_ptr<Texture> texture;
    Rect uvRect{{0, 0}, {1, 1}};

    void Paint(Painter& painter) override;
};

}  // namespace Velmora
