/*
 * Keeps a field of clumps up to date and draws it by one of two paths. Rebuild regenerates the
 * field when it is dirty or its object has moved; on other frames Update just refreshes the
 * material. Present either fills GPU buffers, which OnBeginCamera culls and draws for each camera,
 * or bakes the clumps into a child's mesh, and it first frees what the other path held. Both paths
 * read `_template` and `_insts`, and `_gpuReady` tells the rest of the code which one is active.
 */
#include "game/scenery/GroundScatter.h"

#include "engine/base/Log.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Resources.h"

namespace Velmora::Game {
namespace {

constexpr int CullGroupSize = 64;
const Vec3 MergedSwayRoom{0.3f, 0.05f, 0.3f};

// A column counts as changed once it moves by about 0.00001 in length. The comparison is with the
// matrix of the last build, so slow drift adds up until it triggers a rebuild.
bool Differ(const Mat4& a, const Mat4& b) {
    for (int column = 0; column < 4; ++column) {
        const Vec4 change = a[column] - b[column];
        if (glm::dot(change, change) >= 1e-10f) return true;
    }
    return false;
}

/// A clump's right, up and forward.
glm::mat3 Basis(const GroundScatter::Inst& inst) {
    const Vec3 right = Normalized(glm::cross(inst.up, inst.fwd));
    // Forward is worked out again from the other two, so the axes are square even if `fwd` leans
    // towards `up`. The two must not be parallel, or there is no right.
    return {right, inst.up, glm::cross(right, inst.up)};
}

MeshData AsMeshData(const Template& clump) {
    MeshData data{.positions = clump.verts, .uvs = clump.uv0, .indices = clump.tris};
    for (size_t i = 0; i < clump.verts.size(); ++i) data.normals.push_back(clump.NormalAt(i));
    for (Color32 color : clump.colors) data.colors.push_back(Color::From(color));
    return data;
}

}  // namespace

void GroundScatter::OnEnable() {
    _cull = Resources::Find<ComputeShader>(ComputeName);
    // A kernel of -1 makes UseGpu refuse, so this has to be settled before Rebuild.
    _cullKernel = _cull ? _cull->FindKernel("CullScatter") : -1;
    Listen(Graphics::BeginCamera(), [this](Camera& camera) { OnBeginCamera(camera); });
    CleanupStrayChildren();
    Rebuild();
}

void GroundScatter::Update() {
    if (_dirty || Differ(Object().LocalToWorld(), _builtMatrix)) {
        Rebuild();
    } else {
        ApplyMaterialInternal();
    }
}

void GroundScatter::OnDisable() {
    DestroyChild();
    // Comes before the material is dropped, because it unbinds the buffers from it.
    ReleaseGpu();
    _templateMesh = nullptr;
    _material = nullptr;
}

void GroundScatter::OnValidate() {
    scaleMax = std::max(scaleMax, scaleMin);
    MarkDirty();
}

void GroundScatter::Rebuild() {
    _dirty = false;
    // The material comes first because EnsureChild hands it over only when it makes the child. The
    // settings go last because the indirect keyword follows `_gpuReady`.
    EnsureMaterial();
    Generate();
    ApplyMaterialInternal();
    _builtMatrix = Object().LocalToWorld();
}

bool GroundScatter::UseGpu() const {
    return renderMode == RenderMode::GpuIndirect && _cullKernel >= 0 &&
           ComputeShader::IsSupported();
}

int GroundScatter::ReadVisibleCount() const {
    // OnBeginCamera copies this word from the append counter; the merged path has none and reports
    // 0.
    return _gpuReady ? int(_argsBuf->ReadWord(offsetof(DrawArguments, instanceCount))) : 0;
}

void GroundScatter::EnsureMaterial() {
    if (_material) return;
    if (auto shader = Resources::Find<Shader>(ShaderName())) {
        _material = std::make_shared<Material>(std::move(shader), ChildName() + " (runtime)");
    } else {
        Log::Error("[{}] 找不到 shader {}", TypeName(), ShaderName());
    }
}

void GroundScatter::ApplyMaterialInternal() {
    if (!_material) return;
    ApplyMaterial(*_material);
    _material->SetKeyword(IndirectKeyword, _gpuReady);
    if (!_childMR) return;
    _childMR->receiveShadows = receiveShadows;
    _childMR->castShadows = castShadows;
    _child->layer = Object().layer;
}

void GroundScatter::Present() {
    // An empty field takes the merged path, which clears the mesh. BuildGpu needs at least one
    // clump, since it starts its bounds from the first.
    if (UseGpu() && _template && !_insts.empty()) {
        DestroyChild();
        BuildGpu();
        activePath = "GPU Indirect";
        return;
    }
    ReleaseGpu();
    BuildMerged();
    // The label says that compute is unsupported, so it is kept for fields that have clumps to
    // draw.
    const bool fellBack = renderMode != RenderMode::MergedMesh && !_insts.empty();
    activePath = fellBack ? "合并 Mesh(回退:不支持 compute)" : "合并 Mesh";
}

void GroundScatter::BuildGpu() {
    ReleaseGpu();
    _templateMesh = std::make_shared<Mesh>(AsMeshData(*_template), ChildName() + " template");
    const Bounds& clump = _templateMesh->GetBounds();
    const Vec3 center = clump.Center();
    _boundsCenterY = center.y;
    // The sphere is centred on the clump's upright axis, so turning the clump cannot carry it
    // outside. A centred clump of size 0.2 by 0.4 by 0.4 has a half diagonal of 0.3, which gives
    // 0.3 + 0.35 = 0.65.
    _boundsRadius = glm::length(Vec2(center.x, center.z)) + glm::length(clump.Size()) / 2 + WindPad;

    Vec3 low = _insts.front().pos, high = low, largest(0);
    for (const Inst& inst : _insts) {
        low = glm::min(low, inst.pos);
        high = glm::max(high, inst.pos);
        largest = glm::max(largest, inst.scale);
    }
    const float scale = std::max({largest.x, largest.y, largest.z});
    // The box around the roots grows by the farthest reach of the largest clump, in every
    // direction because clumps tilt. Radius 0.65, centre height 0.2 and scale 1.3 give 1.105.
    _worldBounds = Bounds{low, high}.Padded(scale * (_boundsRadius + std::abs(_boundsCenterY)));

    const DrawArguments arguments{.indexCount = _templateMesh->GetSubmesh(0).indexCount};
    _instBuf = GpuBuffer::Holding(Instances());
    _visBuf = GpuBuffer::ForAppending(_insts.size());
    _argsBuf = GpuBuffer::Holding(std::span(&arguments, 1));
    // Room for every clump, since a camera may see them all: 1000 clumps take 80,000 bytes.
    _keptBuf = std::make_shared<GpuBuffer>(std::vector<std::byte>(_insts.size() * InstStride));
    _gpuReady = true;
}

void GroundScatter::ReleaseGpu() {
    _instBuf = _visBuf = _argsBuf = _keptBuf = nullptr;
    _gpuReady = false;
    if (!_material) return;
    _material->SetBuffer("_ScatterInstances", nullptr);
    _material->SetBuffer("_ScatterVisible", nullptr);
}

void GroundScatter::OnBeginCamera(const Camera& camera) {
    if (!_gpuReady || !_material || !_templateMesh) return;
    // What the device can do is known only once something is drawn.
    if (!ComputeShader::IsSupported()) return Rebuild();

    // Without this, the clumps kept for the previous camera would be counted again.
    _visBuf->ResetCounter();
    PropertyBlock bindings;
    bindings.SetBuffer("_Instances", _instBuf);
    bindings.SetBuffer("_Visible", _visBuf);
    bindings.SetBuffer("_Kept", _keptBuf);
    bindings.SetFloat("_Count", float(clumpCount));
    bindings.SetVectors("_Planes", camera.ViewFrustum().planes);
    bindings.SetVector("_CamPos", Vec4(camera.Object().Position(), 0));
    bindings.SetFloat("_MaxDist", maxDrawDistance);
    bindings.SetFloat("_BoundsCenterY", _boundsCenterY);
    bindings.SetFloat("_BoundsRadius", _boundsRadius);
    // Rounds up so that a partly filled group still runs: 130 clumps need 3 groups of 64.
    _cull->Dispatch(_cullKernel, bindings, (clumpCount + CullGroupSize - 1) / CullGroupSize);
    // Has to follow the dispatch and precede the draw, which takes its instance count from here.
    _visBuf->CopyCounterTo(*_argsBuf, offsetof(DrawArguments, instanceCount));

    _material->SetBuffer("_ScatterInstances", _instBuf);
    _material->SetBuffer("_ScatterVisible", _visBuf);
    Graphics::Draw({.mesh = _templateMesh,
                    .material = _material,
                    .arguments = _argsBuf,
                    .records = _keptBuf,
                    .bounds = _worldBounds,
                    .layer = Object().layer,
                    .castShadows = castShadows,
                    .receiveShadows = receiveShadows});
}

void GroundScatter::BuildMerged() {
    EnsureChild();
    // Clears the old field first, so an early return leaves nothing drawn.
    _mergedMesh->SetData({});
    if (!_template || _insts.empty()) return;

    MeshData merged;
    merged.positions.reserve(vertexCount);
    merged.normals.reserve(vertexCount);
    merged.uvs.reserve(vertexCount);
    merged.secondUvs.reserve(vertexCount);
    merged.indices.reserve(_insts.size() * _template->tris.size());
    // Clumps are placed in the world, but the child sits under the object, whose transform would
    // otherwise apply twice.
    const Mat4 toLocal = Inverse(Object().LocalToWorld());
    for (const Inst& inst : _insts) AppendClump(merged, inst, toLocal);
    _mergedMesh->SetData(std::move(merged));
    const Bounds tight = _mergedMesh->GetBounds();
    // Set after the data, with room for the sway that the tight bounds leave out.
    _mergedMesh->SetBounds({tight.min - MergedSwayRoom, tight.max + MergedSwayRoom});
}

void GroundScatter::AppendClump(MeshData& merged, const Inst& inst, const Mat4& toLocal) const {
    const Template& clump = *_template;
    const glm::mat3 basis = Basis(inst);
    // Taken before any vertex is added: in the second clump of 7 vertices, index 2 becomes 9.
    const auto base = uint32_t(merged.positions.size());
    for (size_t k = 0; k < clump.verts.size(); ++k) {
        const Vec3 normal = NormalFromGround() ? inst.normal : basis * clump.NormalAt(k);
        merged.positions.push_back(
            TransformPoint(toLocal, inst.pos + basis * (clump.verts[k] * inst.scale)));
        merged.normals.push_back(Normalized(TransformVector(toLocal, normal)));
        merged.uvs.push_back(clump.uv0[k]);
        merged.secondUvs.push_back(Uv1IsGroundUV() ? inst.groundUV : inst.hash);
        if (WriteUv2Hash()) merged.thirdUvs.push_back(inst.hash);
        if (!clump.colors.empty()) merged.colors.push_back(Color::From(clump.colors[k]));
    }
    for (uint32_t index : clump.tris) merged.indices.push_back(base + index);
}

void GroundScatter::EnsureChild() {
    if (_child) return;
    _child = Object().AddChild(ChildName());
    _mergedMesh = std::make_shared<Mesh>(MeshData{}, ChildName() + " (merged)");
    _childMR = _child->Add<MeshRenderer>();
    // The renderer shares this mesh, so later builds replace its data and leave the child in
    // place.
    _childMR->mesh = _mergedMesh;
    _childMR->materials = {_material};
}

void GroundScatter::DestroyChild() {
    if (_child) _child->Destroy();
    _child = nullptr;
    _childMR = nullptr;
    _mergedMesh = nullptr;
}

void GroundScatter::CleanupStrayChildren() {
    // Walks a copy of the list, because destroying a child may change the original.
    for (SceneObject* child : std::vector(Object().Children())) {
        if (child->name == ChildName() && child != _child) child->Destroy();
    }
}

}  // namespace Velmora::Game
