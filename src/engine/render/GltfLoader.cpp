/*
 * Reads a binary glTF model into the engine's own nodes, meshes, materials, rigs and clips.
 * Model::Load parses the bytes and hands the result to a GltfReader, which makes textures, then
 * materials, then the tree of nodes, and only then gives the nodes their meshes and bones.
 * Accessors are all read as floats, whatever their stored type. The file's axes are right-handed
 * and the engine's left-handed, so positions, normals, rotations and matrices have z mirrored on
 * the way in. Bad references throw, and Load turns that into one FatalError naming the model.
 */
#include <tiny_gltf.h>

#include <cstring>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <numeric>

#include "engine/base/Log.h"
#include "engine/platform/Files.h"
#include "engine/render/Model.h"
#include "engine/scene/Resources.h"

namespace Velmora {
namespace {

Vec3 Mirrored(Vec3 v) {
    return {v.x, v.y, -v.z};
}

// Mirroring z reverses turns about x and y and leaves those about z alone: a quarter turn about y,
// (0, 0.707, 0, 0.707), becomes (0, -0.707, 0, 0.707).
Vec4 MirroredRotation(Vec4 xyzw) {
    return {-xyzw.x, -xyzw.y, xyzw.z, xyzw.w};
}

// The mirror is its own inverse: the right one takes engine coordinates to the file's, the matrix
// acts there, and the left one brings the result back.
Mat4 Mirrored(const Mat4& matrix) {
    const Mat4 mirror = Compose(Vec3(0), NoRotation, {1, 1, -1});
    return mirror * matrix * mirror;
}

// Replaces only the components given, so an absent property, which arrives empty, yields the whole
// fallback, and three numbers keep its w. Numbers past the fourth are ignored.
Vec4 VectorOr(const std::vector<double>& numbers, Vec4 fallback) {
    for (size_t i = 0; i < std::min<size_t>(numbers.size(), 4); ++i)
        fallback[i] = float(numbers[i]);
    return fallback;
}

// Encodes linear light as sRGB, so 0.5 becomes about 0.735. Alpha is not light and passes
// unchanged.
Color FromLinear(Vec4 light) {
    const auto encode = [](float c) {
        return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f;
    };
    return {encode(light.x), encode(light.y), encode(light.z), light.w};
}

/// Leaves the decoding to `ImageFile`.
bool KeepEncoded(tinygltf::Image* image, int, std::string*, std::string*, int, int,
                 const unsigned char* bytes, int size, void*) {
    // The still compressed bytes take the place of pixels here; ReadTexture passes them on.
    image->image.assign(bytes, bytes + size);
    return true;
}

template <class T>
float ReadNumber(const unsigned char* at, bool normalized) {
    T value;
    // Copied, because with an arbitrary offset and stride the number may not be aligned for its
    // type.
    std::memcpy(&value, at, sizeof value);
    // Normalized integers are shares of their type's largest value: an unsigned byte of 51 becomes
    // 0.2, and 255 becomes 1.
    return normalized ? float(value) / float(std::numeric_limits<T>::max()) : float(value);
}

float ReadComponent(const unsigned char* at, int type, bool normalized) {
    switch (type) {
        case TINYGLTF_COMPONENT_TYPE_BYTE: return ReadNumber<int8_t>(at, normalized);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return ReadNumber<uint8_t>(at, normalized);
        case TINYGLTF_COMPONENT_TYPE_SHORT: return ReadNumber<int16_t>(at, normalized);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return ReadNumber<uint16_t>(at, normalized);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return ReadNumber<uint32_t>(at, false);
        default: return ReadNumber<float>(at, false);
    }
}

/// Turns a parsed file into a model. Throws on anything that points outside the file.
class GltfReader {
public:
    explicit GltfReader(const tinygltf::Model& file) : _file(file) {}

