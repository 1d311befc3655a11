/*
 * Picks the control that a key press leads to. `Step` gathers the navigable controls that
 * `CanReach` accepts, sorts them into reading order, and then takes the next one for tab or the
 * cheapest one in the arrow's direction. Reach is tested by casting a ray at the control, so
 * whatever covers it also keeps the keyboard out.
 */
#include "engine/ui/Navigation.h"

#include "engine/scene/World.h"
#include "engine/ui/ScrollList.h"

namespace Velmora::Navigation {

namespace {

/// How much further a control seems for lying off to the side.
constexpr float SidewaysCost = 2.5f;

Vec2 CenterOf(const Component& component) {
    return component.Object().Get<UiRect>()->ScreenRect().Center();
}

// Zero for a key that is not an arrow, which `Step` relies on to turn such keys away.
Vec2 DirectionOf(Key arrow) {
    return {(arrow == Key::Right) - (arrow == Key::Left),
            (arrow == Key::Up) - (arrow == Key::Down)};
}

Selectable* NearestToward(const std::vector<Selectable*>& controls, Vec2 from, Vec2 direction) {
    Selectable* nearest = nullptr;
    float least = INFINITY;
    for (Selectable* control : controls) {
        const Vec2 offset = CenterOf(*control) - from;
        const float ahead = glm::dot(offset, direction);
        // A control 100 ahead and 40 aside costs 100 + 2.5 * 40 = 200, and loses to one 150
        // straight ahead.
        const float cost = ahead + SidewaysCost * glm::length(offset - direction * ahead);
        // Being at least a pixel ahead also rules out the control that the step starts from.
        if (ahead < 1 || cost >= least) continue;
        nearest = control;
        least = cost;
    }
    return nearest;
}

}  // namespace

bool CanReach(EventSystem& events, const Selectable& control) {
    if (!control.IsActiveAndEnabled() || !control.IsInteractable()) return false;
    // `CenterOf` needs the rectangle, here and later in `Step`.
    if (!control.Object().Get<UiRect>()) return false;
    // A row that is scrolled out of sight is within reach if its list is.
    const Component* shown = control.Object().GetInParent<ScrollList>();
    if (!shown) shown = &control;
    std::vector<RaycastResult> hits;
    events.RaycastAll({.position = CenterOf(*shown)}, hits);
    return !hits.empty() && hits.front().object->IsWithin(shown->Object());
}

Selectable* Step(EventSystem& events, const Selectable* from, Key key) {
    const Vec2 direction = DirectionOf(key);
    if (key != Key::Tab && direction == Vec2(0)) return nullptr;

    std::vector<Selectable*> controls = FindAll<Selectable>();
    std::erase_if(controls, [&](Selectable* c) { return !c->navigable || !CanReach(events, *c); });
    if (controls.empty()) return nullptr;
    std::ranges::stable_sort(controls, {}, [](const Selectable* control) {
        const Vec2 center = CenterOf(*control);
        // Screen heights grow upward, hence the minus. Rounding keeps a row together when its
        // centres differ by a fraction of a pixel.
        return std::pair(-std::round(center.y), center.x);
    });

    const auto place = std::ranges::find(controls, from);
    // Also where a step starts from a control that can no longer be reached.
    if (place == controls.end()) return controls.front();
    if (key == Key::Tab) return place + 1 == controls.end() ? controls.front() : place[1];
    return NearestToward(controls, CenterOf(*from), direction);
}

}  // namespace Velmora::Navigation
