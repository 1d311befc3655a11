#pragma once

#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace Velmora {

/// Sizes its rectangle to a label's text. The label keeps a size of its own: the most it may take.
class HugText final : public Layout {
public:
    Ref<Text> label;
    Vec2 padding{0};  ///< both sides together
    Vec2 minSize{0};

    void Arrange() override;
};

/// Springs its rectangle to full size whenever it is shown. Only the drawing moves, so it can be
/// pressed at once.
class PopIn final : public Component {
public:
    float fromScale = 0.88f;  ///< of its full size
    float seconds = 0.22f;
    Ref<Graphic> backdrop;  ///< fades in meanwhile

private:
    void OnEnable() override { StartRoutine(Run()); }
    Routine Run();
};

/// Takes a part of the fade of a group above it: while that group's opacity goes from `from` to
/// `to`, it goes from nothing to whole. So a ground can be whole before the words on it show.
class FadeShare final : public Component {
public:
    float from = 0;
    float to = 1;

private:
    void Awake() override;
    void LateUpdate() override;

    Ref<CanvasGroup> _own, _above;
};

/// Once it is hidden, lets go of the GPU's copy of every picture below it, to be sent again if it
/// shows again: for a page of large pictures that is seldom seen twice.
class LetPicturesGoWhenHidden final : public Component {
private:
    void OnDisable() override;
};

}  // namespace Velmora
