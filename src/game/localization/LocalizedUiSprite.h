#pragma once

#include "engine/scene/Scene.h"
#include "engine/ui/Graphic.h"
#include "game/localization/LocalizedUiSpriteSet.h"

namespace Velmora::Game {

/// Swaps the picture of the image on its object for that of the selected language.
class LocalizedUiSprite final : public Component {
public:
    void Refresh();
    void Apply(std::string_view localeCode);

private:
    void OnEnable() override;

    Ref<Image> _image;
    std::shared_ptr<LocalizedUiSpriteSet> _spriteSet;
};

/// Gives a `LocalizedUiSprite` to every image that shows a picture of the sprite set.
namespace LocalizedUiSpriteSceneBinder {

/// Binds the scenes that are loaded, and each one that loads later in this run.
void Install();
void BindScene(Scene& scene);

}  // namespace LocalizedUiSpriteSceneBinder
}  // namespace Velmora::Game
