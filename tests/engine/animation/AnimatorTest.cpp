/*
 * Plays small clips on a figure with one bone and mostly reads back a single number, the bone's x.
 * The clips move x evenly or hold it still, so each expected value follows from clip time and
 * blend weights. Tests add an Animator with a controller, advance the world with Wait or Step, and
 * then look at the bone.
 */
#include "engine/animation/Animator.h"

#include "support/BareWorld.h"

namespace Velmora::Testing {
namespace {

using Property = AnimationClip::Channel::Property;

/// Moves "Bone" along x at an even pace.
std::shared_ptr<const AnimationClip> Slide(float from, float to, float seconds) {
    // The figure has no object called "Nobody", so each use of this clip also shows that a channel
    // without a target does no harm.
    return std::make_shared<AnimationClip>(AnimationClip{
        .seconds = seconds,
        .channels = {
            {"Nobody", Property::Scale, {0}, {Vec4(9)}},
            {"Bone", Property::Position, {0, seconds}, {{from, 0, 0, 0}, {to, 0, 0, 0}}}}});
}

class AnimatorTest : public BareWorld {
protected:
    Animator& Add(const AnimatorController& controller) {
        return figure.Add<Animator>([&](Animator& animator) { animator.controller = controller; });
    }
    float X() const { return bone.LocalPosition().x; }

    // The figure has to be declared before the bone, which is created as its child.
    SceneObject& figure = NewObject("Figure");
    SceneObject& bone = figure.AddChild("Bone");
};

TEST_F(AnimatorTest, LoopsAtTheProductOfBothSpeeds) {
    Animator& animator =
        Add({.floats = {{"Pace", 3}},
             .states = {{.motions = {{Slide(0, 8, 2)}}, .speedParameter = "Pace"}}});
    animator.speed = 0.5f;
    // 2 s * 0.5 * 3 gives 3 s of a 2 s clip, or 1.5 rounds. The normalized time keeps the whole
    // round, while x is that of half a round: 4.
    Wait(2);
    EXPECT_NEAR(animator.NormalizedTime(), 1.5, 1e-4);
    EXPECT_NEAR(X(), 4, 1e-3);

    // A pace of 0 holds x at 4. Setting a float the controller lacks neither fails nor creates it.
    animator.SetFloat("Pace", 0);
    animator.SetFloat("Unknown", 1);
    Wait(1);
    EXPECT_NEAR(X(), 4, 1e-3);
    EXPECT_FALSE(animator.HasFloat("Unknown"));
}

TEST_F(AnimatorTest, ABlendTreeMixesItsNeighboursAtOnePhase) {
    Animator& animator = Add(
        {.floats = {{"Mix", 0}},
         .states = {{.motions = {{Slide(0, 2, 1), 0}, {Slide(10, 12, 4), 1}, {Slide(20, 22, 2), 3}},
                     .blendParameter = "Mix"}}});
    // At Mix 0 the first clip alone sets the pace, so half a second brings the phase to 0.5. Speed
    // 0 then freezes it, and the clips stand at 1, 11 and 21.
    Wait(0.5);
    animator.speed = 0;
    // 0.25 gives 1 + 0.25 * 10 = 3.5, and 2 lies halfway between the thresholds 1 and 3, giving
    // 16. Values outside the thresholds take the end clips.
    for (const auto& [mix, x] : {std::pair{-1.f, 1.f}, {0.25f, 3.5f}, {1, 11}, {2, 16}, {7, 21}}) {
        animator.SetFloat("Mix", mix);
        Step();
        EXPECT_NEAR(X(), x, 1e-3) << mix;
    }
}

TEST_F(AnimatorTest, ACrossFadeCanBeReversedWithoutAJump) {
    Animator& animator =
        Add({.bools = {{"On", false}},
             .states = {{"A", {{Slide(0, 0, 1)}}}, {"B", {{Slide(1, 1, 1)}}}},
             .transitions = {{"A", "B", "On", true, 1}, {"B", "A", "On", false, 1}}});
    animator.SetBool("On", true);
    Wait(0.5);
    EXPECT_NEAR(X(), 0.5f, 1e-3);

    // The fade is half done here. One that started again from B alone would leap from 0.5 to 1,
    // far beyond the 0.04 allowed per frame.
    animator.SetBool("On", false);
    for (int frame = 0; frame < 61; ++frame) {
        const float before = X();
        Step();
        EXPECT_NEAR(X(), before, 0.04f);
    }
    EXPECT_EQ(X(), 0);
}

TEST_F(AnimatorTest, WhatTheClipDoesNotKeyReturnsToRest) {
    // The rest pose is the one the bone has when the Animator is added: 30 degrees. The 80 set
    // afterwards has to be undone, as the clip has no rotation channel.
    bone.SetLocalRotation(AngleAxis(30, Axis::Up));
    Add({.states = {{.motions = {{Slide(0, 1, 1)}}}}});
    bone.SetLocalRotation(AngleAxis(80, Axis::Up));
    Step();
    EXPECT_NEAR(ToEuler(bone.LocalRotation()).y, 30, 1e-3);
}

TEST_F(AnimatorTest, AGraphScrubsItsClipForAsLongAsItLives) {
    Animator& animator = Add({.states = {{.motions = {{Slide(-1, -1, 1)}}}}});
    {
        ClipGraph graph("Graph", "out", animator, Slide(0, 10, 2));
        // At speed 0 the time set by hand stays put: 1.5 of 2 s gives 7.5. Times outside the clip
        // hold its ends, so -3 gives 0 and 9 gives 10.
        graph.speed = 0;
        for (const auto& [time, x] : {std::pair{1.5, 7.5f}, {0.2, 1}, {-3, 0}, {9, 10}}) {
            graph.time = time;
            Wait(0.1);
            EXPECT_NEAR(X(), x, 1e-4) << time;
        }
    }
    // With the graph destroyed, the controller's clip takes over again, which holds x at -1.
    Step();
    EXPECT_EQ(X(), -1);
}

}  // namespace
}  // namespace Velmora::Testing
