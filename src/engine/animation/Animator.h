#pragma once

#include <map>

#include "engine/animation/ClipSampler.h"

namespace Velmora {

/// A state machine of looping clips. It starts in its first state.
struct AnimatorController {
    struct Motion {
        std::shared_ptr<const AnimationClip> clip;
        float threshold = 0;  ///< the value of the blend parameter at which it plays alone
    };
    struct State {
        std::string name;
        /// At least one. Several, by rising threshold, are a blend tree and play in step.
        std::vector<Motion> motions;
        std::string blendParameter;
        std::string speedParameter;  ///< multiplies the state's speed, when there is one
    };
    /// Taken as soon as the bool `parameter` has the value `when`.
    struct Transition {
        std::string from, to;
        std::string parameter;
        bool when = true;
        float seconds = 0;  ///< of the cross-fade
    };

    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, bool, std::less<>> bools;
    std::vector<State> states;
    std::vector<Transition> transitions;
};

class ClipGraph;

/// Poses everything that lies below its object when it wakes. Every frame starts from the pose
/// found then, so what later phases add to a bone never piles up.
class Animator final : public Component {
public:
    AnimatorController controller;  ///< its states stay as they are once this is awake
    float speed = 1;                ///< a factor on the clips' own pace

    bool HasFloat(std::string_view name) const { return controller.floats.contains(name); }
    bool HasBool(std::string_view name) const { return controller.bools.contains(name); }
    /// A parameter that the controller does not have is ignored.
    void SetFloat(std::string_view name, float value);
    void SetBool(std::string_view name, bool value);

    /// Loops played of the state last entered.
    double NormalizedTime() const { return _plays.empty() ? 0 : _plays.back().loops; }

private:
    friend class ClipGraph;

    struct Play {
        const AnimatorController::State* state;
        double loops = 0;  ///< times through the clip, the fraction being where it is now
        float fadeSeconds = 0;
        float age = 0;  ///< seconds since it began

        float Weight() const { return age >= fadeSeconds ? 1 : SmoothStep(age / fadeSeconds); }
    };

    void Awake() override;
    void Animate() override;

    void FollowTransitions();
    /// Advances it by `dt` and returns its pose.
    SkeletonPose Step(Play& play, float dt);
    SkeletonPose Sample(const std::shared_ptr<const AnimationClip>& clip, float seconds);
    void Apply(const SkeletonPose& pose);
    float FloatOr(std::string_view name, float fallback) const;

    std::vector<Ref<SceneObject>> _bones;
    SkeletonPose _rest;
    std::map<std::shared_ptr<const AnimationClip>, ClipSampler> _samplers;
    std::vector<Play> _plays;  ///< each fades in over those before it
    Ref<ClipGraph> _graph;
};

/// Feeds one clip to an animator, in place of its controller, for as long as it lives.
class ClipGraph final : public Tracked {
public:
    ClipGraph(std::string graphName, std::string outputName, Animator& animator,
              std::shared_ptr<const AnimationClip> played);

    const std::string name;
    const std::string output;
    const std::shared_ptr<const AnimationClip> clip;
    double time = 0;  ///< seconds, at the graph's speed
    float speed = 1;  ///< at 0, its owner scrubs `time`
};

}  // namespace Velmora
