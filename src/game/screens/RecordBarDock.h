#pragma once

#include "game/screens/RecordBar.h"

namespace Velmora::Recording::UI {

/// Keeps the recording bar's panel out of the way: hidden until there is a song, and moved between
/// its place in the overview and its place above the falling notes.
class RecordBarDock final : public Component {
public:
    Ref<RecordBar> bar;
    Ref<UiRect> panel;
    /// The panel fills one of these. They are its siblings, so that it outlasts both modes.
    Ref<UiRect> overviewSlot;
    Ref<UiRect> instrumentSlot;

private:
    void OnEnable() override { LateUpdate(); }
    void LateUpdate() override;

    Ref<UiRect> _slot;
};

}  // namespace Velmora::Recording::UI
