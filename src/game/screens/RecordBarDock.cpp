#include "game/screens/RecordBarDock.h"

namespace Velmora::Recording::UI {

void RecordBarDock::LateUpdate() {
    if (!bar || !panel) return;
    UiRect* slot = bar->CurrentMode() == RecordBar::Mode::Overview ? overviewSlot : instrumentSlot;
    if (slot && std::exchange(_slot, slot) != slot) {
        // It is shown anew, so that it makes its entrance in the new place.
        panel->Object().SetActive(false);
        panel->SetAnchors(slot->AnchorMin(), slot->AnchorMax())
            .SetSizeDelta(slot->SizeDelta())
            .SetAnchoredPosition(slot->AnchoredPosition());
    }
    panel->Object().SetActive(bar->SongSelected());
}

}  // namespace Velmora::Recording::UI
