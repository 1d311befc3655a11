#pragma once

#include "engine/scene/Scene.h"

namespace Velmora::App {

/// What the cameras need to know of the performers.
struct Performers {
    SceneObject& root;           ///< the child, the stool, the harmonica and the cat
    SceneObject& focusTarget;    ///< at the child's face
    SceneObject& closeupAnchor;  ///< the camera's pose during a take
};

Performers BuildPerformers(Scene& scene);

}  // namespace Velmora::App
