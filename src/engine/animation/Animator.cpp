/*
 * Writes local poses onto the bones each frame, taken from the controller's states or from a clip
 * graph that stands in for them. Waking records the bones and their rest pose and enters the first
 * state. A frame then follows at most one transition, advances the plays still in the list, blends
 * them oldest first and applies the result. Bones and poses share one index order, and plays point
 * into the controller's state list, so neither may be reordered after waking.
 */
#include "engine/animation/Animator.h"

#include "engine/base/Time.h"

namespace Velmora {

void Animator::SetFloat(std::string_view name, float value) {
    if (HasFloat(name)) controller.floats.find(name)->second = value;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (HasBool(name)) controller.bools.find(name)->second = value;
}

float Animator::FloatOr(std::string_view name, float fallback) const {
    return HasFloat(name) ? controller.floats.find(name)->second : fallback;
}

void Animator::Awake() {
    for (SceneObject* bone : Object().Hierarchy(Inactive::Include)) {
        // The animator's own object is left out, so clips never move it.
        if (bone == &Object()) continue;
        _bones.emplace_back(bone);
        _rest.push_back({bone->LocalPosition(), bone->LocalRotation(), bone->LocalScale()});
    }
    if (!controller.states.empty()) _plays.push_back({&controller.states.front()});
}

void Animator::Animate() {
    const float dt = Time::GameDelta() * speed;
    // While a graph is set the plays do not advance, so the controller later resumes where it
    // stopped.
    if (_graph) {
        _graph->time += dt * _graph->speed;
        return Apply(Sample(_graph->clip, float(_graph->time)));
    }
    if (_plays.empty()) return;

    // Comes before stepping, so a state entered now already gets this frame's `dt`.
    FollowTransitions();
    SkeletonPose pose = Step(_plays.front(), dt);
    for (size_t i = 1; i < _plays.size(); ++i) {
        const SkeletonPose next = Step(_plays[i], dt);
        BlendToward(pose, next, _plays[i].Weight());
    }
    // At full weight the newest play hides the older ones. With a fade of 0 this happens in the
    // frame of the transition.
    if (_plays.back().Weight() >= 1) _plays.erase(_plays.begin(), _plays.end() - 1);
    Apply(pose);
}

void Animator::FollowTransitions() {
    for (const auto& transition : controller.transitions) {
        const auto flag = controller.bools.find(transition.parameter);
        // Compared with the newest play, so a state can be left while it is still fading in.
        if (flag == controller.bools.end() || flag->second != transition.when ||
            transition.from != _plays.back().state->name) {
            continue;
        }
        const auto target =
            std::ranges::find(controller.states, transition.to, &AnimatorController::State::name);
        if (target == controller.states.end()) continue;
        _plays.push_back({.state = &*target, .fadeSeconds = transition.seconds});
        // The first match in list order wins.
        return;
    }
}

SkeletonPose Animator::Step(Play& play, float dt) {
    const auto& motions = play.state->motions;
    const float blend = FloatOr(play.state->blendParameter, 0);
    // With thresholds 0, 2 and 6, a blend of 3 stops at index 1 and takes a share of (3 - 2) / 4 =
    // 0.25. Past the last threshold both motions are the same one and the share is 0.
    size_t index = 0;
    while (index + 1 < motions.size() && motions[index + 1].threshold <= blend) ++index;
    const auto& low = motions[index];
    const auto& high = motions[std::min(index + 1, motions.size() - 1)];
    const float span = high.threshold - low.threshold;
    const float share = span > 0 ? Clamp01((blend - low.threshold) / span) : 0;

    // Both clips share one loop count, which keeps them in step. Lengths of 1 s and 0.6 s at a
    // share of 0.25 make a loop last 0.9 s.
    const float seconds = Lerp(low.clip->seconds, high.clip->seconds, share);
    if (seconds > 0) play.loops += dt * FloatOr(play.state->speedParameter, 1) / seconds;
    play.age += dt;

    // Subtracting the floor keeps the phase from 0 up to 1 even when playing backwards: -0.25
    // loops gives 0.75.
    const auto phase = float(play.loops - std::floor(play.loops));
    SkeletonPose pose = Sample(low.clip, phase * low.clip->seconds);
    if (share > 0) BlendToward(pose, Sample(high.clip, phase * high.clip->seconds), share);
    return pose;
}

SkeletonPose Animator::Sample(const std::shared_ptr<const AnimationClip>& clip, float seconds) {
    // Bones that the clip does not key keep their rest pose.
    SkeletonPose pose = _rest;
    // The sampler is built on a clip's first use. The map's key keeps alive the clip whose
    // channels it points to.
    _samplers.try_emplace(clip, *clip, _bones).first->second.Sample(seconds, pose);
    return pose;
}

void Animator::Apply(const SkeletonPose& pose) {
    for (size_t i = 0; i < _bones.size(); ++i) {
        if (SceneObject* bone = _bones[i]) {
            bone->SetLocalPosition(pose[i].position);
            bone->SetLocalRotation(pose[i].rotation);
            bone->SetLocalScale(pose[i].scale);
        }
    }
}

ClipGraph::ClipGraph(std::string graphName, std::string outputName, Animator& animator,
                     std::shared_ptr<const AnimationClip> played)
    : name(std::move(graphName)), output(std::move(outputName)), clip(std::move(played)) {
    animator._graph = this;
}

}  // namespace Velmora
