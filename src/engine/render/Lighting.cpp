/*
 * Picks the light and the volume profile that count by scanning the scene, and lets a volume swap
 * its shared profile for a copy of its own.
 */
#include "engine/render/Lighting.h"

#include "engine/scene/World.h"

namespace Velmora {

const Light* Light::Current() {
    const Light* newest = nullptr;
    for (const Light* light : FindAll<Light>()) {
        // The scan runs to the end, so the last enabled light that FindAll lists wins.
        if (light->Enabled()) newest = light;
    }
    return newest;
}

VolumeProfile Volume::CurrentProfile() {
    const VolumeProfile* newest = nullptr;
    for (const Volume* volume : FindAll<Volume>()) {
        if (volume->Enabled() && volume->isGlobal && volume->ProfileInUse())
            newest = volume->ProfileInUse();
    }
    return newest ? *newest : VolumeProfile{};
}

VolumeProfile& Volume::Profile() {
    // Copied once: later changes to `sharedProfile` no longer reach this volume.
    if (!_ownProfile) _ownProfile = sharedProfile ? *sharedProfile : VolumeProfile{};
    return *_ownProfile;
}

const VolumeProfile* Volume::ProfileInUse() const {
    return _ownProfile ? &*_ownProfile : sharedProfile.get();
}

}  // namespace Velmora
