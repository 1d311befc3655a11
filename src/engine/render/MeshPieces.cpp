/*
 * Regroups the triangles of one submesh so that neighbours lie together in the index list, cut
 * into small pieces with bounds of their own. The triangles are halved by their middles until each
 * part is small enough, then written part by part into a new mesh that uses the source's vertices.
 */
#include "engine/render/MeshPieces.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>

namespace Velmora {
namespace {

using Triangle = std::array<uint32_t, 3>;

// `range` counts indices, not bytes: with two-byte indices, index 6 is read from byte 12. One or
// two indices left over at the end are dropped, so 8 give two triangles.
std::vector<Triangle> ReadTriangles(const std::vector<std::byte>& bytes, int indexSize,
                                    MeshData::Submesh range) {
    std::vector<Triangle> triangles(range.indexCount / 3);
    for (size_t at = 0; at < triangles.size() * 3; ++at) {
        const size_t offset = (range.firstIndex + at) * size_t(indexSize);
        uint32_t index = 0;
        if (indexSize == 2) {
            uint16_t narrow = 0;
            std::memcpy(&narrow, bytes.data() + offset, sizeof narrow);
            index = narrow;
        } else {
            std::memcpy(&index, bytes.data() + offset, sizeof index);
        }
        triangles[at / 3][at % 3] = index;
    }
    return triangles;
}

}  // namespace

MeshPieces::MeshPieces(std::shared_ptr<MeshOnGpu> source, MeshData::Submesh range)
    : _source(std::move(source)), _mesh(std::make_shared<MeshOnGpu>()) {
    const auto vertices = _source->Vertices();
    const int indexSize = _source->IndexSize();
    const std::vector<Triangle> triangles = ReadTriangles(*_source->Indices(), indexSize, range);
    std::vector<Vec3> middles(triangles.size());
    for (size_t i = 0; i < triangles.size(); ++i) {
        const Triangle& t = triangles[i];
        middles[i] =
            ((*vertices)[t[0]].position + (*vertices)[t[1]].position + (*vertices)[t[2]].position) /
            3.0f;
    }

    // Halved across the longest side of their middles, again and again, until each part is small.
    std::vector<uint32_t> order(triangles.size());
    // Only these triangle numbers are rearranged; each part is a begin and end within them.
    std::iota(order.begin(), order.end(), 0);
    std::vector<std::pair<size_t, size_t>> parts;
    const auto split = [&](auto& self, size_t begin, size_t end) -> void {
        // If the limit were 64, 200 triangles would become two parts of 100 and then four of 50.
        // An empty range yields no part at all.
        if (end - begin <= size_t(MostTriangles)) {
            if (end > begin) parts.emplace_back(begin, end);
            return;
        }
        Bounds around{middles[order[begin]], middles[order[begin]]};
        for (size_t i = begin; i < end; ++i) around.Include(middles[order[i]]);
        const Vec3 size = around.Size();
        const int axis = size.x >= size.y && size.x >= size.z ? 0 : size.y >= size.z ? 1 : 2;
        // Halved by count and not by position, so 5 triangles split into 2 and 3. Neither side is
        // empty even when all the middles coincide, which lets the recursion end.
        const size_t middle = begin + (end - begin) / 2;
        // Only partitions: no middle in the first half lies beyond one in the second along the
        // axis. The order within a half does not matter, so a full sort would be wasted.
        std::nth_element(
            order.begin() + long(begin), order.begin() + long(middle), order.begin() + long(end),
            [&](uint32_t a, uint32_t b) { return middles[a][axis] < middles[b][axis]; });
        self(self, begin, middle);
        self(self, middle, end);
    };
    split(split, 0, order.size());

    // The width of the source's indices still fits, as the numbers refer to the same vertices.
    auto indices = std::make_shared<std::vector<std::byte>>(order.size() * 3 * size_t(indexSize));
    size_t written = 0;
    for (const auto& [begin, end] : parts) {
        // `written` counts indices, so the pieces lie end to end: after a first piece of 50
        // triangles, the next starts at 150.
        Piece piece{.range = {uint32_t(written), uint32_t((end - begin) * 3)}};
        const Vec3 first = (*vertices)[triangles[order[begin]][0]].position;
        piece.bounds = {first, first};
        for (size_t i = begin; i < end; ++i) {
            for (const uint32_t index : triangles[order[i]]) {
                // Grown by the corners, not the middles used for splitting, so that whole
                // triangles are enclosed.
                piece.bounds.Include((*vertices)[index].position);
                std::byte* to = indices->data() + written * size_t(indexSize);
                if (indexSize == 2) {
                    const auto narrow = uint16_t(index);
                    std::memcpy(to, &narrow, sizeof narrow);
                } else {
                    std::memcpy(to, &index, sizeof index);
                }
                ++written;
            }
        }
        _pieces.push_back(piece);
    }
    _mesh->Reshape({.vertices = vertices, .indices = std::move(indices), .indexSize = indexSize});
}

}  // namespace Velmora
