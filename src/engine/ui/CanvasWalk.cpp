/*
 * Walks a root canvas's objects depth first and lists its graphics with the transform, clip,
 * opacity and order they inherit. Each call has its own copy of the state, so what an object
 * changes reaches its children but not its siblings. Drawing and hit testing share the walk and
 * differ in what they skip. ToScreen supplies the starting transform, so the root must have been
 * fitted.
 */
#include "engine/ui/CanvasWalk.h"

namespace Velmora {

namespace {

template <class T>
T* GetEnabled(const SceneObject& object) {
    T* component = object.Get<T>();
    return component && component->Enabled() ? component : nullptr;
}

void Clip(PlacedGraphic& state, const UiRect& rect) {
    const Rect area = state.toScreen.Around(rect.LocalRect());
    Rect clip{glm::round(area.min), glm::round(area.max)};
    if (state.clip) {
        clip = {glm::max(clip.min, state.clip->min), glm::min(clip.max, state.clip->max)};
    }
    // Masks that do not overlap give an empty area instead of an inverted one: 0 to 100 with 150
    // to 200 becomes 150 to 150.
    state.clip = Rect{clip.min, glm::max(clip.min, clip.max)};
}

void Walk(const SceneObject& object, PlacedGraphic state, WalkFor purpose,
          std::vector<PlacedGraphic>& found) {
    const bool drawing = purpose == WalkFor::Drawing;
    if (const auto* group = GetEnabled<CanvasGroup>(object)) {
        state.alpha = Clamp01(group->alpha) * (group->ignoreParentGroups ? 1 : state.alpha);
        // Leaves out the whole subtree, even groups that ignore their parents. Opacity does not
        // count for hits: a group at 0 can still be pressed.
        if (drawing ? state.alpha == 0 : !group->blocksRaycasts) return;
    }
    if (const Canvas* canvas = object.Get<Canvas>()) {
        if (!canvas->Enabled()) return;
        state.canvas = canvas;
        if (canvas->overrideSorting || canvas == state.root) {
            state.sortingOrder = canvas->sortingOrder;
            state.clip.reset();
        }
    }
    if (const auto* raycaster = drawing ? nullptr : object.Get<GraphicRaycaster>()) {
        state.raycaster = raycaster;
    }
    if (const UiRect* rect = object.Get<UiRect>()) {
        // Hits use the full size, so a control that dips does not slip from under a pointer at its
        // edge.
        if (drawing && rect->drawScale != 1) {
            state.toScreen =
                state.toScreen * Affine::ScaleAbout(rect->LocalRect().Center(), rect->drawScale);
        }
        if (GetEnabled<RectMask>(object)) Clip(state, *rect);
    }
    state.graphic = GetEnabled<Graphic>(object);
    if (state.graphic && (drawing || state.graphic->raycastTarget)) found.push_back(state);

    const Affine toScreen = state.toScreen;
    for (const SceneObject* child : object.Children()) {
        if (!child->ActiveSelf()) continue;
        state.toScreen = toScreen * Affine::Flatten(child->LocalPosition(), child->LocalRotation(),
                                                    child->LocalScale());
        Walk(*child, state, purpose, found);
    }
}

}  // namespace

void CollectGraphics(const Canvas& root, WalkFor purpose, std::vector<PlacedGraphic>& found) {
    Walk(root.Object(), {.root = &root, .toScreen = root.ToScreen()}, purpose, found);
}

}  // namespace Velmora
