// Draws a solid picture hollow, or a hollow one solid: the body comes from a template in the other
// style, and the lettering from the picture itself. art/instrument_sprites.py draws such pairs.
#include "Include/Flat.glsl"
//! _SourceUV 0 0 1 1
//! _TemplateUV 0 0 1 1
//! _SourceHollow 0

#ifdef FRAGMENT
uniform sampler2D _StyleTemplate;
uniform vec4 _SourceUV;
uniform vec4 _TemplateUV;
uniform float _SourceHollow;

// Every picture keeps its lettering, label and all, within this of its centre, and is bare at Blank.
const vec2 LetteringReach = vec2(0.26, 0.327);
const vec2 Blank = vec2(0.16, 0.5);
// A solid picture is lettered in paper; a hollow one in its own colour, darkened by this.
const float InkShade = 0.78;

vec4 Source(vec2 at) {
    return Texel(_MainTex, mix(_SourceUV.xy, _SourceUV.zw, at));
}

vec4 Template(vec2 at) {
    return Texel(_StyleTemplate, mix(_TemplateUV.xy, _TemplateUV.zw, at));
}

void main() {
    vec2 at = (uv - _SourceUV.xy) / (_SourceUV.zw - _SourceUV.xy);
    vec3 oldFace = Source(Blank).rgb;
    vec3 newFace = Template(Blank).rgb;
    vec3 oldInk = newFace * mix(1.0, InkShade, _SourceHollow);
    vec3 newInk = oldFace * mix(InkShade, 1.0, _SourceHollow);

    vec3 toInk = oldInk - oldFace;
    float inked = dot(Source(at).rgb - oldFace, toInk) / max(dot(toInk, toInk), 1e-4);
    vec4 lettered = vec4(mix(newFace, newInk, clamp(inked, 0.0, 1.0)), 1.0);
    vec4 body = Template(at);
    Emit(all(lessThan(abs(at - 0.5), LetteringReach)) ? lettered : body);
}
#endif
