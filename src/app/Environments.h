#pragma once

#include <initializer_list>
#include <string_view>

#include "engine/render/Lighting.h"
#include "engine/scene/Scene.h"

namespace Velmora {
class EnvironmentCameraProfile;
}

namespace Velmora::App {

/// The part of the stage scene that loads the environments.
void BuildEnvironmentSwitcher(Scene& scene, SceneObject& keepVisible);

void BuildClassroom(Scene& scene);
void BuildRooftop(Scene& scene);
void BuildGrassland(Scene& scene);

// What their builders share

/// The nodes of a model that take part in shadows. Both cost time, so the rest do neither.
struct ShadowNodes {
    std::initializer_list<std::string_view> cast;
    std::initializer_list<std::string_view> receive;
};

/// Places a model and sets its "Clouds" drifting.
SceneObject& AddPlace(Scene& scene, std::string_view model, ShadowNodes shadows);
/// Throws a `FatalError` when the model has no such node.
SceneObject& Node(SceneObject& model, std::string_view name);
/// `direction` is the way its light travels.
Light& AddSun(Scene& scene, Vec3 direction);
void AddVolume(Scene& scene, const VolumeProfile& look);
/// Overrides both groups, starting from the stage camera's own values.
EnvironmentCameraProfile& AddCameraProfile(Scene& scene);

}  // namespace Velmora::App
