#pragma once

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace Velmora {

/// A graphic, with everything that it inherits from the objects above it.
struct PlacedGraphic {
    Graphic* graphic = nullptr;
    const Canvas* root = nullptr;
    const Canvas* canvas = nullptr;        ///< the nearest
    const Raycaster* raycaster = nullptr;  ///< the nearest; only found for hitting
    Affine toScreen;
    std::optional<Rect> clip;  ///< whole pixels
    float alpha = 1;           ///< 0 to 1
    int sortingOrder = 0;
};

enum class WalkFor { Drawing, Hitting };

/// Appends, parents first, the graphics under a root canvas that can be seen, or can be hit.
void CollectGraphics(const Canvas& root, WalkFor purpose, std::vector<PlacedGraphic>& found);

}  // namespace Velmora
