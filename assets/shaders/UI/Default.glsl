#include "Include/Flat.glsl"

#ifdef FRAGMENT
void main() {
    Emit(Texel(_MainTex, uv));
}
#endif
