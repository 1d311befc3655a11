#include "Include/Pass.glsl"

#ifdef FRAGMENT
void main() {
    outColor = vec4(SceneColor(Source(uv)), 1.0);
}
#endif
