// Leaves a title's outline in the depth and draws nothing, so that the depth of field blurs the
// title as it would scenery at the stamp's distance.
//! queue 4000
//! colorWrite off
//! depthTest off
//! cullBack off
//! keywords _SPRITE_STAMP
//! texture _MainTex
//! _Cutoff 0.5
//! _Fade 1
#include "Include/Mesh.glsl"

VARYING vec3 uvAndAlpha;

#ifdef VERTEX
void main() {
    uvAndAlpha = vec3(inUvs.xy, inColor.a);
    Place(WorldPosition());
}
#else
uniform sampler2D _MainTex;
uniform float _Cutoff;
uniform float _Fade;

void main() {
    float coverage = texture(_MainTex, uvAndAlpha.xy).a;
#ifdef _SPRITE_STAMP
    coverage *= uvAndAlpha.z * _Fade;
#endif
    if (coverage < _Cutoff) discard;
    outColor = vec4(0.0);
}
#endif
