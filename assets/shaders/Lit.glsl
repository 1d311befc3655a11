// Soft, toy-like shading for models.
//! _EmissionColor 0 0 0 0
//! _Roughness 0.8
#include "Include/Sunlight.glsl"
#include "Include/Paint.glsl"

#if defined(VERTEX) && defined(DEPTH_ONLY)
void main() {
    VertexPaint();
    Place(WorldPosition());
}
#elif defined(VERTEX)
uniform vec4 _EmissionColor;
uniform float _Roughness;

const float Glow = 8.0;  // carries what emits light past the shoulder, so that it blooms

void main() {
    vec3 position = WorldPosition();
    vec3 normal = WorldNormal();
    vec3 toEye = normalize(eyeAndTime.xyz - position);
    float gloss = (1.0 - _Roughness) * (1.0 - _Roughness);
    float aligned = max(dot(normal, normalize(toEye + toSun.xyz)), 0.001);
    float highlight = pow(aligned, 6.0 + 50.0 * gloss) * gloss * 0.6;
    SetSoftLight(position, normal, VertexPaint(), highlight, ToLight(_EmissionColor.rgb) * Glow);
    Place(position);
}
#elif defined(DEPTH_ONLY)
void main() {
    PixelPaint();
}
#else
void main() {
    vec4 paint = PixelPaint();
    Emit(Fogged(Shoulder(Received(Unshadowed() * Cookie()) * ToLight(paint.rgb))), paint.a);
}
#endif