    void ReadInto(Model& model) {
        for (const auto& texture : _file.textures) _textures.push_back(ReadTexture(texture));
        for (const auto& material : _file.materials) _materials.push_back(ReadMaterial(material));
        // A file that names no default scene has -1 here, which selects the first. One without
        // scenes throws.
        for (int root : _file.scenes.at(std::max(_file.defaultScene, 0)).nodes)
            AddNode(model, root, -1);
        // Waits until the whole tree exists, because a skin may name joints that are added after
        // the node that wears it.
        for (const auto& [inFile, inModel] : _nodes)
            Dress(model.nodes[inModel], _file.nodes[inFile]);
        for (const auto& animation : _file.animations) model.clips.push_back(ReadClip(animation));
    }

private:
    // Where a run of elements lies and how to read it, for whole accessors and for both parts of a
    // sparse one alike. A negative view means that nothing is stored.
    struct Layout {
        int view;
        size_t offset;
        size_t count;
        int componentType;
        int components;
        bool normalized;
    };

    std::vector<float> ReadView(const Layout& layout) const {
        std::vector<float> numbers(layout.count * layout.components);
        // Without a view the elements are zeros, which a sparse accessor then overwrites in part.
        // Returning on an empty run also keeps `count - 1` below from wrapping round.
        if (layout.view < 0 || numbers.empty()) return numbers;
        const tinygltf::BufferView& view = _file.bufferViews.at(layout.view);
        const std::vector<unsigned char>& bytes = _file.buffers.at(view.buffer).data;
        const size_t size = tinygltf::GetComponentSizeInBytes(layout.componentType);
        // A stride of 0 means tightly packed: three floats then lie 12 bytes apart.
        const size_t stride = view.byteStride ? view.byteStride : size * layout.components;
        const size_t start = view.byteOffset + layout.offset;
        // The last element needs only its own size, not a full stride: ten positions 24 bytes
        // apart end at 9 * 24 + 12 = 228.
        if (start + (layout.count - 1) * stride + size * layout.components > bytes.size()) {
            throw std::out_of_range("an accessor runs past its buffer");
        }
        float* out = numbers.data();
        for (size_t i = 0; i < layout.count; ++i) {
            for (int c = 0; c < layout.components; ++c) {
                *out++ = ReadComponent(&bytes[start + i * stride + c * size], layout.componentType,
                                       layout.normalized);
            }
        }
        return numbers;
    }

    // Returns the accessor's components one after another, with sparse replacements already
    // applied.
    std::vector<float> ReadNumbers(int index) const {
        const tinygltf::Accessor& accessor = _file.accessors.at(index);
        const int components = tinygltf::GetNumComponentsInType(accessor.type);
        std::vector<float> numbers =
            ReadView({accessor.bufferView, accessor.byteOffset, accessor.count,
                      accessor.componentType, components, accessor.normalized});
        if (const auto& sparse = accessor.sparse; sparse.isSparse) {
            const auto places =
                ReadView({sparse.indices.bufferView, size_t(sparse.indices.byteOffset),
                          size_t(sparse.count), sparse.indices.componentType, 1, false});
            const auto values = ReadView({sparse.values.bufferView,
                                          size_t(sparse.values.byteOffset), size_t(sparse.count),
                                          accessor.componentType, components, accessor.normalized});
            for (size_t i = 0; i < values.size(); ++i) {
                // Values hold whole elements in a row: with 3 components, value 7 is component 1
                // of the third replacement, and goes to the element named by `places[2]`. A place
                // beyond the accessor throws.
                numbers.at(size_t(TruncateToInt(places[i / components])) * components +
                           i % components) = values[i];
            }
        }
        return numbers;
    }

    /// Components that the file lacks are 1.
    std::vector<Vec4> ReadVectors(int index) const {
        const std::vector<float> numbers = ReadNumbers(index);
        // An index that names no accessor has already thrown in ReadNumbers.
        const size_t components = tinygltf::GetNumComponentsInType(_file.accessors[index].type);
        std::vector<Vec4> vectors(numbers.size() / components, Vec4(1));
        for (size_t i = 0; i < vectors.size(); ++i) {
            // Elements wider than four components, such as matrices, keep only their first four.
            std::copy_n(&numbers[i * components], std::min<size_t>(components, 4), &vectors[i].x);
        }
        return vectors;
    }

