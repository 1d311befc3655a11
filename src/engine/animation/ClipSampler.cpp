/*
 * Binds a clip's channels to bone indices once, then evaluates them at a given time and blends
 * whole poses. The sampler keeps pointers to the channels, so the clip must outlive it unchanged.
 * Poses passed in must follow the order of the bone list given to the constructor.
 */
#include "engine/animation/ClipSampler.h"

namespace Velmora {
namespace {

// Keys store x, y, z, w, while the quaternion's constructor takes w first.
Quat AsRotation(Vec4 value) {
    return {value.w, value.x, value.y, value.z};
}

}  // namespace

void BlendToward(SkeletonPose& pose, const SkeletonPose& other, float t) {
    for (size_t i = 0; i < pose.size(); ++i) {
        pose[i] = {Lerp(pose[i].position, other[i].position, t),
                   Slerp(pose[i].rotation, other[i].rotation, t),
                   Lerp(pose[i].scale, other[i].scale, t)};
    }
}

float FrameRateOf(const AnimationClip& clip) {
    float rate = 0;
    for (const auto& channel : clip.channels) {
        for (size_t i = 1; i < channel.times.size(); ++i) {
            const float step = channel.times[i] - channel.times[i - 1];
            // Keys at the same time are skipped, as they would divide by zero. Keys at 0, 0.5 and
            // 0.54 s give 25.
            if (step > 0) rate = std::max(rate, 1 / step);
        }
    }
    return std::round(rate);
}

ClipSampler::ClipSampler(const AnimationClip& clip, const std::vector<Ref<SceneObject>>& bones) {
    for (const auto& channel : clip.channels) {
        // When several bones share a name, the first one in the list is bound.
        const auto bone = std::ranges::find_if(bones, [&](const SceneObject* object) {
            return object && object->name == channel.node;
        });
        // Sampling relies on at least one key, since `times.size() - 1` would wrap around for
        // none.
        if (bone != bones.end() && !channel.times.empty()) {
            _bindings.push_back({&channel, size_t(bone - bones.begin())});
        }
    }
}

void ClipSampler::Sample(float seconds, SkeletonPose& pose) const {
    using Property = AnimationClip::Channel::Property;
    for (const auto& [channel, bone] : _bindings) {
        const std::vector<float>& times = channel->times;
        // With keys at 0, 1 and 2 s, a time of 1.25 has passed two, so it lies between keys 1 and
        // 2 with `t` at 0.25. Before the first or after the last key both indices agree, and the
        // zero span makes `t` 0.
        const size_t passed = std::ranges::upper_bound(times, seconds) - times.begin();
        const size_t before = passed > 0 ? passed - 1 : 0;
        const size_t after = std::min(passed, times.size() - 1);
        const float span = times[after] - times[before];
        const float t = span > 0 ? (seconds - times[before]) / span : 0;
        const Vec4 from = channel->values[before], to = channel->values[after];

        if (channel->property == Property::Rotation) {
            pose[bone].rotation = Slerp(AsRotation(from), AsRotation(to), t);
        } else {
            Vec3& value =
                channel->property == Property::Position ? pose[bone].position : pose[bone].scale;
            value = Lerp(from, to, t);
        }
    }
}

}  // namespace Velmora
