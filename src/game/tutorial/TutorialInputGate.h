#pragma once

#include <limits>

#include "engine/ui/EventSystem.h"

namespace Velmora::Tutorial {

/// While the tutorial restricts input, puts itself in front of every press that is not allowed,
/// and keeps the keyboard from reaching any control.
class TutorialInputGate final : public Raycaster {
public:
    void Raycast(const PointerEvent& pointer, std::vector<RaycastResult>& results) override;
    int SortOrderPriority() const override { return Topmost; }
    int RenderOrderPriority() const override { return Topmost; }

    void SyncNavigation();
    void RestoreNavigation();

private:
    static constexpr int Topmost = std::numeric_limits<int>::max();

    void Update() override { SyncNavigation(); }
    void OnDisable() override { RestoreNavigation(); }

    /// What the press would reach without the gate.
    SceneObject* TopHit(EventSystem& events, const PointerEvent& pointer);

    std::vector<RaycastResult> _hits;
    bool _queryingOtherRaycasters = false;
    Ref<EventSystem> _navigationSystem;  ///< the one whose navigation is switched off
    bool _savedNavigation = false;
};

}  // namespace Velmora::Tutorial
