/*
 * Builds the canvas on which the notes fall: a lane for each hole, each with a judge line and a
 * coloured hit zone, and a countdown label above them. `BuildChartScreen` adds the `ChartDirector`
 * first, because `AddLane` stores each lane's rectangles in it. `Dress` then gives it the colours,
 * sizes and sprites of the notes. Nothing here moves a note; the director is only handed what it
 * works with.
 */
#include "app/ChartScreen.h"

#include "app/InstrumentLayout.h"
#include "app/Widgets.h"
#include "engine/scene/Resources.h"
#include "game/score/ChartDirector.h"
#include "music/songs/OctavePalette.h"

namespace Velmora::App {
namespace {

using namespace InstrumentLayout;
using Score::ChartDirector;

constexpr float TopMargin = 156;  ///< clear of the recording bar
constexpr float JudgeHeight = 62;
constexpr float LaneOpacity = 0.45f;

/// The line is the lane's child, so that the notes, which come later, draw over it.
void AddLane(ChartDirector& chart, SceneObject& view, int column) {
    Image& lane = Picture(view, "Lane " + std::to_string(column + 1),
                          {.sprite = "chart-lane", .color = Colors::White.WithAlpha(LaneOpacity)});
    lane.type = Image::Type::Sliced;
    // `HoleX` is the middle of the hole, so the lane reaches half a pitch to either side and
    // neighbouring lanes meet.
    const float left = HoleX(column) - HolePitch / 2;
    // Anchored at both ends, the lane stretches with the view: when that is 1080 high, the top
    // edge lies at 1080 - 156 = 924.
    lane.GetRect()
        .SetAnchors(Bottom, Top)
        .SetOffsets({left, BodyTop}, {left + HolePitch, -TopMargin});

    // Four units narrower than the lane, which leaves a gap of two at each side.
    Image& line = Picture(lane.Object(), "Judge Line",
                          {.sprite = "chart-line",
                           .anchor = Bottom,
                           .at = {0, JudgeHeight},
                           .size = {HolePitch - 4, 16}});
    line.type = Image::Type::Sliced;

    // Integer division gives each run of `HolesPerOctave` neighbouring columns one colour.
    const Color octave = Instruments::Harmonica::OctavePalette::ColorFor(
        Octave(column / HarmonicaInputId::HolesPerOctave));
    Image& zone = Picture(line.Object(), "Hit Zone",
                          {.sprite = "chart-target", .size = {28, 28}, .color = octave});

    // Both are indexed by column, so a lane and its hit zone must be stored under the same one.
    chart.lanes[column] = lane.GetRect();
    chart.hitZones[column] = zone.GetRect();
}

Text& AddCountdown(SceneObject& view) {
    Text& label = Label(view, "Countdown", {.fontSize = 220, .color = Palette::Paper});
    label.outlineColor = Palette::Ink;
    label.outlineWidth = 8;
    return label;
}

void Dress(ChartDirector& chart) {
    // Deep, see-through lanes and bright, rimmed notes stay apart over sky, grass and blackboard.
    chart.rainbowSaturation = 0.6f;
    chart.rainbowValue = 0.5f;
    chart.drawColor = Color::Hex(0xB0FF7A);
    chart.noteWidthFraction = 0.625f;
    chart.minNoteHeight = 64;
    chart.dropletSize = 22;

    // Solid shapes stand for blowing and hollow ones for drawing, so the two differ by more than
    // colour.
    chart.blowSprite = Resources::Get<Sprite>("note-solid");
    chart.drawSprite = Resources::Get<Sprite>("note-hollow");
    chart.blowFlashSprite = Resources::Get<Sprite>("note-flash-solid");
    chart.drawFlashSprite = Resources::Get<Sprite>("note-flash-hollow");
    chart.dropletSprite = Resources::Get<Sprite>("note-droplet");
}

}  // namespace

void BuildChartScreen(Scene& scene) {
    SceneObject& root = ScreenCanvas(scene, "Chart", SortingOrder);
    SceneObject& view = Box(root, "Chart View");

    auto& chart = root.Add<ChartDirector>();
    chart.view = view;
    for (int column = 0; column < HoleCount; ++column) AddLane(chart, view, column);
    // Added after the lanes, so that it draws over them.
    chart.countdownLabel = AddCountdown(view);
    Dress(chart);
}

}  // namespace Velmora::App
