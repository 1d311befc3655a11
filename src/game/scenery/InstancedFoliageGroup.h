#pragma once

#include "engine/render/MeshRenderer.h"

namespace Velmora::Game {

/// Takes over the copies of a mesh below it when it starts, and draws each set of them together.
/// Later changes to them are not followed.
class InstancedFoliageGroup final : public Component {
public:
    static constexpr size_t MostInstancesInADraw = 1023;

    struct Group {
        std::shared_ptr<Mesh> mesh;
        int submesh = 0;
        std::shared_ptr<Material> material;
        std::vector<Mat4> matrices;
        Bounds bounds;
    };

    int minInstancesPerGroup = 8;  ///< smaller sets are left as they are
    bool castShadows = false;
    bool receiveShadows = true;
    float boundsPadding = 1;  ///< metres of room to sway

    void Capture();
    const std::vector<Group>& Groups() const { return _groups; }

private:
    void Start() override { Capture(); }
    void Update() override;

    std::vector<Group> _groups;
};

}  // namespace Velmora::Game
