#pragma once

#include <optional>

#include "engine/drawing/VolumeProfile.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"

namespace Velmora {

/// The sun, shining along its object's +z, and the sky's fill. The newest enabled one counts.
class Light final : public Component {
public:
    Color color;
    float intensity = 1;  ///< a factor on `color`

    Color skyFill;     ///< falls on what faces up
    Color groundFill;  ///< falls on what faces down

    float shadowStrength = 1;                     ///< 0 to 1, of the sun that a shadow takes away
    Bounds shadowBounds{{-5, 0, -5}, {5, 4, 5}};  ///< the part of the world that takes shadows

    std::shared_ptr<Texture> cookie;  ///< multiplies the sun, tiled across the world
    float cookieSize = 10;            ///< metres to a tile
    Vec2 cookieOffset{0};             ///< in tiles

    Color fogColor;
    float fogStart = 0;  ///< metres; there is no fog unless `fogEnd` is greater
    float fogEnd = 0;    ///< metres, where the fog is whole

    /// The one that counts, if any.
    static const Light* Current();
};

/// Effects for post-processing cameras. The newest enabled global one counts.
class Volume final : public Component {
public:
    bool isGlobal = true;  ///< only a global volume counts for the cameras
    std::shared_ptr<VolumeProfile> sharedProfile;

    /// Its own copy of the shared profile, made on first use and drawn with from then on.
    VolumeProfile& Profile();
    /// The profile that is drawn with; null when it has none.
    const VolumeProfile* ProfileInUse() const;
    /// Of the volume that counts; no effects when there is none.
    static VolumeProfile CurrentProfile();

private:
    std::optional<VolumeProfile> _ownProfile;
};

}  // namespace Velmora
