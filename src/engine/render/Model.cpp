/*
 * Builds a tree of scene objects from a model's flat list of nodes, first the objects and then
 * their renderers, and finds clips by name.
 */
#include "engine/render/Model.h"

namespace Velmora {

SceneObject& Model::Instantiate(SceneObject& parent) const {
    SceneObject& root = parent.AddChild(name);
    std::vector<SceneObject*> objects;
    for (const Node& node : nodes) {
        // `parent` indexes the objects made so far, so a parent must precede its children; -1
        // hangs the node under the root.
        SceneObject& object = (node.parent < 0 ? root : *objects[node.parent]).AddChild(node.name);
        object.SetLocalPosition(node.pose.position);
        object.SetLocalRotation(node.pose.rotation);
        object.SetLocalScale(node.scale);
        objects.push_back(&object);
    }
    // A second pass, because a bone may be a node that comes later in the list than the mesh it
    // bends.
    for (size_t i = 0; i < nodes.size(); ++i) {
        const Node& node = nodes[i];
        if (!node.mesh) continue;
        const auto rigUp = [&](SkinnedMeshRenderer& skinned) {
            skinned.rig = node.rig;
            for (int bone : node.bones) skinned.bones.emplace_back(objects[bone]);
        };
        MeshRenderer& renderer = node.rig ? objects[i]->Add<SkinnedMeshRenderer>(rigUp)
                                          : objects[i]->Add<MeshRenderer>();
        renderer.mesh = node.mesh;
        renderer.materials = node.materials;
    }
    return root;
}

std::shared_ptr<const AnimationClip> Model::Clip(std::string_view clipName) const {
    for (const auto& clip : clips) {
        if (clip->name == clipName) return clip;
    }
    return nullptr;
}

}  // namespace Velmora