    /// One for each of the primitive's vertices.
    std::vector<Vec4> ReadAttribute(const tinygltf::Primitive& primitive,
                                    const std::map<std::string, int>& from, const std::string& name,
                                    Vec4 fallback) const {
        const auto found = from.find(name);
        std::vector<Vec4> values =
            found != from.end() ? ReadVectors(found->second) : std::vector<Vec4>();
        // The number of positions decides: a missing or short attribute is filled up with the
        // fallback and a long one is cut, so that the vertex arrays stay in step. A primitive
        // without positions throws.
        values.resize(_file.accessors.at(primitive.attributes.at("POSITION")).count, fallback);
        return values;
    }

    std::shared_ptr<Texture> ReadTexture(const tinygltf::Texture& texture) const {
        const tinygltf::Image& image = _file.images.at(texture.source);
        std::string bytes(reinterpret_cast<const char*>(image.image.data()), image.image.size());
        // The horizontal wrapping decides for both directions. Without a sampler the picture
        // repeats, as the format has it, and mirrored repeat counts as repeat too.
        const bool repeat = texture.sampler < 0 || _file.samplers.at(texture.sampler).wrapS !=
                                                       TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE;
        // Held packed until it is drawn.
        auto picture = Texture::FromPng(std::move(bytes),
                                        {.name = image.name, .repeat = repeat, .mipmaps = true});
        if (!picture) throw std::runtime_error("the picture " + image.name + " cannot be read");
        return picture;
    }

    // Needs the textures to have been read. An empty material from the file gives an opaque white
    // one, which Dress uses for primitives that name none.
    std::shared_ptr<Material> ReadMaterial(const tinygltf::Material& from) const {
        const auto& surface = from.pbrMetallicRoughness;
        const bool unlit = from.extensions.contains("KHR_materials_unlit");
        auto material =
            std::make_shared<Material>(Resources::Get<Shader>(unlit ? "Unlit" : "Lit"), from.name);
        // The file states its factors as linear light.
        material->SetColor("_BaseColor", FromLinear(VectorOr(surface.baseColorFactor, Vec4(1))));
        material->SetColor("_EmissionColor", FromLinear(VectorOr(from.emissiveFactor, Vec4(0))));
        material->SetFloat("_Roughness", float(surface.roughnessFactor));
        if (surface.baseColorTexture.index >= 0) {
            material->SetTexture("_BaseMap", _textures.at(surface.baseColorTexture.index));
            material->SetKeyword("_BASE_MAP", true);
        }
        material->state.cullBack = !from.doubleSided;
        if (from.alphaMode == "MASK") {
            material->SetKeyword("_ALPHA_TEST", true);
            material->SetFloat("_Cutoff", float(from.alphaCutoff));
        } else if (from.alphaMode == "BLEND") {
            material->SetKeyword("_ALPHA_BLEND", true);
            // Puts the surface among the blended items, which are drawn far to near after those of
            // lower queues. It writes no depth, so that it hides no blended surface that comes
            // later.
            material->renderQueue = Material::BlendedQueue;
            material->state.blend = true;
            material->state.depthWrite = false;
        }
        return material;
    }

