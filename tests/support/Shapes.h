#pragma once

#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"

// Small things to draw.
namespace Velmora::Testing {

/// A level square around the origin, facing up, with u along x and v along z.
MeshData GroundGrid(float side, int cells = 1);

/// A new object that shows such a square in one colour.
MeshRenderer& AddSquare(std::string_view shader, Color color, float side, const Pose& pose = {},
                        SceneObject* parent = nullptr);

/// Stands a square up at `position`, facing a camera that looks along +z.
Pose Upright(Vec3 position);

FlatLayer FlatQuad(Rect pixels, Color32 color, std::shared_ptr<Texture> texture = nullptr);

/// The most that any channel differs.
int Difference(Color32 a, Color32 b);

}  // namespace Velmora::Testing
