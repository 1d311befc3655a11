#include "engine/drawing/MeshPieces.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace Velmora {
namespace {

using Triangle = std::array<uint32_t, 3>;

}  // namespace

MeshPieces::MeshPieces(std::shared_ptr<MeshOnGpu> source, MeshData::Submesh range)
    : _source(std::move(source)), _mesh(std::make_shared<MeshOnGpu>()) {
    const auto vertices = _source->Vertices();
    const int indexSize = _source->IndexSize();
    const std::vector<uint32_t> unpacked = _source->Indices(range);
    std::vector<Triangle> triangles(unpacked.size() / 3);
    for (size_t i = 0; i < triangles.size(); ++i)
        triangles[i] = {unpacked[i * 3], unpacked[i * 3 + 1], unpacked[i * 3 + 2]};
    std::vector<Vec3> middles(triangles.size());
    for (size_t i = 0; i < triangles.size(); ++i) {
        const Triangle& t = triangles[i];
        middles[i] =
            ((*vertices)[t[0]].position + (*vertices)[t[1]].position + (*vertices)[t[2]].position) /
            3.0f;
    }

    // Halved across the longest side of their middles, again and again, until each part is small.
    std::vector<uint32_t> order(triangles.size());
    std::iota(order.begin(), order.end(), 0);
    std::vector<std::pair<size_t, size_t>> parts;
    const auto split = [&](auto& self, size_t begin, size_t end) -> void {
        if (end - begin <= size_t(MostTriangles)) {
            if (end > begin) parts.emplace_back(begin, end);
            return;
        }
        Bounds around{middles[order[begin]], middles[order[begin]]};
        for (size_t i = begin; i < end; ++i) around.Include(middles[order[i]]);
        const Vec3 size = around.Size();
        const int axis = size.x >= size.y && size.x >= size.z ? 0 : size.y >= size.z ? 1 : 2;
        const size_t middle = begin + (end - begin) / 2;
        std::nth_element(
            order.begin() + long(begin), order.begin() + long(middle), order.begin() + long(end),
            [&](uint32_t a, uint32_t b) { return middles[a][axis] < middles[b][axis]; });
        self(self, begin, middle);
        self(self, middle, end);
    };
    split(split, 0, order.size());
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
    _mesh->Reshape({.vertices = vertices,
                    .indices = MeshOnGpu::Pack(indices, indexSize),
                    .indexSize = indexSize});
}

}  // namespace Velmora
