// What every shader of the interface shares. It adds a fragment stage that calls Emit.
//! queue 3000
//! blend on
//! depthTest off
//! depthWrite off
//! cullBack off
//! _Color 1 1 1 1

VARYING vec2 uv;
VARYING vec4 tint;

#ifdef VERTEX
layout(location = 0) in vec2 inPixel;
layout(location = 1) in vec2 inUv;
layout(location = 2) in vec4 inColor;
uniform vec4 pixelToClip;  // from pixels to clip space; then what white is stored as
uniform vec4 _Color;

void main() {
    vec4 color = inColor * _Color;
    uv = inUv;
    tint = vec4(color.rgb * (color.a * pixelToClip.z), color.a);
    gl_Position = vec4(inPixel * pixelToClip.xy - 1.0, 0.0, 1.0);
}
#endif

#ifdef FRAGMENT
uniform sampler2D _MainTex;
out vec4 outColor;

// The bias picks the mipmap just larger than it is drawn, which stays crisp.
vec4 Texel(sampler2D picture, vec2 at) {
    return texture(picture, at, -0.4);
}

// Takes a colour multiplied by its alpha, as textures give it.
void Emit(vec4 color) {
    outColor = color * tint;
}
#endif
