// A blended picture in the world, tinted by its vertices. Colours above 1 glow.
//! queue 3000
//! blend on
//! depthWrite off
//! cullBack off
//! texture _MainTex
//! _Color 1 1 1 1
#include "Include/Mesh.glsl"

VARYING vec2 uv;
VARYING vec4 tint;

#ifdef VERTEX
uniform vec4 _Color;
uniform vec4 _MainTex_ST;

void main() {
    vec4 color = inColor * _Color;
    uv = inUvs.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    tint = vec4(color.rgb, 1.0) * clamp(color.a, 0.0, 1.0);
    Place(WorldPosition());
}
#else
uniform sampler2D _MainTex;

void main() {
    EmitBlended(texture(_MainTex, uv) * tint);
}
#endif
