// Everything soft, at half size: the blurred picture and the bloom, to be laid over the sharp
// picture, of which alpha says how much still shows.
// source: the reduced scene. second: the glow. settings: the widest radius in pixels, the bloom.
//! keywords DEFOCUS SLIGHT BLOOM
#include "Include/Pass.glsl"

#ifdef FRAGMENT
// Points that cover the unit disc evenly; z is the distance from its middle.
#ifdef SLIGHT
const int TapCount = 4;
const vec3 Taps[TapCount] = vec3[](
    vec3(0.70, 0.29, 0.76), vec3(-0.29, 0.70, 0.76), vec3(-0.70, -0.29, 0.76),
    vec3(0.29, -0.70, 0.76));
#else
const int TapCount = 10;
const vec3 Taps[TapCount] = vec3[](
    vec3(0.42, 0.11, 0.43), vec3(-0.30, 0.31, 0.43), vec3(-0.12, -0.42, 0.43),
    vec3(0.00, 0.85, 0.85), vec3(0.66, 0.53, 0.85), vec3(0.83, -0.19, 0.85),
    vec3(0.37, -0.77, 0.85), vec3(-0.37, -0.77, 0.85), vec3(-0.83, -0.19, 0.85),
    vec3(-0.66, 0.53, 0.85));
#endif

float Radius(vec4 texel) {
    return abs(texel.a * 2.0 - 1.0) * settings.x;
}

vec4 Defocused() {
    vec4 middle = Source(uv);
    float radius = Radius(middle);
    // Being at half size is itself a blur of most of a pixel.
    float spread = sqrt(max(radius * radius - 0.6, 0.0));
    vec4 sum = vec4(middle.rgb, 1.0) * 0.7;
    for (int i = 0; i < TapCount; ++i) {
        vec4 tap = Source(uv + Taps[i].xy * pixel.xy * spread);
        // A tap counts only if its own blur reaches here, so sharp things have no halo.
        sum += vec4(tap.rgb, 1.0) * clamp(Radius(tap) - Taps[i].z * spread + 0.3, 0.0, 1.0);
    }
    float blurred = smoothstep(0.25, 0.85, radius);
    return vec4(sum.rgb * (blurred / sum.a), 1.0 - blurred);
}

void main() {
    outColor = vec4(0.0, 0.0, 0.0, 1.0);
#ifdef DEFOCUS
    outColor = Defocused();
#endif
#ifdef BLOOM
    outColor.rgb += textureLod(second, uv, 0.0).rgb * settings.y;
#endif
}
#endif
