// Lays the interface, kept drawn in a picture as large as the output, over it.
#include "Include/Pass.glsl"
//! blend on

#ifdef FRAGMENT
void main() {
    outColor = texelFetch(source, ivec2(gl_FragCoord.xy), 0);
}
#endif
