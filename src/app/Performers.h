#pragma once

#include "engine/scene/Scene.h"

namespace Velmora::App {

/// What the cameras need to know of the performers.
struct Performers {
    SceneObject& root;  ///< the child, the stool, the harmonica and the cat
    SceneObject& face;  ///< a still point where the child's face is, to focus on
};

Performers BuildPerformers(Scene& scene);

}  // namespace Velmora::App
