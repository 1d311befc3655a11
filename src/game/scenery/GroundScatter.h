#pragma once

#include "engine/render/Camera.h"
#include "engine/render/Compute.h"
#include "game/scenery/Ground.h"
#include "game/scenery/ScatterTemplate.h"

namespace Velmora::Game {

/// Covers the mesh of its object's renderer with copies of one small clump. The same ground,
/// settings and seed always give the same field. It is culled on the GPU for each camera and drawn
/// with one indirect call, or else baked into one mesh.
class GroundScatter : public Component {
public:
    static constexpr int MaxClumps = 400'000;  ///< attempts
    static constexpr std::string_view ComputeName = "ScatterCull";
    static constexpr std::string_view IndirectKeyword = "_GPU_INDIRECT";
    static constexpr float WindPad = 0.35f;  ///< metres that a clump may sway past its bounds

    enum class MaskMode { None, MaskTexture, GroundColor };
    enum class RenderMode { GpuIndirect, MergedMesh };

    /// One clump, exactly as Include/Scatter.glsl reads it.
    struct Inst {
        Vec3 pos, up, fwd;
        Vec3 scale;  ///< along its right, up and forward
        Vec2 groundUV;
        Vec3 normal;  ///< the ground's
        Vec2 hash;
        float pad = 0;
    };
    static constexpr int InstStride = sizeof(Inst);
    static_assert(InstStride == 80);

    float density = 60;                ///< attempts to a square metre; masks and clusters thin them
    int seed = 12345;                  ///< of the placement
    float scaleMin = 0.8f;             ///< at least 0.01, the smallest of a clump's even scale
    float scaleMax = 1.3f;             ///< the largest
    float yawRangeDeg = 180;           ///< 0 to 180, either way
    float maxTiltDeg = 8;              ///< 0 to 30, either way about x and about z
    float alignToGroundNormal = 0.5f;  ///< 0 stands upright, 1 square to the slope
    float rootSink = 0.01f;            ///< metres
    float heightPatchSize = 3;         ///< metres to a wave of height; off from 0.01 down
    /// 0 to 0.6: the height factor runs from 1 less this to 1 plus this.
    float heightPatchAmount = 0.25f;
    float clusterSize = 0;         ///< metres; even cover from 0.01 down
    float bareCutoff = 0.25f;      ///< nothing grows where the cluster noise is lower
    float clusterSoftness = 0.2f;  ///< 0.01 to 0.5, of the noise at a cluster's edge

    MaskMode maskMode = MaskMode::None;      ///< where growing is allowed
    std::shared_ptr<Texture> maskTexture;    ///< its red is the chance of growing
    Color maskColor{0.35f, 0.6f, 0.25f, 1};  ///< grows where the ground's texture is near this
    float maskTolerance = 0.25f;  ///< 0.02 to 1, the colour distance at which the chance reaches 0

    RenderMode renderMode = RenderMode::GpuIndirect;  ///< the path preferred
    float maxDrawDistance = 0;                        ///< metres, on the GPU path; 0 is no limit
    bool receiveShadows = true;
    bool castShadows = false;

    // Statistics, before culling
    int clumpCount = 0;   ///< clumps placed
    int vertexCount = 0;  ///< in the merged mesh
    std::string activePath;

    void Rebuild();
    /// Rebuilds on the next frame.
    void MarkDirty() { _dirty = true; }

    bool UseGpu() const;
    const std::shared_ptr<Material>& RuntimeMaterial() const { return _material; }
    std::span<const Inst> Instances() const { return _insts; }
    /// How many clumps the GPU kept for the last camera. Waits for it.
    int ReadVisibleCount() const;

protected:
    struct Placement {
        Vec3 posWS, normalWS;
        Vec2 groundUV;
        Vec3 up, fwd;
        float scale, heightFactor;
        Vec2 hash;
        SeededRandom& rng;
    };

    /// Where a noise field starts, from two draws.
    static Vec2 DrawNoiseOffset(SeededRandom& rng);

    virtual std::string_view TypeName() const = 0;
    virtual std::string ChildName() const = 0;
    virtual std::string_view ShaderName() const = 0;
    virtual std::optional<Template> BuildTemplate() = 0;
    // What the merged mesh carries
    virtual bool NormalFromGround() const { return false; }
    virtual bool Uv1IsGroundUV() const { return false; }
    virtual bool WriteUv2Hash() const { return false; }
    /// May draw more numbers, and rewrite the record.
    virtual void CustomizeInstance(Placement&, Inst&) {}
    virtual void ApplyMaterial(Material& material) = 0;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnValidate() override;

private:
    // GroundScatterGeneration.cpp
    void Generate();
    /// Reports a mesh that does not hold the vertices of its triangles.
    bool EnsureReadable(const Mesh& mesh) const;
    void Place(const Ground& ground);
    bool Grows(const GroundPoint& point, const MaskPixels* mask, Vec2 clusterOffset,
               SeededRandom& rng) const;
    void AddClump(const GroundPoint& point, Vec2 waveOffset, SeededRandom& rng);
    const MaskPixels* GetMaskPixels(const std::shared_ptr<Texture>& texture);

    // GroundScatter.cpp
    void Present();
    void BuildGpu();
    void ReleaseGpu();
    void OnBeginCamera(const Camera& camera);
    void BuildMerged();
    void AppendClump(MeshData& merged, const Inst& inst, const Mat4& toLocal) const;
    void EnsureChild();
    void DestroyChild();
    void CleanupStrayChildren();
    void EnsureMaterial();
    void ApplyMaterialInternal();

    std::optional<Template> _template;
    std::vector<Inst> _insts;
    std::shared_ptr<Texture> _maskCacheSrc;
    MaskPixels _maskCachePx;

    std::shared_ptr<Material> _material;
    Mat4 _builtMatrix{1};
    bool _dirty = false;

    Ref<SceneObject> _child;
    Ref<MeshRenderer> _childMR;
    std::shared_ptr<Mesh> _mergedMesh;

    std::shared_ptr<Mesh> _templateMesh;
    std::shared_ptr<GpuBuffer> _instBuf, _visBuf, _argsBuf;
    /// The records of the clumps in `_visBuf`, in its order, which the draw feeds its vertices.
    std::shared_ptr<GpuBuffer> _keptBuf;
    std::shared_ptr<ComputeShader> _cull;
    int _cullKernel = -1;
    Bounds _worldBounds;
    float _boundsCenterY = 0;  ///< this and the radius: a sphere around a clump of scale 1
    float _boundsRadius = 0;
    bool _gpuReady = false;
};

}  // namespace Velmora::Game
