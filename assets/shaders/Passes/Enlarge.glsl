// Spreads a finished picture that has fewer pixels over the whole output. Between the centres of
// two texels the blend follows an S rather than a straight line, so that an edge stays nearly as
// crisp as it was drawn, and smooth shading stays smooth, from one linear tap.
#include "Include/Pass.glsl"

#ifdef FRAGMENT
void main() {
    vec2 texels = vec2(textureSize(source, 0));
    vec2 at = uv * texels - 0.5;
    vec2 base = floor(at);
    vec2 between = at - base;
    between *= between * (3.0 - 2.0 * between);
    outColor = vec4(Source((base + 0.5 + between) / texels).rgb, 1.0);
}
#endif
