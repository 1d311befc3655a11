#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/drawing/MeshOnGpu.h"

namespace Velmora {

/// A submesh's triangles dealt out into small pieces that each lie close together, in a mesh of
/// their own, so that the few pieces around a spot can be drawn alone. The mesh shares the
/// source's vertices as they were when it was made, and sends the GPU its own copy of them.
class MeshPieces {
public:
    /// Pieces have at most this many triangles, and a submesh with no more is one piece.
    static constexpr int MostTriangles = 64;

    struct Piece {
        MeshData::Submesh range;  ///< in `Mesh`
        Bounds bounds;            ///< in the mesh's own space
    };

    MeshPieces(std::shared_ptr<MeshOnGpu> source, MeshData::Submesh range);

    /// Drawn as the source is, with the triangles in the order of the pieces, and in each piece in
    /// the source's order.
    const std::shared_ptr<MeshOnGpu>& Mesh() const { return _mesh; }
    /// Side by side in the mesh, and those next to each other there lie near each other.
    std::span<const Piece> Pieces() const { return _pieces; }

private:
    std::shared_ptr<MeshOnGpu> _source;  ///< kept, so that no other mesh takes its place
    std::shared_ptr<MeshOnGpu> _mesh;
    std::vector<Piece> _pieces;
};

}  // namespace Velmora
