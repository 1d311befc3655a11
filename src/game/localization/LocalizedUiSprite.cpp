/*
 * Shows the selected language's version of UI pictures. The binder goes through the scenes and
 * adds the swapping component to images whose sprite is in the set; the component then follows
 * changes of language by itself.
 */
#include "game/localization/LocalizedUiSprite.h"

#include "engine/base/PerRun.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/localization/LocalizationSettings.h"

namespace Velmora::Game {

namespace {

struct Registration : Tracked {
    int id = 0;
};
PerRun<Registration> registration;

std::shared_ptr<LocalizedUiSpriteSet> FindSpriteSet() {
    return Resources::Find<LocalizedUiSpriteSet>(LocalizedUiSpriteSet::ResourcePath);
}

}  // namespace

void LocalizedUiSprite::OnEnable() {
    Listen(LocalizationSettings::SelectedLocaleChanged(),
           [this](const std::string& code) { Apply(code); });
    Refresh();
}

void LocalizedUiSprite::Refresh() {
    Apply(LocalizationSettings::SelectedCode());
}

void LocalizedUiSprite::Apply(std::string_view localeCode) {
    if (!_image) _image = Object().Get<Image>();
    if (!_spriteSet) _spriteSet = FindSpriteSet();
    if (!_image || !_spriteSet) return;
    // Searches by the sprite shown now, which can be of either language, so switching back works
    // too.
    if (const auto* entry = _spriteSet->TryFindEntry(_image->sprite)) {
        if (const auto& sprite = entry->ForLocale(localeCode)) _image->sprite = sprite;
    }
}

void LocalizedUiSpriteSceneBinder::Install() {
    World& world = World::Current();
    // Without this removal, a second Install would bind each newly loaded scene twice.
    world.sceneLoaded.Remove(registration->id);
    registration->id = world.sceneLoaded.Add(*registration, BindScene);
    // These scenes were loaded before the listener was added.
    for (Scene* scene : world.LoadedScenes()) BindScene(*scene);
}

void LocalizedUiSpriteSceneBinder::BindScene(Scene& scene) {
    const auto spriteSet = scene.IsLoaded() ? FindSpriteSet() : nullptr;
    if (!spriteSet) return;
    for (Image* image : scene.GetAll<Image>(Inactive::Include)) {
        if (spriteSet->TryFindEntry(image->sprite)) {
            // Inactive images are included, and this call sets their picture without waiting for
            // OnEnable.
            image->Object().GetOrAdd<LocalizedUiSprite>().Refresh();
        }
    }
}

}  // namespace Velmora::Game
