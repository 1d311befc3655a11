/*
 * Turns a mesh into world-space triangles that can be picked at random by area, and reads the look
 * of the ground's material and the colours of a mask. CollectGround fills `tris` and `cumArea` in
 * step, then a table that lets FirstReaching search a short run of triangles. SampleTri relies on
 * that table, so it needs a Ground that CollectGround has returned. MaskPixels keeps a reduced
 * copy of a texture for repeated lookups.
 */
#include "game/scenery/Ground.h"

#include <glm/matrix.hpp>

namespace Velmora::Game {
namespace {

constexpr float SmallestArea = 1e-8f;

/// `pixel(x, y)` is asked for the four pixels around `uv`, which may lie one beyond an edge.
template <class Pixel>
Vec4 Bilinear(Vec2 uv, int w, int h, Pixel pixel) {
    // Texel centres lie at half steps: with w = 4, u = 0.5 gives 1.5, an even blend of columns 1
    // and 2.
    const Vec2 at = uv * Vec2(w, h) - 0.5f;
    const int x = FloorToInt(at.x);
    const int y = FloorToInt(at.y);
    const Vec2 t = at - Vec2(x, y);
    return Lerp(Lerp(pixel(x, y), pixel(x + 1, y), t.x),
                Lerp(pixel(x, y + 1), pixel(x + 1, y + 1), t.x), t.y);
}

}  // namespace

std::optional<Ground> CollectGround(const Mesh& mesh, const Mat4& toWorld) {
    const MeshData& data = mesh.Data();
    const bool hasNormals = data.normals.size() == data.positions.size();
    // The inverse transpose keeps normals square to the surface when the object is scaled
    // unevenly.
    const Mat4 normalMatrix = glm::transpose(Inverse(toWorld));
    Ground ground{.hasUV = data.uvs.size() == data.positions.size()};

    std::vector<GroundPoint> vertices(data.positions.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        vertices[i].pos = TransformPoint(toWorld, data.positions[i]);
        if (hasNormals)
            vertices[i].normal = Normalized(TransformVector(normalMatrix, data.normals[i]));
        if (ground.hasUV) vertices[i].uv = data.uvs[i];
    }
    for (int submesh = 0; submesh < mesh.SubmeshCount(); ++submesh) {
        const auto [first, count] = mesh.GetSubmesh(submesh);
        for (uint32_t i = first; i + 2 < first + count; i += 3) {
            const auto corner = [&](int k) { return vertices.at(data.indices.at(i + k)); };
            Ground::Tri tri{corner(0), corner(1), corner(2)};
            const Vec3 cross = glm::cross(tri[1].pos - tri[0].pos, tri[2].pos - tri[0].pos);
            const float area = glm::length(cross) / 2;
            // Written this way round so that a NaN area is skipped too; one would spoil every
            // later sum.
            if (!(area > SmallestArea)) continue;
            if (!hasNormals) tri[0].normal = tri[1].normal = tri[2].normal = Normalized(cross);
            ground.totalArea += area;
            ground.tris.push_back(tri);
            ground.cumArea.push_back(ground.totalArea);
        }
    }
    // From here on there is a triangle and a total above zero, which the divisions below and in
    // FirstReaching need.
    if (ground.tris.empty()) return std::nullopt;

    const size_t stretches = ground.tris.size();
    // Areas 1 and 3 give `cumArea` {1, 4}, ends 0, 2 and 4, and first triangles 0, 1 and 1. The
    // search leaves out the last triangle, so that one is the answer even if rounding lifts an end
    // above the total.
    for (size_t k = 0; k <= stretches; ++k) {
        const float end = ground.totalArea * float(k) / float(stretches);
        const auto reaching =
            std::lower_bound(ground.cumArea.begin(), ground.cumArea.end() - 1, end);
        ground.stretchEnds.push_back(end);
        ground.firstReachingEnd.push_back(uint32_t(reaching - ground.cumArea.begin()));
    }
    return ground;
}

size_t Ground::FirstReaching(float target) const {
    const size_t stretches = stretchEnds.size() - 1;
    // With areas 1 and 3, a target of 1.5 gives 0.75, so stretch 0, and the search there ends at
    // triangle 1.
    const float share = target / totalArea * float(stretches);
    size_t k = share > 0 ? std::min(size_t(share), stretches - 1) : 0;
    // The division may round across an end.
    while (k > 0 && stretchEnds[k] > target) --k;
    while (k + 1 < stretches && stretchEnds[k + 1] <= target) ++k;
    // The stretch's last candidate is taken when nothing before it reaches the target.
    const auto first = cumArea.begin() + firstReachingEnd[k];
    const auto last = cumArea.begin() + firstReachingEnd[k + 1];
    return size_t(std::lower_bound(first, last, target) - cumArea.begin());
}

GroundPoint SampleTri(const Ground& ground, SeededRandom& rng) {
    const float target = rng.NextFloat() * ground.totalArea;
    const auto& [a, b, c] = ground.tris[ground.FirstReaching(target)];
    // The square root keeps points from crowding near `a`: a quarter of the area lies within half
    // the way to the far side, and a draw of 0.25 gives q = 0.5.
    const float q = std::sqrt(rng.NextFloat());
    const float r = rng.NextFloat();
    const Vec3 w(1 - q, q * (1 - r), q * r);
    return {a.pos * w.x + b.pos * w.y + c.pos * w.z,
            Normalized(a.normal * w.x + b.normal * w.y + c.normal * w.z),
            a.uv * w.x + b.uv * w.y + c.uv * w.z};
}

std::string MainTextureProperty(const Material& material) {
    return material.Has("_BaseMap") ? "_BaseMap" : material.Has("_MainTex") ? "_MainTex" : "";
}

Vec4 TilingOf(const Material& material, const std::string& textureProperty) {
    return material.GetVector(textureProperty + "_ST").value_or(Vec4(1, 1, 0, 0));
}

const Material* GroundMaterial(const MeshRenderer* renderer) {
    if (!renderer) return nullptr;
    const Material* first = nullptr;
    for (const auto& material : renderer->materials) {
        if (!material) continue;
        if (material->GetTexture("_BaseMap") || material->GetTexture("_MainTex"))
            return material.get();
        if (!first) first = material.get();
    }
    return first;
}

GroundLook ReadGroundLook(const MeshRenderer* renderer) {
    const Material* material = GroundMaterial(renderer);
    // The default look has no texture, white as its colour and a tiling that changes nothing.
    if (!material) return {};
    const std::string property = MainTextureProperty(*material);
    return {material->GetTexture(property),
            material->GetColor("_BaseColor")
                .value_or(material->GetColor("_Color").value_or(Colors::White)),
            TilingOf(*material, property)};
}

MaskPixels MaskPixels::Read(const Texture& texture) {
    const Bitmap& picture = texture.Pixels();
    const auto pixel = [&](int x, int y) {
        // Clamping repeats the border texels that Bilinear asks for beyond an edge, and y is
        // turned over so that row 0 is the bitmap's last.
        const Color32 c = picture.At(Clamp(x, 0, picture.width - 1),
                                     Clamp(picture.height - 1 - y, 0, picture.height - 1));
        return Vec4(c.r, c.g, c.b, c.a) / 255.0f;
    };
    MaskPixels mask{std::min(picture.width, MaskReadSize), std::min(picture.height, MaskReadSize)};
    mask.colors.reserve(size_t(mask.w) * mask.h);
    for (int y = 0; y < mask.h; ++y) {
        for (int x = 0; x < mask.w; ++x) {
            const Vec2 uv = (Vec2(x, y) + 0.5f) / Vec2(mask.w, mask.h);
            // This blends four texels and does not average an area: from 2048 to 512, column 0
            // falls at 1.5 and mixes source columns 1 and 2.
            mask.colors.push_back(Bilinear(uv, picture.width, picture.height, pixel));
        }
    }
    return mask;
}

Vec4 MaskPixels::SampleBilinearWrap(Vec2 uv) const {
    const Vec2 wrapped(Clamp01(uv.x - std::floor(uv.x)), Clamp01(uv.y - std::floor(uv.y)));
    // The size is added before the remainder because -1 % w is negative in C++; column -1 becomes
    // w - 1, and column w becomes 0.
    return Bilinear(wrapped, w, h,
                    [&](int x, int y) { return colors[(x + w) % w + (y + h) % h * w]; });
}

}  // namespace Velmora::Game
