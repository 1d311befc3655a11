#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Velmora::Recording::UI {

/// One chapter of the recording bar. Every part is optional.
class SegmentBox final : public Component {
public:
    Ref<UiRect> rect;  ///< its object's, when empty
    Ref<Image> fill;
    Ref<SceneObject> frame;  ///< marks the current chapter
    Ref<UiRect> progress;    ///< grows to the right during a take
    Ref<Text> number;        ///< shown while the box has nothing else in it
    Ref<Button> button;

    UiRect& GetRect() const { return rect ? *rect : Object().GetOrAdd<UiRect>(); }
};

}  // namespace Velmora::Recording::UI
