/*
 * Puts a round button at each side of a canvas of its own and hands both to `EnvironmentSwitchUi`.
 * The buttons share one box, which is the content of `OverviewOnly`, while both components sit on
 * the canvas outside it.
 */
#include "app/EnvironmentArrows.h"

#include "app/Widgets.h"
#include "game/screens/EnvironmentSwitchUi.h"
#include "game/stage/OverviewOnly.h"

namespace Velmora::App {

void BuildEnvironmentArrows(Scene& scene) {
    SceneObject& canvas = ScreenCanvas(scene, "Environment Arrows", Order::Arrows);
    SceneObject& arrows = Box(canvas, "Arrows");
    canvas.Add<Game::OverviewOnly>().content = arrows;

    auto& ui = canvas.Add<EnvironmentSwitchUi>();
    ui.previousButton = RoundButton(arrows, "Previous Environment",
                                    {.icon = "previous", .anchor = Left, .at = {CornerInset, 0}});
    // The offset is negative because it is measured from the right edge, inwards.
    ui.nextButton = RoundButton(arrows, "Next Environment",
                                {.icon = "next", .anchor = Right, .at = {-CornerInset, 0}});
}

}  // namespace Velmora::App
