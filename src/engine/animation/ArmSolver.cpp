#include "engine/animation/ArmSolver.h"

#include <array>

namespace Velmora {
namespace {

/// Keeps the elbow from locking, where its hinge would have no direction.
constexpr float ReachMargin = 0.001f;

/// The unit direction of `v` across the unit vector `axis`; zero when it has none.
Vec3 Across(Vec3 v, Vec3 axis) {
    return Normalized(v - axis * glm::dot(v, axis));
}

/// Turns a bone from one direction to another, and its hinge with it, so that it never twists.
void Swing(SceneObject& bone, Vec3 from, Vec3 fromHinge, Vec3 to, Vec3 toHinge) {
    const Quat turn = fromHinge == Vec3(0)
                          ? FromToRotation(from, to)
                          : LookRotation(to, toHinge) * Inverse(LookRotation(from, fromHinge));
    bone.SetRotation(turn * bone.Rotation());
}

void Reach(SceneObject& upper, SceneObject& fore, SceneObject& hand, Vec3 goal, Vec3 pole) {
    const Vec3 shoulder = upper.Position();
    const Vec3 upperSpan = fore.Position() - shoulder;
    const Vec3 foreSpan = hand.Position() - fore.Position();
    const float a = glm::length(upperSpan), b = glm::length(foreSpan);
    const Vec3 way = Normalized(goal - shoulder);
    if (way == Vec3(0) || std::min(a, b) <= ReachMargin) return;

    Vec3 side = Across(pole - shoulder, way);
    if (side == Vec3(0)) side = LookRotation(way) * Axis::Right;
    const float reach =
        Clamp(glm::distance(goal, shoulder), std::abs(a - b) + ReachMargin, a + b - ReachMargin);
    const float along = (a * a - b * b + reach * reach) / (2 * reach);
    const Vec3 elbow = way * along + side * std::sqrt(std::max(a * a - along * along, 0.0f));

    const Vec3 hinge = glm::cross(side, way);
    Swing(upper, upperSpan, Normalized(glm::cross(upperSpan / a, foreSpan / b)), elbow, hinge);
    Swing(fore, hand.Position() - fore.Position(), hinge, way * reach - elbow, hinge);
}

}  // namespace

void ArmSolver::Solve() {
    SceneObject* fore = hand ? hand->Parent() : nullptr;
    SceneObject* upper = fore ? fore->Parent() : nullptr;
    if (weight <= 0 || !upper || !target) return;

    const std::array bones{upper, fore, hand.Get()};
    const std::array animated{upper->LocalRotation(), fore->LocalRotation(), hand->LocalRotation()};
    const Pose goal = target->WorldPose();
    Reach(*upper, *fore, *hand, goal.position, pole ? pole->Position() : fore->Position());
    hand->SetRotation(goal.rotation);
    for (size_t i = 0; i < bones.size(); ++i) {
        bones[i]->SetLocalRotation(Slerp(animated[i], bones[i]->LocalRotation(), weight));
    }
}

}  // namespace Velmora
