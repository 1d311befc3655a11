// A model's own colour: vertex colours, a factor and a picture, opaque, cut out or blended.
//! keywords _BASE_MAP _ALPHA_TEST _ALPHA_BLEND
//! texture _BaseMap
//! _BaseColor 1 1 1 1
//! _Cutoff 0.5

#if defined(_ALPHA_TEST) || defined(_ALPHA_BLEND)
#define SEE_THROUGH
#endif
#if defined(_BASE_MAP) || defined(SEE_THROUGH)
#define PAINTED_BY_PIXEL
VARYING vec3 uvAndAlpha;
#endif

#ifdef VERTEX
uniform vec4 _BaseColor;
uniform vec4 _BaseMap_ST;

vec3 VertexPaint() {
#ifdef PAINTED_BY_PIXEL
    uvAndAlpha = vec3(inUvs.xy * _BaseMap_ST.xy + _BaseMap_ST.zw, inColor.a * _BaseColor.a);
#endif
    return inColor.rgb * _BaseColor.rgb;
}
#endif

#ifdef FRAGMENT
uniform sampler2D _BaseMap;
uniform float _Cutoff;

// With straight alpha.
vec4 PixelPaint() {
    vec4 paint = vec4(1.0);
#ifdef _BASE_MAP
    paint = texture(_BaseMap, uvAndAlpha.xy, -0.5);
#endif
#ifdef SEE_THROUGH
    paint = vec4(paint.rgb / max(paint.a, 0.002), paint.a * uvAndAlpha.z);
#endif
#ifdef _ALPHA_TEST
    if (paint.a < _Cutoff) discard;
#endif
    return paint;
}

void Emit(vec3 color, float alpha) {
#ifdef _ALPHA_BLEND
    EmitBlended(vec4(color, 1.0) * alpha);
#else
    EmitOpaque(color);
#endif
}
#endif
