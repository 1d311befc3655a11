/*
 * Times a press in Update and reports it once if it lasts without straying.
 */
#include "game/screens/LongPressDetector.h"

#include "engine/base/Time.h"

namespace Velmora::Recording::UI {

void LongPressDetector::OnPointerDown(const PointerEvent& pointer) {
    _fired = false;
    _down = true;
    _downTime = Time::Now();
    _downPos = pointer.position;
}

void LongPressDetector::OnPointerMove(const PointerEvent& pointer) {
    // Moving back doesn't revive the press; a new one is needed.
    if (glm::distance(pointer.position, _downPos) > moveTolerance) _down = false;
}

void LongPressDetector::Update() {
    if (!_down || Time::Now() - _downTime < holdSeconds) return;
    _fired = true;
    // Cleared before the callback, so one hold fires once.
    _down = false;
    if (OnLongPress) OnLongPress();
}

}  // namespace Velmora::Recording::UI
