// What every shader for meshes shares. Light is reckoned on the squares of sRGB values, which is
// near enough to linear and gives back exactly the painted colour under a light of 1.
//! keywords DEPTH_ONLY WITHIN_SHAFT

layout(std140, binding = 0) uniform View {
    mat4 worldToClip;
    mat4 worldToShadow;
    vec4 eyeAndTime;
    vec4 toSun;
    vec4 sunColor;
    vec4 skyFill;
    vec4 groundFill;
    vec4 fogColor;
    vec4 fogRamp;
    vec4 shadow;  // strength, texels across, metres to a texel, its size in uv
    vec4 cookie;  // offset, tiles to a metre
    vec4 grade;   // exposure, saturation, vignette
    vec4 pixelToClip;
    vec4 shaftLow;  // in the shadow map's space, the least and most of where moving shadows fall
    vec4 shaftHigh;
};

const vec3 Luma = vec3(0.299, 0.587, 0.114);

vec3 ToLight(vec3 color) {
    return color * color;
}

float Peak(vec3 color) {
    return max(color.r, max(color.g, color.b));
}

#ifdef VERTEX
layout(location = 0) in vec3 inPosition;
layout(location = 1) in vec3 inNormal;
layout(location = 2) in vec4 inUvs;  // the first set, then the second
layout(location = 3) in vec2 inThirdUv;
layout(location = 4) in vec4 inColor;
layout(location = 5) in mat4 inToWorld;
// Where a draw's copies have records of their own: the copy's, else zeros.
layout(location = 9) in vec4 inRecord0;
layout(location = 10) in vec4 inRecord1;
layout(location = 11) in vec4 inRecord2;
layout(location = 12) in vec4 inRecord3;
layout(location = 13) in vec4 inRecord4;

vec3 WorldPosition() {
    return (inToWorld * vec4(inPosition, 1.0)).xyz;
}

vec3 WorldNormal() {
    mat3 m = mat3(inToWorld);
    return normalize(m * (inNormal / vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]))));
}

void Place(vec3 position) {
    gl_Position = worldToClip * vec4(position, 1.0);
#ifdef WITHIN_SHAFT
    // A triangle is left out where no shadow of what moves may fall on it.
    vec3 inShadow = (worldToShadow * vec4(position, 1.0)).xyz;
    gl_CullDistance[0] = inShadow.x - shaftLow.x;
    gl_CullDistance[1] = shaftHigh.x - inShadow.x;
    gl_CullDistance[2] = inShadow.y - shaftLow.y;
    gl_CullDistance[3] = shaftHigh.y - inShadow.y;
    gl_CullDistance[4] = inShadow.z - shaftLow.z;
#endif
}
#endif

#ifdef FRAGMENT
#include "Include/SceneRange.glsl"
out vec4 outColor;

// A little noise before the colour is rounded to the scene's steps keeps smooth light from banding.
vec3 Stored(vec3 color) {
    float noise = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
    return color * (1.0 / SceneRange) + (noise - 0.5) * (1.0 / 255.0);
}

// The volume's saturation and vignette. They are applied here and not to the finished picture, so
// that a canvas in the camera's space keeps its colours.
vec3 Grade(vec3 color) {
    vec2 centered = gl_FragCoord.xy * pixelToClip.xy - 1.0;
    float corner = dot(centered, centered) * 0.5;
    color = mix(vec3(dot(color, Luma)), color, grade.y);
    // The corners deepen more than they darken, so that white there does not turn grey.
    return color * (1.0 - grade.z * corner * corner * max(2.3 - 2.0 * color, 0.3));
}

// Takes sRGB. Alpha carries the brightness by which edges are found.
void EmitOpaque(vec3 color) {
    color = Grade(color);
    outColor = vec4(Stored(color), min(dot(color, Luma), 1.0));
}

// Takes sRGB multiplied by its alpha.
void EmitBlended(vec4 color) {
    outColor = vec4(Stored(Grade(color.rgb)), color.a);
}
#endif
