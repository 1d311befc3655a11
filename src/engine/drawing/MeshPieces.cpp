#include "engine/drawing/MeshPieces.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace Velmora {
namespace {

using Triangle = std::array<uint32_t, 3>;
using Vertices = std::vector<MeshOnGpu::Vertex>;
/// A run of the triangles in their new order, from its first up to but not including its last.
using Part = std::pair<size_t, size_t>;

std::vector<Triangle> TrianglesOf(const MeshOnGpu& mesh, MeshData::Submesh range) {
    const std::vector<uint32_t> unpacked = mesh.Indices(range);
    std::vector<Triangle> triangles(unpacked.size() / 3);
    for (size_t i = 0; i < triangles.size(); ++i)
        triangles[i] = {unpacked[i * 3], unpacked[i * 3 + 1], unpacked[i * 3 + 2]};
    return triangles;
}

std::vector<Vec3> MiddlesOf(std::span<const Triangle> triangles, const Vertices& vertices) {
    std::vector<Vec3> middles(triangles.size());
    for (size_t i = 0; i < triangles.size(); ++i) {
        const Triangle& t = triangles[i];
        middles[i] =
            (vertices[t[0]].position + vertices[t[1]].position + vertices[t[2]].position) / 3.0f;
    }
    return middles;
}

/// Halves the triangles from `begin` to `end` of `order` across the longest side of their
/// middles, again and again, until each part is small.
void Halve(std::span<const Vec3> middles, std::vector<uint32_t>& order, size_t begin, size_t end,
           std::vector<Part>& parts) {
    if (end - begin <= size_t(MeshPieces::MostTriangles)) {
        if (end > begin) parts.emplace_back(begin, end);
        return;
    }
    Bounds around{middles[order[begin]], middles[order[begin]]};
    for (size_t i = begin; i < end; ++i) around.Include(middles[order[i]]);
    const Vec3 size = around.Size();
    const int axis = size.x >= size.y && size.x >= size.z ? 0 : size.y >= size.z ? 1 : 2;
    const size_t middle = begin + (end - begin) / 2;
    std::nth_element(order.begin() + long(begin), order.begin() + long(middle),
                     order.begin() + long(end),
                     [&](uint32_t a, uint32_t b) { return middles[a][axis] < middles[b][axis]; });
    Halve(middles, order, begin, middle, parts);
    Halve(middles, order, middle, end, parts);
}

}  // namespace

MeshPieces::MeshPieces(std::shared_ptr<MeshOnGpu> source, MeshData::Submesh range)
    : _source(std::move(source)), _mesh(std::make_shared<MeshOnGpu>()) {
    const auto vertices = _source->Vertices();
    const std::vector<Triangle> triangles = TrianglesOf(*_source, range);
    std::vector<uint32_t> order(triangles.size());
    std::iota(order.begin(), order.end(), 0);
    std::vector<Part> parts;
    Halve(MiddlesOf(triangles, *vertices), order, 0, order.size(), parts);
    // Where two triangles lie at the same depth, the one drawn last shows. Drawn again over what
    // was drawn of the whole submesh, a piece shows the same where its triangles keep their order;
    // two that lie together are nearly always in the same piece.
    for (const auto& [begin, end] : parts)
        std::sort(order.begin() + long(begin), order.begin() + long(end));

    std::vector<uint32_t> indices;
    indices.reserve(order.size() * 3);
    for (const auto& [begin, end] : parts) {
        Piece piece{.range = {uint32_t(indices.size()), uint32_t((end - begin) * 3)}};
        const Vec3 first = (*vertices)[triangles[order[begin]][0]].position;
        piece.bounds = {first, first};
        for (size_t i = begin; i < end; ++i) {
            for (const uint32_t index : triangles[order[i]]) {
                piece.bounds.Include((*vertices)[index].position);
                indices.push_back(index);
            }
        }
        _pieces.push_back(piece);
    }
    const int indexSize = _source->IndexSize();
    _mesh->Reshape({.vertices = vertices,
                    .indices = MeshOnGpu::Pack(indices, indexSize),
                    .indexSize = indexSize});
}

}  // namespace Velmora
