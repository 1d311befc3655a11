/*
 * Turns a press and release of a pointer into a breath change: pressing asks the controller for
 * draw, releasing for blow, and without a controller both do nothing.
 */
#include "game/harmonica/BreathHoldButton.h"

#include "engine/scene/World.h"

namespace Velmora::Instruments::Harmonica {

void BreathHoldButton::Awake() {
    if (!harmonica) harmonica = FindFirst<HarmonicaController>();
}

void BreathHoldButton::OnPointerDown(const PointerEvent&) {
    if (harmonica) harmonica->SetBreath(BreathDirection::Draw);
}

void BreathHoldButton::OnPointerUp(const PointerEvent&) {
    if (harmonica) harmonica->SetBreath(BreathDirection::Blow);
}

}  // namespace Velmora::Instruments::Harmonica