    // Appends the primitive's vertices to arrays shared by the whole mesh, and makes one submesh
    // of its triangles.
    void AddPrimitive(MeshData& data, const tinygltf::Primitive& primitive) const {
        const auto attribute = [&](const std::string& name, Vec4 fallback) {
            return ReadAttribute(primitive, primitive.attributes, name, fallback);
        };
        const size_t base = data.positions.size();
        for (Vec4 v : attribute("POSITION", Vec4(0))) data.positions.push_back(Mirrored(Vec3(v)));
        for (Vec4 v : attribute("NORMAL", {0, 1, 0, 0})) data.normals.push_back(Mirrored(Vec3(v)));
        // Textures start at the top in the file and at the bottom here, so v is turned over. The
        // fallback of 1 therefore ends up as 0.
        for (Vec4 v : attribute("TEXCOORD_0", {0, 1, 0, 0})) data.uvs.emplace_back(v.x, 1 - v.y);
        for (Vec4 v : attribute("TEXCOORD_1", {0, 1, 0, 0}))
            data.secondUvs.emplace_back(v.x, 1 - v.y);
        for (Vec4 v : attribute("COLOR_0", Vec4(1))) data.colors.push_back(FromLinear(v));

        // Without indices, the vertices are the corners in their own order: 0, 1, 2 and so on.
        std::vector<float> corners(data.positions.size() - base);
        std::iota(corners.begin(), corners.end(), 0.0f);
        if (primitive.indices >= 0) corners = ReadNumbers(primitive.indices);
        const size_t first = data.indices.size();
        // One or two corners left over at the end make no triangle and are dropped.
        for (size_t i = 0; i + 2 < corners.size(); i += 3) {
            // Mirroring turns triangles inside out; swapping the last two corners turns them back,
            // so 0, 1, 2 becomes 0, 2, 1.
            for (size_t corner : {i, i + 2, i + 1}) {
                // The file counts vertices from the start of each primitive: with 100 vertices
                // already in the mesh, index 3 means vertex 103.
                const size_t vertex = base + size_t(TruncateToInt(corners[corner]));
                if (vertex >= data.positions.size())
                    throw std::out_of_range("an index has no vertex");
                data.indices.push_back(uint32_t(vertex));
            }
        }
        data.submeshes.push_back({uint32_t(first), uint32_t(data.indices.size() - first)});
    }

    // Adds one influence for each vertex. Primitives must come in the order in which AddPrimitive
    // took them, so that influences and positions match, and the bind poses must be set, as they
    // give the number of bones.
    void AddInfluences(MeshRig& rig, const tinygltf::Primitive& primitive) const {
        const auto bones = ReadAttribute(primitive, primitive.attributes, "JOINTS_0", Vec4(0));
        const auto weights =
            ReadAttribute(primitive, primitive.attributes, "WEIGHTS_0", {1, 0, 0, 0});
        // A bone's number is kept in one byte, so no vertex can follow one past 255, however many
        // the skin has.
        const size_t boneLimit = std::min<size_t>(rig.bindPoses.size(), UINT8_MAX + 1);
        for (size_t v = 0; v < bones.size(); ++v) {
            std::array order{0, 1, 2, 3};
            // Strongest first: weights 0.1, 0.6, 0.3, 0 give the order 1, 2, 0, 3.
            std::ranges::sort(order, std::greater(), [&](int i) { return weights[v][i]; });
            // Weights are scaled to add up to 1, so 0.2 and 0.2 become 0.5 each. The floor keeps a
            // vertex with no weight at all from dividing by zero.
            const float total = std::max(glm::dot(weights[v], Vec4(1)), 1e-6f);
            MeshRig::Influence& influence = rig.influences.emplace_back();
            for (int i = 0; i < 4; ++i) {
                const size_t bone = TruncateToInt(bones[v][order[i]]);
                if (bone >= boneLimit) throw std::out_of_range("a vertex follows no bone");
                influence.bones[i] = uint8_t(bone);
                influence.weights[i] = weights[v][order[i]] / total;
            }
        }
    }

