#pragma once

#include "engine/render/Mesh.h"

namespace Velmora::Instruments::Harmonica {

/// A bubble's outline: radii at even angles from +x toward +y, and how fast each is changing.
class BubbleFilm {
public:
    struct Spring {
        float frequency = 0;  ///< swings a second
        float dampRatio = 0;
        float tension = 0;  ///< how hard neighbouring points pull each other level
    };

    int Count() const { return int(_radii.size()); }
    /// Becomes a still circle.
    void Reset(int count, float radius);

    /// The shape while being blown: a tail toward +x, and a flutter that moves with `noiseAt`.
    /// Both sizes are shares of the radius.
    void Blow(float radius, float tailLength, float flutter, Vec2 noiseAt);
    /// Gives every point a random radial speed of up to `speed`.
    void Kick(float speed);
    /// Swings toward a circle that is stretched by the share `stretch` along the angle `heading`,
    /// in radians.
    void Swing(float radius, float stretch, float heading, const Spring& spring, float dt);
    /// Goes the share `amount` of the way back to the circle's area.
    void KeepArea(float radius, float amount);

    /// The centre, then an inner ring, then the outline.
    std::span<const Vec3> Vertices();
    MeshData BuildMesh(Color color);

private:
    std::vector<Vec2> _directions;
    std::vector<float> _radii;
    std::vector<float> _speeds;
    std::vector<Vec3> _vertices;
};

}  // namespace Velmora::Instruments::Harmonica
