/*
 * Poses an arm of three nested objects, lets the solver work for one step and compares hand and
 * elbow with results found by geometry. SolveFrom sets the rotations anew before each step and so
 * plays the part of the animation; without it, one solution would be the next one's starting pose.
 */
#include "engine/animation/ArmSolver.h"

#include "support/BareWorld.h"

namespace Velmora::Testing {
namespace {

/// Two bones of 0.3 and 0.4, from a shoulder at the origin.
class ArmSolverTest : public BareWorld {
protected:
    ArmSolverTest() {
        // Each joint lies along x from its parent, so without rotations the arm is straight and
        // points to the right.
        fore.SetLocalPosition({0.3f, 0, 0});
        hand.SetLocalPosition({0.4f, 0, 0});
        solver.hand = hand;
        solver.target = target;
        solver.pole = pole;
        target.SetRotation(FromEuler({10, 70, -30}));
    }
    void SolveFrom(float elbowBend) {
        upper.SetLocalRotation(NoRotation);
        fore.SetLocalRotation(AngleAxis(elbowBend, Axis::Up));
        hand.SetLocalRotation(NoRotation);
        Step();
    }

    // Order matters: each bone is created from the one above it, and the constructor body uses
    // them all.
    SceneObject& upper = NewObject("Upper");
    SceneObject& fore = upper.AddChild("Fore");
    SceneObject& hand = fore.AddChild("Hand");
    SceneObject& target = NewObject("Target");
    SceneObject& pole = NewObject("Pole");
    ArmSolver& solver = upper.Add<ArmSolver>();
};

TEST_F(ArmSolverTest, TheHandTakesTheTargetsPoseWithTheElbowTowardThePole) {
    target.SetPosition({0, 0, 0.5f});
    for (const float bend : {0.f, 40.f}) {
        for (const Vec3 side : {Axis::Up, -Axis::Up, Axis::Right}) {
            pole.SetPosition(side * 2.f);
            SolveFrom(bend);
            EXPECT_LT(glm::distance(hand.Position(), target.Position()), 1e-4f);
            EXPECT_LT(glm::distance(hand.Forward(), target.Forward()), 1e-4f);
            // Sides of 0.3, 0.4 and 0.5 form a right-angled triangle. The elbow therefore lies 0.3
            // * 0.3 / 0.5 = 0.18 toward the target and 0.3 * 0.4 / 0.5 = 0.24 toward the pole.
            EXPECT_LT(glm::distance(fore.Position(), side * 0.24f + Vec3(0, 0, 0.18f)), 1e-4f);
            // The starting bend turns about the up axis, so both bones share it before the solve
            // and must after it. A straight arm shows no such hinge.
            if (bend > 0) {
                EXPECT_LT(glm::distance(fore.Up(), upper.Up()), 1e-4f) << "the elbow twisted";
            }
        }
    }
}

TEST_F(ArmSolverTest, AwkwardTargetsLeaveASoundArm) {
    // Too far a goal is reached for at full length, 0.7; too near a one leaves the hand at 0.4 -
    // 0.3 = 0.1. A goal at the shoulder gives no direction, and the arm stays straight along x.
    for (const auto& [goal, reached] : {std::pair{Vec3(0, 5, 0), Vec3(0, 0.7f, 0)},
                                        {Vec3(0, 0.01f, 0), Vec3(0, 0.1f, 0)},
                                        {Vec3(0), Vec3(0.7f, 0, 0)}}) {
        target.SetPosition(goal);
        // With the pole on the line to the target, nothing tells which way the elbow should point.
        pole.SetPosition(goal);
        SolveFrom(0);
        EXPECT_LT(glm::distance(hand.Position(), reached), 0.002f) << goal.y;
    }
}

TEST_F(ArmSolverTest, TheWeightBlendsFromTheAnimatedPose) {
    target.SetPosition({0, 0, 0.5f});
    pole.SetPosition({1, 0, 0});
    // The full solution bends the elbow by 90 degrees, as the triangle is right-angled. Half the
    // weight lies midway between -30 and -90, at -60.
    for (const auto& [weight, bend] : {std::pair{0.f, -30.f}, {0.5f, -60.f}, {1.f, -90.f}}) {
        solver.weight = weight;
        SolveFrom(-30);
        EXPECT_NEAR(ToEuler(fore.LocalRotation()).y, bend, 0.01f);
    }
}

}  // namespace
}  // namespace Velmora::Testing
