#pragma once

#include "engine/ui/EventSystem.h"

namespace Velmora::Recording::UI {

/// Notices a finger that rests on its object.
class LongPressDetector final : public Component, public IPressHandler, public IHoverHandler {
public:
    float holdSeconds = 0.6f;
    float moveTolerance = 20;  ///< pixels
    std::function<void()> OnLongPress;

    /// The latest press became a long one.
    bool Fired() const { return _fired; }

    void OnPointerDown(const PointerEvent& pointer) override;
    void OnPointerUp(const PointerEvent&) override { _down = false; }
    void OnPointerExit(const PointerEvent&) override { _down = false; }
    void OnPointerMove(const PointerEvent& pointer) override;

private:
    void Update() override;
    void OnDisable() override { _down = false; }

    bool _fired = false;
    bool _down = false;
    double _downTime = 0;
    Vec2 _downPos{0};
};

}  // namespace Velmora::Recording::UI
