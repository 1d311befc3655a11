#pragma once

#include "engine/ui/EventSystem.h"

namespace Velmora::Game {

/// A click on its object stores the running take, if any, and leaves the close-up.
class BackButton final : public Component, public IClickHandler {
public:
    void OnPointerClick(const PointerEvent&) override;
};

}  // namespace Velmora::Game
