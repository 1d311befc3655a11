#pragma once

#include "engine/render/MeshRenderer.h"

namespace Velmora {

/// The keyframes of one clip, in the game's axes.
struct AnimationClip {
    struct Channel {
        enum class Property { Position, Rotation, Scale };
        std::string node;
        Property property = Property::Position;
        std::vector<float> times;
        std::vector<Vec4> values;  ///< a rotation is x, y, z, w
    };

    std::string name;
    float seconds = 0;  ///< its length
    std::vector<Channel> channels;
};

/// A glTF file, turned into the game's axes by negating z.
class Model {
public:
    /// "cat" is assets/models/cat.glb.
    static std::shared_ptr<Model> Load(std::string_view name);

    /// Adds a child to `parent`, named like the model, and under it an object for every node, with
    /// its renderer. Instances share meshes and materials.
    SceneObject& Instantiate(SceneObject& parent) const;

    /// Null when there is none of that name.
    std::shared_ptr<const AnimationClip> Clip(std::string_view clipName) const;

    struct Node {
        std::string name;
        int parent = -1;  ///< comes before its children
        Pose pose;
        Vec3 scale{1};
        std::shared_ptr<Mesh> mesh;
        std::vector<std::shared_ptr<Material>> materials;
        std::shared_ptr<const MeshRig> rig;
        std::vector<int> bones;  ///< nodes
    };

    std::string name;
    std::vector<Node> nodes;
    std::vector<std::shared_ptr<const AnimationClip>> clips;
};

}  // namespace Velmora
