#pragma once

#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace Velmora {

/// Collects the world-space guide lines that a component draws for whoever is tuning it.
class Gizmos {
public:
    struct Segment {
        Vec3 from, to;
        Color color;
    };

    Color color;  ///< of whatever is drawn next
    std::vector<Segment> segments;

    void Line(Vec3 from, Vec3 to) { segments.push_back({from, to, color}); }
    void WireCube(Vec3 center, Vec3 size);
    void WireSphere(Vec3 center, float radius);
};

}  // namespace Velmora
