#pragma once

#include "engine/ui/Button.h"

/// Where the keyboard can go: only to controls that a finger could press, so a dialog keeps it.
namespace Velmora::Navigation {

bool CanReach(EventSystem& events, const Selectable& control);

/// The control that an arrow or tab leads to; with no `from`, the first in reading order.
Selectable* Step(EventSystem& events, const Selectable* from, Key key);

}  // namespace Velmora::Navigation
