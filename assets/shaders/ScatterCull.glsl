// Lists the clumps whose bounding spheres a camera can see.
//! compute
//! keywords CullScatter
#include "Include/Scatter.glsl"

layout(local_size_x = 64) in;
layout(std430, binding = 0) readonly buffer _Instances { Record records[]; };
layout(std430, binding = 1) buffer _Visible { uint visibleCount; uint visible[]; };
// The records of the clumps kept, in the order of `visible`, for the draw to feed its vertices.
layout(std430, binding = 2) writeonly buffer _Kept { Record kept[]; };
uniform int _Count;
uniform vec4 _Planes[6];
uniform vec4 _CamPos;
uniform float _MaxDist;
uniform float _BoundsCenterY;
uniform float _BoundsRadius;

#ifdef CullScatter
void main() {
    uint index = gl_GlobalInvocationID.x;
    if (index >= uint(_Count)) return;
    Record record = records[index];
    vec3 scale = ScaleOf(record);
    vec3 center = RootOf(record) + UpOf(record) * (_BoundsCenterY * scale.y);
    float radius = _BoundsRadius * max(scale.x, max(scale.y, scale.z));

    bool seen = _MaxDist <= 0.0 || distance(center, _CamPos.xyz) <= _MaxDist;
    for (int i = 0; i < 6; ++i) seen = seen && dot(_Planes[i], vec4(center, 1.0)) >= -radius;
    if (!seen) return;
    uint slot = atomicAdd(visibleCount, 1u);
    visible[slot] = index;
    kept[slot] = record;
}
#endif
