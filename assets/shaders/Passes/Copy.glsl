#include "Include/Pass.glsl"

#ifdef FRAGMENT
void main() {
    outColor = vec4(Source(uv).rgb, 1.0);
}
#endif
