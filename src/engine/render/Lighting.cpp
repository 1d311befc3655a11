#include "engine/render/Lighting.h"

namespace Velmora {

VolumeProfile& Volume::Profile() {
    if (!_ownProfile) _ownProfile = sharedProfile ? *sharedProfile : VolumeProfile{};
    return *_ownProfile;
}

const VolumeProfile* Volume::ProfileInUse() const {
    return _ownProfile ? &*_ownProfile : sharedProfile.get();
}

}  // namespace Velmora
