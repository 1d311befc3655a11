// The sun, its shadows and cookie, the sky's fill and fog. Light is worked out at the vertices;
// a pixel only chooses how much of the sun reaches it.
//! keywords SHADOWS COOKIE
#include "Include/Mesh.glsl"

#ifndef DEPTH_ONLY
VARYING vec4 shadeAndFog;  // light given back without the sun; the share of fog
VARYING vec4 sunAndCookieU;  // what the sun adds
VARYING vec4 shadowPointAndCookieV;

layout(binding = 9) uniform sampler2D cookieMap;

// What of the sun the clouds let through, at a pixel.
float Cookie() {
#ifdef COOKIE
    return textureLod(cookieMap, vec2(sunAndCookieU.w, shadowPointAndCookieV.w), 0.0).r;
#else
    return 1.0;
#endif
}

#ifdef VERTEX
// Light wraps well past the edge of the lit side, as it does on skin and felt.
float SunShare(vec3 normal) {
    float wrapped = clamp((dot(normal, toSun.xyz) + 0.45) / 1.45, 0.0, 1.0);
    return wrapped * (1.5 - 0.5 * wrapped) * min(0.4 + wrapped * 2.0, 1.0);
}

vec3 Fill(vec3 normal) {
    return mix(groundFill.rgb, skyFill.rgb, normal.y * 0.5 + 0.5);
}

void SetLight(vec3 position, vec3 normal, vec3 shade, vec3 sun) {
    float fog = clamp(distance(position, eyeAndTime.xyz) * fogRamp.x + fogRamp.y, 0.0, 1.0);
    // Looking the shadow up a little off the surface keeps it from shading itself.
    float facing = max(dot(normal, toSun.xyz), 0.0);
    vec3 lifted = position + (normal * (2.6 - 2.0 * facing * facing) + toSun.xyz) * shadow.z;
    vec2 onGround = position.xz - toSun.xz * (position.y / max(toSun.y, 0.2));
    vec2 cookieUv = onGround * cookie.z + cookie.xy;
    shadeAndFog = vec4(shade * grade.x, fog);
    sunAndCookieU = vec4(sun * grade.x, cookieUv.x);
    shadowPointAndCookieV = vec4((worldToShadow * vec4(lifted, 1.0)).xyz, cookieUv.y);
}

// `paint` is in sRGB; the highlight and the glow are light.
void SetSoftLight(vec3 position, vec3 normal, vec3 paint, float highlight, vec3 glow) {
    vec3 albedo = ToLight(paint);
    float sunShare = SunShare(normal);
    // Away from the sun a colour deepens, as a painter would have it, and does not go grey.
    vec3 deepened = albedo * mix(paint / max(Peak(paint), 0.01), vec3(1.0), 0.8 + 0.2 * sunShare);
    vec3 sun = (albedo + highlight) * sunColor.rgb * sunShare;
    SetLight(position, normal, deepened * Fill(normal) + glow, sun);
}
#endif

#ifdef FRAGMENT
layout(binding = 8) uniform sampler2DShadow shadowMap;

// Shadows fade out toward the edges of the map.
float Softened(float lit) {
    float within = clamp((0.5 - Peak(abs(shadowPointAndCookieV.xyz - 0.5))) * 50.0, 0.0, 1.0);
    return 1.0 - (1.0 - lit) * shadow.x * within;
}

// Sixteen comparisons under a cubic spline, so that no texel's corner shows.
float Unshadowed() {
#ifdef SHADOWS
    vec3 point = shadowPointAndCookieV.xyz;
    vec2 texels = point.xy * shadow.y - 0.5;
    vec2 whole = floor(texels);
    vec2 t = texels - whole;
    vec2 s = 1.0 - t;
    vec2 w0 = s * s * s * (1.0 / 6.0);
    vec2 w3 = t * t * t * (1.0 / 6.0);
    vec2 w1 = 2.0 / 3.0 - t * t + 3.0 * w3;
    vec2 w2 = 1.0 - w0 - w1 - w3;
    vec2 low = whole * shadow.w;
    vec2 high = low + 2.0 * shadow.w;
    vec4 left = vec4(w0.x, w1.x, w1.x, w0.x);
    vec4 right = vec4(w2.x, w3.x, w3.x, w2.x);
    vec4 below = textureGather(shadowMap, low, point.z) * left +
                 textureGather(shadowMap, vec2(high.x, low.y), point.z) * right;
    vec4 above = textureGather(shadowMap, vec2(low.x, high.y), point.z) * left +
                 textureGather(shadowMap, high, point.z) * right;
    return Softened(dot(below, vec4(w1.yy, w0.yy)) + dot(above, vec4(w3.yy, w2.yy)));
#else
    return 1.0;
#endif
}

// One comparison, for things too thin to show a shadow's edge.
float RoughlyUnshadowed() {
#ifdef SHADOWS
    return Softened(texture(shadowMap, shadowPointAndCookieV.xyz));
#else
    return 1.0;
#endif
}

// Eases strong light off without changing its hue, so that bright paint keeps its colour and its
// form. What still passes 1 blooms.
vec3 Shoulder(vec3 light) {
    const float Knee = 0.75;
    float peak = max(Peak(light), Knee);
    float over = peak - Knee;
    float eased = Knee + over * (0.12 + 0.88 / (1.0 + over * 3.5));
    return light * (eased / peak);
}

vec3 Received(float sunlit) {
    return shadeAndFog.rgb + sunAndCookieU.rgb * sunlit;
}

// From light to sRGB.
vec3 Fogged(vec3 light) {
    return sqrt(max(mix(light, fogColor.rgb, shadeAndFog.a), 0.0));
}
#endif
#endif
