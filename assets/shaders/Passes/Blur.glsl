// A Gaussian blur along settings.xy; each tap falls between two texels and takes both.
#include "Include/Pass.glsl"

#ifdef FRAGMENT
vec4 Pair(float texels) {
    vec2 offset = settings.xy * pixel.xy * texels;
    return Source(uv - offset) + Source(uv + offset);
}

void main() {
    outColor = Source(uv) * 0.1760 + Pair(1.429) * 0.2803 + Pair(3.337) * 0.1108 +
               Pair(5.249) * 0.0209;
}
#endif
