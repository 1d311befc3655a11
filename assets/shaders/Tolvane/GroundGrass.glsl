// Blades coloured like the ground under their roots. A merged mesh carries the ground's uv in its
// second set and the clump's hash in its third.
//! keywords _FLAT_SHADING
//! texture _GroundTex
//! _GroundTexTiling 1 1 0 0
//! _GroundColor 1 1 1 1
#include "Include/Plant.glsl"

#ifdef VERTEX
uniform sampler2D _GroundTex;
uniform vec4 _GroundTexTiling;
uniform vec4 _GroundColor;
uniform float _ColorJitter;
uniform float _RootDarken;
uniform float _TipBrighten;

void main() {
#ifdef _GPU_INDIRECT
    Record clump = ThisClump();
    vec3 position = PlaceInClump(clump, UpOf(clump));
    vec3 normal = vec3(clump.groundUvAndNormalXY.zw, clump.normalZAndHash.x);
    vec2 groundUv = clump.groundUvAndNormalXY.xy;
    vec2 hash = HashOf(clump);
#else
    vec3 position = WorldPosition();
    vec3 normal = WorldNormal();
    vec2 groundUv = inUvs.zw;
    vec2 hash = inThirdUv;
#endif
    position += Sway(position, hash.y);
    Place(position);

#ifndef DEPTH_ONLY
    float height = inUvs.y;
    vec2 tiled = groundUv * _GroundTexTiling.xy + _GroundTexTiling.zw;
    vec3 color = textureLod(_GroundTex, tiled, 0.0).rgb;
    color *= _GroundColor.rgb * (1.0 + _ColorJitter * (hash.x * 2.0 - 1.0) * vec3(1.0, 0.7, 0.5));
    color *= (1.0 - _RootDarken * (1.0 - height)) * (1.0 + _TipBrighten * height);
#ifdef _FLAT_SHADING
    SetFlatLight(position, color);
#else
    SetSoftLight(position, normal, color, 0.0, vec3(0.0));
#endif
#endif
}
#elif defined(DEPTH_ONLY)
void main() {}
#else
void main() {
#ifdef _FLAT_SHADING
    EmitOpaque(Fogged(Received(RoughlyUnshadowed() * CookieShare())));
#else
    EmitOpaque(Fogged(Shoulder(Received(RoughlyUnshadowed() * CookieShare()))));
#endif
}
#endif
