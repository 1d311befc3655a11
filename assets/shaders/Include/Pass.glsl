// One triangle over the whole output, half way into its depth.
//! depthTest off
//! depthWrite off
//! cullBack off

VARYING vec2 uv;

#ifdef VERTEX
void main() {
    uv = vec2(gl_VertexID & 1, gl_VertexID >> 1) * 2.0;
    gl_Position = vec4(uv * 2.0 - 1.0, 0.0, 1.0);
}
#else
#include "Include/SceneRange.glsl"
layout(binding = 0) uniform sampler2D source;
layout(binding = 1) uniform sampler2D second;
uniform vec4 settings;
uniform vec4 pixel;  // of the output: a pixel's size in uv, then its size in pixels
out vec4 outColor;

vec4 Source(vec2 at) {
    return textureLod(source, at, 0.0);
}

// When the source is the scene.
vec3 SceneColor(vec4 texel) {
    return texel.rgb * SceneRange;
}

// Colours up to white stay exactly as they are. Brighter ones keep their hue and pale toward white.
vec3 ToneMap(vec3 color) {
    float dimming = 1.0 / max(max(color.r, color.g), max(color.b, 1.0));
    return mix(vec3(1.0), color * dimming, dimming);
}
#endif
