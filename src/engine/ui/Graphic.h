#pragma once

#include "engine/render/Material.h"
#include "engine/ui/UiRect.h"

namespace Velmora {

/// Something in a rectangle that can be seen and hit. Adds a `UiRect` to its object. Its fields are
/// read as it is drawn. This base draws nothing.
class Graphic : public Component {
public:
    Color color;
    bool raycastTarget = true;
    std::shared_ptr<Material> material;  ///< "UI/Default" when empty

    UiRect& GetRect() const;

    /// `material`, or the default, after every enabled modifier on its object.
    std::shared_ptr<Material> MaterialForRendering();
    /// Has the modifiers asked again.
    void SetMaterialDirty();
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
    float fillAmount = 1;               ///< from the left
};

class RawImage final : public Graphic {
public:
    std::shared_ptr<Texture> texture;
    Rect uvRect{{0, 0}, {1, 1}};
};

}  // namespace Velmora
