#pragma once

#include "game/core/EventBus.h"
#include "game/environment/EnvironmentCameraProfile.h"

namespace Velmora {

/// An environment has just become the current one.
struct EnvironmentChangedEvent {
    using Is = Core::IEvent;
    Ref<Velmora::Scene> Scene;
    Ref<EnvironmentCameraProfile> Profile;  ///< empty when the scene has none
};

}  // namespace Velmora
