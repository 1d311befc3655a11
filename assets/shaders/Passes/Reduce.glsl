// Halves the scene, and keeps in alpha how far out of focus it is: 0 near, 0.5 sharp, 1 far.
// second: the depth. settings: from depth to the blur's radius, as a share of the widest.
#include "Include/Pass.glsl"

#ifdef FRAGMENT
void main() {
    vec4 depths = textureGather(second, uv);
    float nearest = min(min(depths.x, depths.y), min(depths.z, depths.w));
    float radius = clamp(nearest * settings.x + settings.y, -1.0, 1.0);
    outColor = vec4(ToneMap(SceneColor(Source(uv))), radius * 0.5 + 0.5);
}
#endif
