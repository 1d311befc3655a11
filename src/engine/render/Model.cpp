#include "engine/render/Model.h"

namespace Velmora {

SceneObject& Model::Instantiate(SceneObject& parent) const {
    SceneObject& root = parent.AddChild(name);
    std::vector<SceneObject*> objects;
    for (const Node& node : nodes) {
        SceneObject& object = (node.parent < 0 ? root : *objects[node.parent]).AddChild(node.name);
        object.SetLocalPosition(node.pose.position);
        object.SetLocalRotation(node.pose.rotation);
        object.SetLocalScale(node.scale);
        objects.push_back(&object);
    }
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

std::shared_ptr<Mesh> Model::FindMesh(std::string_view nodeName) const {
    const auto found = std::ranges::find(nodes, nodeName, &Node::name);
    return found != nodes.end() ? found->mesh : nullptr;
}

std::shared_ptr<Material> Model::FindMaterial(std::string_view materialName) const {
    for (const Node& node : nodes) {
        for (const auto& material : node.materials) {
            if (material->name == materialName) return material;
        }
    }
    return nullptr;
}

}  // namespace Velmora
