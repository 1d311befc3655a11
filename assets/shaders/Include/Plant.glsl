// What grass and flowers share: their place, the wind and flat shading.
//! keywords _GPU_INDIRECT
//! cullBack off
//! animated
//! _ShadowColor 0.55 0.55 0.68 1
//! _CookieStrength 1
//! _WindDir 1 0 0.3 0
//! _WindAmplitude 0.1
//! _WindSpeed 1.6
//! _Stiffness 2.5
#include "Include/Sunlight.glsl"
#include "Include/Scatter.glsl"

uniform float _CookieStrength;

#ifdef VERTEX
uniform vec4 _ShadowColor;
uniform vec4 _WindDir;
uniform float _WindAmplitude;
uniform float _WindSpeed;
uniform float _Stiffness;

#ifdef _GPU_INDIRECT
// The clump that this copy draws: its record in _ScatterInstances, by way of _ScatterVisible. The
// cull copies the records of the clumps that it keeps, in that order, for the vertices to be fed
// them, which the software renderer reads far sooner than a buffer.
Record ThisClump() {
    return Record(inRecord0, inRecord1, inRecord2, inRecord3, inRecord4);
}

vec2 HashOf(Record record) {
    return record.normalZAndHash.yz;
}

// Where the template's vertex goes when the clump stands along `up`.
vec3 PlaceInClump(Record record, vec3 up) {
    vec3 right = normalize(cross(up, vec3(record.upYZAndFwdXY.zw, record.fwdZAndScale.x)));
    return RootOf(record) + mat3(right, up, cross(right, up)) * (inPosition * ScaleOf(record));
}
#endif

// Like a sine of so many turns, and much cheaper.
float Wave(float turns) {
    float t = abs(fract(turns) * 2.0 - 1.0);
    return t * t * (6.0 - 4.0 * t) - 1.0;
}

// Gusts roll across the field, and each plant nods a little in its own time.
vec3 Sway(vec3 position, float hash) {
    vec2 direction = _WindDir.xz / max(length(_WindDir.xz), 0.0001);
    float turns = eyeAndTime.w * _WindSpeed * 0.16 - dot(position.xz, direction) * 0.14;
    float gust = 0.35 + 0.65 * Wave(turns) + 0.3 * Wave(turns * 2.3 + hash);
    vec2 push = direction * (gust * _WindAmplitude * pow(max(inUvs.y, 0.0001), _Stiffness));
    return vec3(push.x, -dot(push, push), push.y);
}

#ifndef DEPTH_ONLY
void SetFlatLight(vec3 position, vec3 color) {
    vec3 shade = ToLight(color * _ShadowColor.rgb);
    SetLight(position, toSun.xyz, shade, ToLight(color) - shade);
}

#endif
#endif

#if defined(FRAGMENT) && !defined(DEPTH_ONLY)
// What of the sun the clouds let through, raised to the material's strength.
float CookieShare() {
    float share = Cookie();
    if (_CookieStrength <= 0.0) return 1.0;
    return share > 0.0 ? pow(share, _CookieStrength) : 0.0;
}
#endif
