// Gathers what is brighter than settings.x into a small picture.
#include "Include/Pass.glsl"

#ifdef FRAGMENT
void main() {
    vec3 sum = vec3(0.0);
    for (int y = -1; y <= 1; ++y) {
        for (int x = -1; x <= 1; ++x) {
            vec3 color = SceneColor(Source(uv + vec2(x, y) * pixel.xy * 0.375));
            float peak = max(max(color.r, color.g), max(color.b, 0.001));
            sum += color * (max(peak - settings.x, 0.0) / peak);
        }
    }
    outColor = vec4(sum * (2.0 / 9.0), 1.0);
}
#endif
