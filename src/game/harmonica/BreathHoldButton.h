#pragma once

#include "engine/ui/EventSystem.h"
#include "game/harmonica/HarmonicaController.h"

namespace Velmora::Instruments::Harmonica {

/// Held, it draws; let go, it blows.
class BreathHoldButton final : public Component, public IPressHandler {
public:
    Ref<HarmonicaController> harmonica;  ///< the first in the scene when empty

    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;

private:
    void Awake() override;
};

}  // namespace Velmora::Instruments::Harmonica
