// Flat-shaded flowers. White vertices are petals, black ones take the stem colours, and coloured
// ones stay as they are. A flower's hash picks its petals by the third that x falls in, and its
// stem colour by y; a baked or merged mesh carries it in its second set of uvs.
//! _FlowerColorA 1 1 1 1
//! _FlowerColorB 0.89 0.24 0.45 1
//! _FlowerColorC 1 0.83 0.25 1
//! _HueJitter 0.25
//! _FlowerValue 1
//! _StemColorA 0.16 0.34 0.11 1
//! _StemColorB 0.36 0.52 0.2 1
//! _StemVariance 0.8
//! _FlutterAmount 0.03
//! _FlutterSpeed 5
//! _FaceCameraAmount 0
#include "Include/Plant.glsl"

#ifdef VERTEX
uniform vec4 _FlowerColorA;
uniform vec4 _FlowerColorB;
uniform vec4 _FlowerColorC;
uniform float _HueJitter;
uniform float _FlowerValue;
uniform vec4 _StemColorA;
uniform vec4 _StemColorB;
uniform float _StemVariance;
uniform float _FlutterAmount;
uniform float _FlutterSpeed;
uniform float _FaceCameraAmount;

vec3 FlowerColor(vec2 hash) {
    float band = min(hash.x, 0.9999) * 3.0;
    vec3 petal = (band < 1.0 ? _FlowerColorA : band < 2.0 ? _FlowerColorB : _FlowerColorC).rgb;
    // A small turn about the grey axis, which leaves white alone.
    petal += (petal.brg - petal.gbr) * ((fract(band) - 0.5) * _HueJitter * 0.6);
    petal = clamp(petal, 0.0, 1.0) * _FlowerValue;
    vec3 stem = mix(_StemColorA.rgb, _StemColorB.rgb, 0.5 + (hash.y - 0.5) * _StemVariance);

    float lightest = Peak(inColor.rgb);
    float chroma = lightest + Peak(-inColor.rgb);
    return chroma > 0.05 ? inColor.rgb : mix(stem, petal, lightest);
}

void main() {
#ifdef _GPU_INDIRECT
    Record clump = ThisClump();
    vec3 toEye = normalize(eyeAndTime.xyz - RootOf(clump));
    vec3 position = PlaceInClump(clump, normalize(mix(UpOf(clump), toEye, _FaceCameraAmount)));
    vec2 hash = HashOf(clump);
#else
    vec3 position = WorldPosition();
    vec2 hash = inUvs.zw;
#endif
    float turns = eyeAndTime.w * _FlutterSpeed * 0.16 + hash.y * 7.0;
    vec3 flutter = vec3(Wave(turns), 0.0, Wave(turns * 0.77 + hash.x * 5.0));
    position += Sway(position, hash.y) + flutter * (0.5 * _FlutterAmount * inUvs.y * inUvs.y);
    Place(position);
#ifndef DEPTH_ONLY
    SetFlatLight(position, FlowerColor(hash));
#endif
}
#elif defined(DEPTH_ONLY)
void main() {}
#else
void main() {
    EmitOpaque(Fogged(Received(RoughlyUnshadowed() * CookieShare())));
}
#endif
