// Lays the veil (second) over the scene. It also marks the sharp edges in the depth, so that the
// dear pass that smooths them runs nowhere else.
#include "Include/Pass.glsl"
//! depthWrite on

#ifdef FRAGMENT
void main() {
    vec4 veil = textureLod(second, uv, 0.0);
    vec3 sharp = texelFetch(source, ivec2(gl_FragCoord.xy), 0).rgb;
    outColor = vec4(ToneMap(sharp) * veil.a + veil.rgb, 1.0);

    vec4 after = textureGather(source, uv + pixel.xy * 0.5, 3);
    vec4 before = textureGather(source, uv - pixel.xy * 0.5, 3);
    vec4 steps = abs(vec4(after.xz, before.xz) - after.w);
    float contrast = max(max(steps.x, steps.y), max(steps.z, steps.w));
    gl_FragDepth = step(0.035, contrast * veil.a);
}
#endif
