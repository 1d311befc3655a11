// Lays the veil (second) over the scene. It also marks the sharp edges in the depth, so that the
// dear pass that smooths them runs nowhere else.
#include "Include/Pass.glsl"
//! depthWrite on

#ifdef FRAGMENT
void main() {
    vec4 veil = textureLod(second, uv, 0.0);
    vec4 sharp = texelFetch(source, ivec2(gl_FragCoord.xy), 0);
    outColor = vec4(ToneMap(SceneColor(sharp)) * veil.a + veil.rgb, 1.0);

    // Pixels are shaded in blocks of four. Derivatives see the neighbours within the block, and one
    // gather those outside it.
    vec2 parity = fract(gl_FragCoord.xy * 0.5) - 0.5;
    vec2 outward = sign(parity * vec2(dFdx(parity.x), dFdy(parity.y)));
    vec4 steps = abs(textureGather(source, uv + outward * pixel.xy * 0.5, 3) - sharp.a);
    float contrast = max(max(max(steps.x, steps.y), max(steps.z, steps.w)), fwidth(sharp.a));
    gl_FragDepth = step(0.05, contrast * veil.a);
}
#endif
