#include "app/ChartScreen.h"

#include "app/InstrumentLayout.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Canvas.h"
#include "game/score/ChartDirector.h"
#include "music/songs/OctavePalette.h"

namespace Velmora::App {
namespace {

using namespace InstrumentLayout;
using Score::ChartDirector;

constexpr float TopMargin = 156;  ///< clear of the recording bar
constexpr float JudgeHeight = 62;
constexpr float LaneOpacity = 0.42f;

Image& AddPicture(UiRect& rect, std::string_view sprite) {
    auto& image = rect.Object().Add<Image>();
    image.sprite = Resources::Get<Sprite>(sprite);
    image.type = image.sprite->border == Vec4(0) ? Image::Type::Simple : Image::Type::Sliced;
    image.raycastTarget = false;
    return image;
}

/// Everything in a lane is its child, so that the notes, which come later, draw over the line.
void AddLane(ChartDirector& chart, SceneObject& view, int column) {
    const float left = HoleX(column) - HolePitch / 2;
    UiRect& lane = AddRect(view, "Lane " + std::to_string(column));
    lane.SetAnchors({0.5f, 0}, {0.5f, 1})
        .SetOffsets({left, BodyTop}, {left + HolePitch, -TopMargin});
    AddPicture(lane, "chart-lane").color.a = LaneOpacity;

    UiRect& line = AddRect(lane.Object(), "Judge Line");
    line.SetAnchor({0.5f, 0}).SetAnchoredPosition({0, JudgeHeight}).SetSize({HolePitch - 4, 16});
    AddPicture(line, "chart-line");

    UiRect& zone = AddRect(line.Object(), "Hit Zone").SetSize({28, 28});
    AddPicture(zone, "chart-target").color = Instruments::Harmonica::OctavePalette::ColorFor(
        Octave(column / HarmonicaInputId::HolesPerOctave));

    chart.lanes[column] = lane;
    chart.hitZones[column] = zone;
}

Text& AddCountdown(SceneObject& view) {
    auto& label = AddRect(view, "Countdown").SetSize({300, 300}).Object().Add<Text>();
    label.fontSize = 220;
    label.outlineColor = Color::Hex(0x3B3A4A);
    label.outlineWidth = 8;
    label.raycastTarget = false;
    return label;
}

void Dress(ChartDirector& chart) {
    // Deep, see-through lanes and bright, rimmed notes stay apart over sky, grass and blackboard.
    chart.rainbowSaturation = 0.6f;
    chart.rainbowValue = 0.5f;
    chart.drawColor = Color::Hex(0x8CE86A);
    chart.noteWidthFraction = 0.625f;
    chart.minNoteHeight = 64;
    chart.dropletSize = 22;

    chart.blowSprite = Resources::Get<Sprite>("note-solid");
    chart.drawSprite = Resources::Get<Sprite>("note-hollow");
    chart.blowFlashSprite = Resources::Get<Sprite>("note-flash-solid");
    chart.drawFlashSprite = Resources::Get<Sprite>("note-flash-hollow");
    chart.dropletSprite = Resources::Get<Sprite>("note-droplet");
}

}  // namespace

void BuildChartScreen(Scene& scene) {
    SceneObject& root = scene.AddRoot("Chart");
    root.Add<Canvas>().sortingOrder = SortingOrder;
    SceneObject& view = AddRect(root, "Chart View").Stretch().Object();

    auto& chart = root.Add<ChartDirector>();
    chart.view = view;
    for (int column = 0; column < HoleCount; ++column) AddLane(chart, view, column);
    chart.countdownLabel = AddCountdown(view);
    Dress(chart);
}

}  // namespace Velmora::App
