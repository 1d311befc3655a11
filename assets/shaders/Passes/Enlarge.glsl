// Brings a finished picture that has fewer pixels up to the whole output, sharpened across its
// edges, from eight texels: the four around the output pixel, and beyond them one on either side
// in the row of the texel nearest the pixel, and one above and one below in its column.
//
// A linear blend of the four is made a cubic that passes through every texel and keeps an edge
// steeper: in each direction, the blend loses the change of the change of the texels there,
// times how far the pixel lies between two texel centres. How that sharpening is shared between
// the two directions follows the four: wholly across an edge, none along it, so that a slanted
// edge does not come out as stairs; halves where they show no edge. The result stays within the
// range of the four, so nothing rings and a flat colour stays exactly flat.
//
// STRETCH: an S-shaped stretch from one linear tap, for pictures that have no time to spare for
// the sharpening.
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

ivec2 last;

vec3 Texel(ivec2 at) {
    return texelFetch(source, clamp(at, ivec2(0), last), 0).rgb;
}

float Brightness(vec3 color) {
    return dot(color, vec3(0.299, 0.587, 0.114));
}

void main() {
    ivec2 size = textureSize(source, 0);
    last = size - 1;
    // The four are named from the texel nearest the pixel: `near`, `side` beside it toward the
    // pixel, `above` above or below it toward the pixel, and `far` across from it. Named so, the
    // same sums serve all four quarters of a texel, with no choosing between texels.
    vec2 at = uv * vec2(size) - 0.5;
    vec2 nearest = floor(at + 0.5);
    vec2 offset = at - nearest;
    vec2 t = abs(offset);  // how far the pixel lies from the nearest texel's centre, at most 0.5
    ivec2 n = ivec2(nearest);
    ivec2 toward = ivec2(step(0.0, offset)) * 2 - 1;
    ivec2 sideways = ivec2(toward.x, 0), upways = ivec2(0, toward.y);

    vec3 near = Texel(n), side = Texel(n + sideways), above = Texel(n + upways),
         far = Texel(n + toward);
    vec3 bendAcross = mix(Texel(n - sideways) + side - 2.0 * near,
                          near + Texel(n + 2 * sideways) - 2.0 * side, t.x);
    vec3 bendUp = mix(Texel(n - upways) + above - 2.0 * near,
                      near + Texel(n + 2 * upways) - 2.0 * above, t.y);

    // The share of the sharpening that goes across columns: 1 on an upright edge, 0 on a lying
    // one, a half on a slant or where there is none.
    float ln = Brightness(near), ls = Brightness(side), la = Brightness(above), lf = Brightness(far);
    float sideward = ls - ln + lf - la, upward = la - ln + lf - ls;
    float acrossColumns = (sideward * sideward + Edge) /
                          (sideward * sideward + upward * upward + 2.0 * Edge);
    vec2 bend = t * (1.0 - t) * vec2(acrossColumns, 1.0 - acrossColumns);

    vec3 blend = mix(mix(near, side, t.x), mix(above, far, t.x), t.y);
    vec3 sharp = blend - bend.x * bendAcross - bend.y * bendUp;
    outColor = vec4(clamp(sharp, min(min(near, side), min(above, far)),
                          max(max(near, side), max(above, far))), 1.0);
}
#endif
#endif
