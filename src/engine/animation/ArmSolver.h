#pragma once

#include "engine/scene/SceneObject.h"

namespace Velmora {

/// Bends a two-bone arm so that its hand takes the pose of `target`. An arm that is too short
/// points straight at it. The arm must be posed afresh each frame, as an `Animator` does.
class ArmSolver final : public Component {
public:
    Ref<SceneObject> hand;  ///< its parent is the forearm, whose parent is the upper arm
    Ref<SceneObject> target;
    Ref<SceneObject> pole;  ///< the elbow points toward it; without one it keeps its side
    float weight = 1;       ///< 0 leaves the arm as animated

private:
    void Solve() override;
};

}  // namespace Velmora