    void AddBlendShapes(MeshRig& rig, const tinygltf::Mesh& mesh) const {
        uint32_t base = 0;
        for (const tinygltf::Primitive& primitive : mesh.primitives) {
            // Primitives may differ in their number of shapes; the mesh gets as many as the
            // richest has.
            rig.blendShapes.resize(std::max(rig.blendShapes.size(), primitive.targets.size()));
            for (size_t shape = 0; shape < primitive.targets.size(); ++shape) {
                const auto offsets =
                    ReadAttribute(primitive, primitive.targets[shape], "POSITION", Vec4(0));
                for (uint32_t v = 0; v < offsets.size(); ++v) {
                    const Vec3 offset = Mirrored(Vec3(offsets[v]));
                    // Only vertices that move are stored, each with its number in the whole mesh.
                    if (offset != Vec3(0))
                        rig.blendShapes[shape].offsets.emplace_back(base + v, offset);
                }
            }
            // Advances by the same count as AddPrimitive adds positions, also for primitives
            // without targets.
            base += _file.accessors.at(primitive.attributes.at("POSITION")).count;
        }
        if (!mesh.extras.Has("targetNames")) return;
        const tinygltf::Value& names = mesh.extras.Get("targetNames");
        for (size_t i = 0; i < std::min(names.ArrayLen(), rig.blendShapes.size()); ++i) {
            rig.blendShapes[i].name = names.Get(int(i)).Get<std::string>();
        }
    }

    void AddSkin(MeshRig& rig, const tinygltf::Skin& skin, const tinygltf::Mesh& mesh) const {
        // Set before the influences are added, which check their bones against this list. Joints
        // for which the file has no matrix keep the identity.
        rig.bindPoses.assign(skin.joints.size(), Mat4(1));
        if (skin.inverseBindMatrices >= 0) {
            const std::vector<float> numbers = ReadNumbers(skin.inverseBindMatrices);
            for (size_t i = 0; i < std::min(rig.bindPoses.size(), numbers.size() / 16); ++i) {
                rig.bindPoses[i] = Mirrored(glm::make_mat4(&numbers[i * 16]));
            }
        }
        for (const auto& primitive : mesh.primitives) AddInfluences(rig, primitive);
    }

    // Adds the node and then everything below it, so a parent's number is lower than its
    // children's.
    void AddNode(Model& model, int index, int parent) {
        const tinygltf::Node& from = _file.nodes.at(index);
        const int added = int(model.nodes.size());
        // A node met a second time throws, which also ends the recursion when the children form a
        // loop.
        if (!_nodes.emplace(index, added).second)
            throw std::runtime_error("a node has two parents");
        const Vec4 turn = MirroredRotation(VectorOr(from.rotation, {0, 0, 0, 1}));
        Model::Node node{
            .name = from.name,
            .parent = parent,
            .pose = {Mirrored(Vec3(VectorOr(from.translation, Vec4(0)))), Quat(turn.w, Vec3(turn))},
            .scale = VectorOr(from.scale, Vec4(1))};
        // A matrix replaces the separate parts: its fourth column is the position, the third and
        // second give forward and up, and the lengths of the first three are the scale.
        if (from.matrix.size() == 16) {
            const Mat4 m = Mirrored(Mat4(glm::make_mat4(from.matrix.data())));
            node.pose = {m[3], LookRotation(m[2], m[1])};
            node.scale = {glm::length(m[0]), glm::length(m[1]), glm::length(m[2])};
        }
        // Must come before the children, which would otherwise take the place that `added`
        // promises.
        model.nodes.push_back(std::move(node));
        for (int child : from.children) AddNode(model, child, added);
    }

