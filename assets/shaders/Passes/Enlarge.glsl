// Brings a finished picture that has fewer pixels up to the whole output, sharpened across its
// edges, from eight texels: the four around the output pixel, and beyond them the nearer row's
// texel on either side and the nearer column's above and below.
//
// A linear blend of the four is made a cubic that passes through every texel and keeps an edge
// steeper: in each direction, the blend loses the change of the change of the texels there,
// times how far the pixel lies between two texel centres. How that sharpening is shared between
// the two directions follows the four: wholly across an edge, none along it, so that a slanted
// edge does not come out as stairs; halves where they show no edge. The result stays within the
// range of the four, so nothing rings and a flat colour stays exactly flat.
//
// STRETCH: the S-shaped linear stretch that the sharpening replaced, kept so that the two can be
// measured against each other.
//! keywords STRETCH
#include "Include/Pass.glsl"

#ifdef FRAGMENT
#if defined(STRETCH)
void main() {
    vec2 texels = vec2(textureSize(source, 0));
    vec2 at = uv * texels - 0.5;
    vec2 base = floor(at);
    vec2 between = at - base;
    between *= between * (3.0 - 2.0 * between);
    outColor = vec4(Source((base + 0.5 + between) / texels).rgb, 1.0);
}
#else
// How much brightness has to change across the four to count as an edge, squared.
const float Edge = 1.0 / 1024.0;

ivec2 cell;
ivec2 last;

vec3 Texel(int x, int y) {
    return texelFetch(source, clamp(cell + ivec2(x, y), ivec2(0), last), 0).rgb;
}

float Brightness(vec3 color) {
    return dot(color, vec3(0.299, 0.587, 0.114));
}

void main() {
    ivec2 size = textureSize(source, 0);
    vec2 at = uv * vec2(size) - 0.5;
    vec2 corner = floor(at);
    cell = ivec2(corner);
    last = size - 1;
    vec2 between = at - corner;

    // With rows upward: a b below, c d above.
    vec3 a = Texel(0, 0), b = Texel(1, 0), c = Texel(0, 1), d = Texel(1, 1);
    ivec2 nearer = ivec2(step(0.5, between));
    vec3 rowLeft = nearer.y == 0 ? a : c, rowRight = nearer.y == 0 ? b : d;
    vec3 columnLow = nearer.x == 0 ? a : b, columnHigh = nearer.x == 0 ? c : d;
    vec3 bendAcross = mix(Texel(-1, nearer.y) + rowRight - 2.0 * rowLeft,
                          rowLeft + Texel(2, nearer.y) - 2.0 * rowRight, between.x);
    vec3 bendUp = mix(Texel(nearer.x, -1) + columnHigh - 2.0 * columnLow,
                      columnLow + Texel(nearer.x, 2) - 2.0 * columnHigh, between.y);

    // The share of the sharpening that goes across columns: 1 on an upright edge, 0 on a lying
    // one, a half on a slant or where there is none.
    float la = Brightness(a), lb = Brightness(b), lc = Brightness(c), ld = Brightness(d);
    float rightward = lb - la + ld - lc, upward = lc - la + ld - lb;
    float acrossColumns = (rightward * rightward + Edge) /
                          (rightward * rightward + upward * upward + 2.0 * Edge);
    vec2 bend = between * (1.0 - between) * vec2(acrossColumns, 1.0 - acrossColumns);

    vec3 blend = mix(mix(a, b, between.x), mix(c, d, between.x), between.y);
    vec3 sharp = blend - bend.x * bendAcross - bend.y * bendUp;
    outColor = vec4(clamp(sharp, min(min(a, b), min(c, d)), max(max(a, b), max(c, d))), 1.0);
}
#endif
#endif
