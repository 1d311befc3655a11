/*
 * Holds the steps from which the environments' scenes are put together, and the stage's switcher
 * between them. Each helper adds a root object to the scene it is given, apart from `Node`, which
 * looks up a part of a model. Those that return a reference leave the caller to adjust the
 * defaults, as the classroom does with its sun and its camera's pitch.
 */
#include "app/Environments.h"

#include "app/StageCamera.h"
#include "engine/base/Log.h"
#include "engine/render/Model.h"
#include "engine/scene/Resources.h"
#include "game/environment/EnvironmentCameraProfile.h"
#include "game/environment/EnvironmentSwitcher.h"
#include "game/scenery/CloudScroller.h"

namespace Velmora::App {

void BuildEnvironmentSwitcher(Scene& scene, SceneObject& keepVisible) {
    scene.AddRoot("Environment Switcher").Add<EnvironmentSwitcher>().keepVisible = {keepVisible};
}

SceneObject& AddPlace(Scene& scene, std::string_view model, ShadowNodes shadows) {
    SceneObject& place = Resources::Get<Model>(model)->Instantiate(scene.AddRoot("Place"));
    for (MeshRenderer* renderer : place.GetAllInChildren<MeshRenderer>()) {
        const std::string& name = renderer->Object().name;
        // Names must match exactly, and a renderer in neither list has both switched off. In the
        // classroom "Shell" only casts, "Floor" only receives and "Furniture" does both; a
        // misspelt name raises no error.
        renderer->castShadows = std::ranges::count(shadows.cast, name) > 0;
        renderer->receiveShadows = std::ranges::count(shadows.receive, name) > 0;
    }
    // Every place's model needs a "Clouds" node, or `Node` throws here.
    Node(place, "Clouds").Add<Game::CloudScroller>().velocity = {-0.002f, 0};
    return place;
}

SceneObject& Node(SceneObject& model, std::string_view name) {
    if (SceneObject* node = model.Find(name)) return *node;
    throw FatalError(fmt::format("The model \"{}\" has no node \"{}\".", model.name, name));
}

Light& AddSun(Scene& scene, Vec3 direction) {
    SceneObject& sun = scene.AddRoot("Sun");
    sun.SetRotation(LookRotation(direction));
    return sun.Add<Light>();
}

void AddVolume(Scene& scene, const VolumeProfile& look) {
    // The profile is copied, so the caller may pass a temporary.
    scene.AddRoot("Volume").Add<Volume>().sharedProfile = std::make_shared<VolumeProfile>(look);
}

EnvironmentCameraProfile& AddCameraProfile(Scene& scene) {
    auto& profile = scene.AddRoot("Camera Profile").Add<EnvironmentCameraProfile>();
    // Both overrides are on, so every value left alone here applies too, not just those that the
    // caller changes.
    profile.overrideMovement = profile.overrideFocus = true;
    profile.pivotDistance = OverviewDistance;
    return profile;
}

}  // namespace Velmora::App
