#pragma once

#include "engine/base/Random.h"
#include "engine/render/MeshRenderer.h"

// Reading the ground that a scatter grows on.
namespace Velmora::Game {

struct GroundPoint {
    Vec3 pos{0};
    Vec3 normal{0};
    Vec2 uv{0};
};

/// The ground's triangles, in the world.
struct Ground {
    using Tri = std::array<GroundPoint, 3>;

    std::vector<Tri> tris;
    std::vector<float> cumArea;  ///< of each triangle and all before it
    float totalArea = 0;         ///< square metres
    bool hasUV = true;           ///< the mesh has texture coordinates; without them every `uv` is 0
    /// The total area cut into as many equal stretches as there are triangles, and for each end
    /// of a stretch the first triangle whose cumulative area reaches it. A search starts there.
    std::vector<float> stretchEnds;
    std::vector<uint32_t> firstReachingEnd;

    /// The first triangle whose cumulative area is at least `target`, else the last: the same as
    /// a search by halving over all of them, within one stretch.
    size_t FirstReaching(float target) const;
};

/// Nothing when no triangle has an area.
std::optional<Ground> CollectGround(const Mesh& mesh, const Mat4& toWorld);

/// Uniform by area, from three draws.
GroundPoint SampleTri(const Ground& ground, SeededRandom& rng);

struct GroundLook {
    std::shared_ptr<Texture> texture;
    Color color = Colors::White;  ///< multiplies the texture
    Vec4 tiling{1, 1, 0, 0};      ///< scale, then offset
};

/// "_BaseMap" when the material has it, else "_MainTex" when it has that, else empty.
std::string MainTextureProperty(const Material& material);
Vec4 TilingOf(const Material& material, const std::string& textureProperty);

/// The first of its materials that holds a texture, else the first; null without any.
const Material* GroundMaterial(const MeshRenderer* renderer);
GroundLook ReadGroundLook(const MeshRenderer* renderer);

/// A texture's colours, in rows from the bottom.
struct MaskPixels {
    static constexpr int MaskReadSize = 512;

    int w = 0;  ///< texels
    int h = 0;  ///< texels
    std::vector<Vec4> colors;

    /// Each side is shrunk by itself to `MaskReadSize` at most.
    static MaskPixels Read(const Texture& texture);

    Vec4 SampleBilinearWrap(Vec2 uv) const;
};

}  // namespace Velmora::Game
