/*
 * Supplies a replacement material when the image on its object is to be drawn in the style of
 * another picture. Configure names the template, and MarkDirty makes the image ask for its
 * material again after a change of template, note style or language. GetModifiedMaterial then
 * passes the current style choice to MaterialForStyle, which returns either the base material
 * untouched or one runtime material, refilled on each call.
 */
#include "game/harmonica/BreathStyleImage.h"

#include "engine/render/Graphics.h"
#include "engine/scene/Resources.h"
#include "game/localization/LocalizationSettings.h"
#include "game/localization/LocalizedUiSpriteSet.h"
#include "game/services/ChartNoteStyle.h"

namespace Velmora::Instruments::Harmonica {

using Game::LocalizationSettings;
using Game::LocalizedUiSpriteSet;

namespace {

constexpr std::string_view ShaderName = "BreathStyleSwap";
constexpr std::string_view UiProperties[] = {"_StencilComp",      "_Stencil",         "_StencilOp",
                                             "_StencilWriteMask", "_StencilReadMask", "_ColorMask",
                                             "_UseUIAlphaClip"};
const Vec4 ButtonLabelRect{0.15f, 0.02f, 0.95f, 0.20f};
const Vec4 HoleLabelRect{0.15f, 0.05f, 0.85f, 0.45f};

// Carries the base material's stencil, clipping, colour, keywords and queue over, so that masking
// and draw order stay as they were under the other shader. Properties the base lacks are skipped.
void CopyUiSettings(const Material& from, Material& to) {
    for (const std::string_view property : UiProperties) {
        if (const auto value = from.GetFloat(property)) to.SetFloat(property, *value);
    }
    if (const auto color = from.GetColor("_Color")) to.SetColor("_Color", *color);
    to.CopyKeywordsFrom(from);
    to.renderQueue = from.renderQueue;
}

}  // namespace

void BreathStyleImage::WarmUp(const Sprite& picture) {
    const auto shader = Resources::Find<Shader>(ShaderName);
    if (!shader) return;
    auto material = std::make_shared<Material>(shader);
    material->SetTexture("_StyleTemplate", picture.texture);
    Graphics::WarmUpFlat(picture.texture, std::move(material));
}

void BreathStyleImage::Configure(std::shared_ptr<Sprite> templateSprite, bool nativeHollow) {
    _template = std::move(templateSprite);
    _templateImage = nullptr;
    _nativeHollow = nativeHollow;
    _breathButton = false;
    MarkDirty();
}

void BreathStyleImage::Configure(Image& templateImage, bool nativeHollow) {
    // Must come first: the sprite overload clears both the template image and the button flag,
    // which are set after it.
    Configure(nullptr, nativeHollow);
    _templateImage = templateImage;
    _breathButton = true;
}

void BreathStyleImage::OnEnable() {
    Listen(Score::ChartNoteStyle::Changed(), [this] { MarkDirty(); });
    Listen(LocalizationSettings::SelectedLocaleChanged(), [this](const auto&) { MarkDirty(); });
    MarkDirty();
}

void BreathStyleImage::OnDisable() {
    // Dropping both forces a new material at the next use.
    _material = _baseMaterial = nullptr;
    MarkDirty();
}

void BreathStyleImage::MarkDirty() {
    if (Image* image = Object().Get<Image>()) image->SetMaterialDirty();
}

std::shared_ptr<Sprite> BreathStyleImage::TemplateSprite() const {
    // An image is asked for its sprite at each call, so a later change of its picture is followed.
    // A hole's template is the fixed sprite from Configure.
    const auto sprite = _templateImage ? _templateImage->sprite : _template;
    if (!_breathButton || !sprite) return sprite;
    // The other breath's image is hidden, so it may not have heard of a change of language.
    const auto set = Resources::Find<LocalizedUiSpriteSet>(LocalizedUiSpriteSet::ResourcePath);
    const auto* entry = set ? set->TryFindEntry(sprite) : nullptr;
    return entry ? entry->ForLocale(LocalizationSettings::SelectedCode()) : sprite;
}

std::shared_ptr<Material> BreathStyleImage::GetModifiedMaterial(std::shared_ptr<Material> base) {
    return MaterialForStyle(std::move(base), Score::ChartNoteStyle::HollowBlow());
}

std::shared_ptr<Material> BreathStyleImage::MaterialForStyle(std::shared_ptr<Material> base,
                                                             bool hollowBlow) {
    const Image* image = Object().Get<Image>();
    // An inactive component, the other note style or a missing picture leaves the base in force.
    if (!IsActiveAndEnabled() || !hollowBlow || !image || !image->sprite) return base;
    const auto pattern = TemplateSprite();
    const auto shader = Resources::Find<Shader>(ShaderName);
    if (!pattern || !shader) return base;

    // The null check matters even when the bases match: a null base equals the initial
    // `_baseMaterial`, yet there is no material to fill.
    if (!_material || base != _baseMaterial) {
        _baseMaterial = base;
        _material = std::make_shared<Material>(shader, "Breath style (runtime)");
    }
    // Copied on every call, not just for a new base, because the same base object may have had its
    // settings changed since.
    if (base) CopyUiSettings(*base, *_material);
    _material->SetTexture("_StyleTemplate", pattern->texture);
    // Either sprite may cover only part of its texture, so the shader is given the corners of
    // both.
    _material->SetVector("_SourceUV", Vec4(image->sprite->uv.min, image->sprite->uv.max));
    _material->SetVector("_TemplateUV", Vec4(pattern->uv.min, pattern->uv.max));
    _material->SetFloat("_SourceHollow", _nativeHollow ? 1 : 0);
    _material->SetVector("_LabelRect", _breathButton ? ButtonLabelRect : HoleLabelRect);
    return _material;
}

}  // namespace Velmora::Instruments::Harmonica