    /// Gives a node its mesh, materials and rig.
    void Dress(Model::Node& node, const tinygltf::Node& from) {
        if (from.mesh < 0) return;
        const tinygltf::Mesh& mesh = _file.meshes.at(from.mesh);
        // Nodes that use the same mesh share one; the first to come here builds it.
        std::shared_ptr<Mesh>& shared = _meshes[from.mesh];
        if (!shared) {
            MeshData data;
            for (const auto& primitive : mesh.primitives) AddPrimitive(data, primitive);
            shared = std::make_shared<Mesh>(std::move(data), mesh.name);
        }
        node.mesh = shared;
        for (const auto& primitive : mesh.primitives) {
            // One for each primitive, in the order of the submeshes.
            node.materials.push_back(primitive.material < 0 ? ReadMaterial({})
                                                            : _materials.at(primitive.material));
        }

        MeshRig rig;
        AddBlendShapes(rig, mesh);
        if (from.skin >= 0) {
            const tinygltf::Skin& skin = _file.skins.at(from.skin);
            AddSkin(rig, skin, mesh);
            // In the order of the bind poses, so that an influence's bone number finds both. A
            // joint outside the chosen scene throws.
            for (int joint : skin.joints) node.bones.push_back(_nodes.at(joint));
        }
        if (!rig.blendShapes.empty() || !rig.influences.empty())
            node.rig = std::make_shared<MeshRig>(std::move(rig));
    }

    std::shared_ptr<AnimationClip> ReadClip(const tinygltf::Animation& animation) const {
        using Property = AnimationClip::Channel::Property;
        static const std::map<std::string, Property> properties{{"translation", Property::Position},
                                                                {"rotation", Property::Rotation},
                                                                {"scale", Property::Scale}};
        auto clip = std::make_shared<AnimationClip>(AnimationClip{.name = animation.name});
        for (const tinygltf::AnimationChannel& from : animation.channels) {
            const auto property = properties.find(from.target_path);
            // Channels for anything else, such as the weights of blend shapes, are skipped.
            if (property == properties.end()) continue;
            const tinygltf::AnimationSampler& sampler = animation.samplers.at(from.sampler);
            // A channel finds its node by name, not by number.
            AnimationClip::Channel channel{_file.nodes.at(from.target_node).name, property->second,
                                           ReadNumbers(sampler.input)};
            const std::vector<Vec4> keys = ReadVectors(sampler.output);
            const bool hasTangents = sampler.interpolation == "CUBICSPLINE";
            for (size_t i = 0; i < channel.times.size(); ++i) {
                // Cubic splines store an incoming tangent, the value and an outgoing tangent for
                // each key, so the value of key 2 is at 7. The tangents are not used.
                Vec4 value = keys.at(hasTangents ? 3 * i + 1 : i);
                if (channel.property == Property::Position) value = Vec4(Mirrored(Vec3(value)), 0);
                if (channel.property == Property::Rotation) value = MirroredRotation(value);
                channel.values.push_back(value);
                // The clip lasts until the latest key of all its channels.
                clip->seconds = std::max(clip->seconds, channel.times[i]);
            }
            clip->channels.push_back(std::move(channel));
        }
        return clip;
    }

    // Only referred to, so the parsed file must outlive the reader.
    const tinygltf::Model& _file;
    std::vector<std::shared_ptr<Texture>> _textures;
    std::vector<std::shared_ptr<Material>> _materials;
    std::map<int, std::shared_ptr<Mesh>> _meshes;
    std::map<int, int> _nodes;  ///< from the file's numbering to the model's
};

}  // namespace

// A model that is not there gives null, which callers must expect; one that is there but cannot be
// read throws.
std::shared_ptr<Model> Model::Load(std::string_view name) {
    const auto bytes = Assets::TryRead(fmt::format("models/{}.glb", name));
    if (!bytes) return nullptr;
    try {
        tinygltf::TinyGLTF parser;
        // Must be set before parsing, during which the parser hands over each picture.
        parser.SetImageLoader(KeepEncoded, nullptr);
        tinygltf::Model file;
        std::string error, warning;
        if (!parser.LoadBinaryFromMemory(&file, &error, &warning,
                                         reinterpret_cast<const unsigned char*>(bytes->data()),
                                         bytes->size())) {
            throw std::runtime_error(error);
        }
        auto model = std::make_shared<Model>(Model{.name = std::string(name)});
        GltfReader(file).ReadInto(*model);
        return model;
    } catch (const std::exception& fault) {
        throw FatalError(fmt::format("The model {} cannot be read: {}", name, fault.what()));
    }
}

}  // namespace Velmora
