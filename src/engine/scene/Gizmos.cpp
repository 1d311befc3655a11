/*
 * Builds wire cubes and spheres out of single segments passed to `Line`.
 */
#include "engine/scene/Gizmos.h"

namespace Velmora {

void Gizmos::WireCube(Vec3 center, Vec3 size) {
    // Bits 0, 1 and 2 choose the side in x, y and z: 5 gives (0.5, -0.5, 0.5) times the size.
    const auto corner = [&](int bits) {
        return center + size * (Vec3(bits & 1, bits >> 1 & 1, bits >> 2) - 0.5f);
    };
    for (int bits = 0; bits < 8; ++bits) {
        for (const int axis : {1, 2, 4}) {
            // Going only from a clear bit to a set one draws each of the 12 edges once.
            if (!(bits & axis)) Line(corner(bits), corner(bits | axis));
        }
    }
}

void Gizmos::WireSphere(Vec3 center, float radius) {
    constexpr int Steps = 24;
    for (int axis = 0; axis < 3; ++axis) {
        const auto point = [&](int step) {
            Vec3 offset(0);
            offset[axis] = std::cos(Tau * float(step) / Steps);
            offset[(axis + 1) % 3] = std::sin(Tau * float(step) / Steps);
            return center + offset * radius;
        };
        for (int step = 0; step < Steps; ++step) Line(point(step), point(step + 1));
    }
}

}  // namespace Velmora
