#pragma once

#include "engine/render/Model.h"

namespace Velmora {

/// An object's pose relative to its parent.
struct LocalPose {
    Vec3 position{0};
    Quat rotation = NoRotation;
    Vec3 scale{1};
};

/// One pose for each bone of a skeleton.
using SkeletonPose = std::vector<LocalPose>;

/// Moves `pose` the share `t` of the way to `other`.
void BlendToward(SkeletonPose& pose, const SkeletonPose& other, float t);

/// Frames a second, going by the closest pair of keys; 0 for a clip that has none.
float FrameRateOf(const AnimationClip& clip);

/// A clip whose channels have been matched to a skeleton's bones by name.
class ClipSampler {
public:
    ClipSampler(const AnimationClip& clip, const std::vector<Ref<SceneObject>>& bones);

    /// Overwrites what the clip keys. A time outside the keys holds the nearest one.
    void Sample(float seconds, SkeletonPose& pose) const;

private:
    struct Binding {
        const AnimationClip::Channel* channel;
        size_t bone;
    };
    std::vector<Binding> _bindings;
};

}  // namespace Velmora
