#pragma once

#include "engine/ui/Graphic.h"

namespace Velmora::Instruments::Harmonica {

/// When the player wants hollow blow notes, draws the image on its object in the style of a
/// template: the picture that stands in its place for the other breath.
class BreathStyleImage final : public Component, public IMaterialModifier {
public:
    /// Compiles the shader ahead for pictures like this one, so that no take waits for it.
    static void WarmUp(const Sprite& picture);

    /// For a hole. `nativeHollow` says that the image's own picture is the hollow one.
    void Configure(std::shared_ptr<Sprite> templateSprite, bool nativeHollow);
    /// For the breath button.
    void Configure(Image& templateImage, bool nativeHollow);

    std::shared_ptr<Material> GetModifiedMaterial(std::shared_ptr<Material> base) override;
    std::shared_ptr<Material> MaterialForStyle(std::shared_ptr<Material> base, bool hollowBlow);

private:
    void OnEnable() override;
    void OnDisable() override;

    void MarkDirty();
    std::shared_ptr<Sprite> TemplateSprite() const;

    std::shared_ptr<Sprite> _template;
    Ref<Image> _templateImage;
    bool _nativeHollow = false;
    bool _breathButton = false;
    std::shared_ptr<Material> _material;
    std::shared_ptr<Material> _baseMaterial;  ///< what `_material` was made from
};

}  // namespace Velmora::Instruments::Harmonica
