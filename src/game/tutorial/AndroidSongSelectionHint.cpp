/*
 * Finds the name label in the first song's row on every frame and shifts this object's rectangle
 * until the pointer's tip sits beside the end of the text. Without a row, a label or a rectangle
 * it does nothing.
 */
#include "game/tutorial/AndroidSongSelectionHint.h"

#include "game/screens/SongSelector.h"
#include "game/tutorial/TutorialDirector.h"

namespace Velmora::Tutorial {

void AndroidSongSelectionHint::LateUpdate() {
    const SceneObject* row = TutorialDirector::FirstSongRow();
    const SceneObject* name =
        row ? row->FindChild(Recording::UI::SongSelector::NameLabel) : nullptr;
    Text* label = name ? name->Get<Text>() : nullptr;
    UiRect* hint = Object().Get<UiRect>();
    if (!label || !hint) return;

    // The bounds come from laid-out text, so a new label or string needs a canvas update first.
    // Unchanged text skips that cost.
    if (label != _label || label->text != _text) {
        Canvas::UpdateAll();
        _label = label;
        _text = label->text;
    }
    Align(*hint, *label);
}

void AndroidSongSelectionHint::Align(UiRect& hint, Text& label) {
    const Rect text = label.TextBounds();
    SceneObject& pointer = hint.Object();
    if (text.max.x <= text.min.x || text.max.y <= text.min.y || !pointer.Parent()) return;

    const auto inParent = [&](const SceneObject& space, float x, float y) {
        return pointer.Parent()->PointToLocal(space.PointToWorld({x, y, 0}));
    };
    const Rect own = hint.LocalRect();
    const Vec3 nameEnd = inParent(label.Object(), text.max.x, text.Center().y);
    const Vec3 tip = inParent(pointer, own.min.x, Lerp(own.min.y, own.max.y, TipHeight));
    // Shifts by a difference, so a tip already in place stays put: with the name ending at x 300
    // and the tip at 310, it moves 300 + 24 - 310 = 14, and next time 0.
    pointer.SetLocalPosition(pointer.LocalPosition() +
                             Vec3(nameEnd.x + Gap - tip.x, nameEnd.y - tip.y, 0));
}

}  // namespace Velmora::Tutorial
