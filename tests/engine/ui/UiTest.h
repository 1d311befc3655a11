/*
 * Gives the UI tests a running driver, a canvas of 400 by 300 and helpers that place widgets and
 * press keys. Buttons made here write their names into a shared list, which tests read to learn
 * what was clicked and in what order.
 */
#pragma once

#include <gmock/gmock.h>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "support/Driver.h"

namespace Velmora::Testing {

/// A host with one canvas, on which a unit is a pixel.
class UiTest : public testing::Test {
protected:
    UiTest() {
        // The device takes the canvas's reference size before the start, which makes the scale 1.
        ui.device.Resize(400, 300);
        ui.Start();
        canvas = NewCanvas(0);
    }
    // An unexpected failure in the log fails a test even if its own checks pass.
    void TearDown() override { EXPECT_THAT(ui.log.Failures(), testing::IsEmpty()); }

    static SceneObject& NewCanvas(int order) {
        SceneObject& root = NewObject("Canvas");
        root.Add<Canvas>([&](Canvas& made) {
            made.referenceSize = {400, 300};
            made.sortingOrder = order;
        });
        root.Add<GraphicRaycaster>();
        return root;
    }

    /// `area` is measured from the parent's bottom left corner.
    template <class T = Image>
    static T& Put(SceneObject& parent, std::string name, Rect area) {
        UiRect& rect = AddRect(parent, std::move(name));
        return rect.SetAnchor(Vec2(0)).SetOffsets(area.min, area.max).Object().Add<T>();
    }

    /// One that notes its name in `clicks`.
    Button& PutButton(SceneObject& parent, std::string name, Rect area) {
        Image& image = Put(parent, name, area);
        Button& button = image.Object().Add<Button>();
        button.targetGraphic = image;
        // The name is captured by copy, as the handler outlives this call.
        button.onClick.Add(button, [this, name] { clicks.push_back(name); });
        return button;
    }
    std::vector<std::string> TakeClicks() { return std::exchange(clicks, {}); }

    void Hit(Key key) {
        ui.SetKey(key, true);
        ui.SetKey(key, false);
    }

    // Declared before `ui` so that it is destroyed after it: the buttons' handlers write here.
    std::vector<std::string> clicks;
    Driver ui{EmptyStage()};
    Ref<SceneObject> canvas;
};

}  // namespace Velmora::Testing
