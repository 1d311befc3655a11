// Shows a model's colours as they are painted: skies, far things, the features of a face.
#include "Include/Mesh.glsl"
#include "Include/Paint.glsl"

VARYING vec3 color;

#ifdef VERTEX
void main() {
    color = VertexPaint() * sqrt(grade.x);
    Place(WorldPosition());
}
#else
void main() {
    vec4 paint = PixelPaint();
    Emit(color * paint.rgb, paint.a);
}
#endif
