// Finds the two ends of the stair step that a pixel lies on, and blends it with its neighbour
// across the edge by as much as a straight line between those ends would cover.
#include "Include/Pass.glsl"
//! depthTest on

#ifdef FRAGMENT
const int SearchCount = 3;
const float Search[SearchCount] = float[](1.0, 2.5, 5.5);
const float Farthest = 9.0;

// x: how many pixels the edge runs along; y: how the brightness differs where it ends.
vec2 FindEnd(vec2 start, vec2 along, float level, float limit) {
    vec2 end = vec2(Farthest, 0.0);
    for (int i = SearchCount - 1; i >= 0; --i) {
        float change = Source(start + along * Search[i]).a - level;
        if (abs(change) > limit) end = vec2(Search[i] - 0.5, change);
    }
    return end;
}

void main() {
    vec4 after = textureGather(source, uv + pixel.xy * 0.5, 3);
    vec4 before = textureGather(source, uv - pixel.xy * 0.5, 3);
    float here = after.w, north = after.x, east = after.z, west = before.x, south = before.z;

    // The edge lies across the direction in which the brightness changes most.
    float diagonal = after.y - before.w;
    float acrossRows = abs(north + south - 2.0 * here) * 2.0 + abs(diagonal - east + west);
    float acrossColumns = abs(west + east - 2.0 * here) * 2.0 + abs(diagonal - north + south);
    bool lying = acrossRows >= acrossColumns;
    vec2 sides = (lying ? vec2(north, south) : vec2(east, west)) - here;
    bool forward = abs(sides.x) >= abs(sides.y);
    float jump = forward ? sides.x : sides.y;
    vec2 along = lying ? vec2(pixel.x, 0.0) : vec2(0.0, pixel.y);
    vec2 across = (pixel.xy - along) * (forward ? 1.0 : -1.0);

    vec2 onEdge = uv + across * 0.5;
    vec2 ahead = FindEnd(onEdge, along, here + jump * 0.5, abs(jump) * 0.2);
    vec2 behind = FindEnd(onEdge, -along, here + jump * 0.5, abs(jump) * 0.2);
    vec2 nearer = ahead.x < behind.x ? ahead : behind;
    float covered = nearer.y * jump > 0.0 ? 0.5 - nearer.x / (ahead.x + behind.x) : 0.0;

    // Specks and the shortest steps have no run to follow: they are softened by how far they stand
    // out from their surroundings.
    float around = (north + south + east + west) * 0.2 + (after.y + before.w) * 0.1;
    float speck = smoothstep(0.0, 1.0, abs(around - here) / max(abs(jump), 0.001));
    covered = max(covered, min(speck * speck * 1.2, 0.5));

    vec4 veil = textureLod(second, uv, 0.0);
    outColor = vec4(ToneMap(SceneColor(Source(uv + across * covered))) * veil.a + veil.rgb, 1.0);
}
#endif
