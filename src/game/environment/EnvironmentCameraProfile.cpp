/*
 * Tracks the profile in force through one shared reference, which enabling overwrites, and finds a
 * scene's own profile on request.
 */
#include "game/environment/EnvironmentCameraProfile.h"

#include "engine/scene/World.h"

namespace Velmora {
namespace {

Ref<EnvironmentCameraProfile> active;

}  // namespace

EnvironmentCameraProfile* EnvironmentCameraProfile::Active() {
    return active;
}

EnvironmentCameraProfile* EnvironmentCameraProfile::FindIn(const Scene* scene) {
    if (!scene || !scene->IsLoaded()) return nullptr;
    const auto all = scene->GetAll<EnvironmentCameraProfile>();
    return all.empty() ? nullptr : all.front();
}

void EnvironmentCameraProfile::OnEnable() {
    active = this;
}

void EnvironmentCameraProfile::OnDisable() {
    // If A and then B were enabled, disabling A leaves B in force; disabling B leaves none, even
    // with A still enabled.
    if (active == this) active = nullptr;
}

void EnvironmentCameraProfile::OnDrawGizmos(Gizmos& gizmos) {
    if (active != this) return;
    if (const auto* camera = FindFirst<IRangeGizmos>()) camera->DrawRangeGizmos(gizmos);
}

}  // namespace Velmora
