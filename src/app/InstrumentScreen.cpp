#include "app/InstrumentScreen.h"

#include "app/InstrumentLayout.h"
#include "app/Widgets.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Resources.h"
#include "game/harmonica/BreathHoldButton.h"
#include "game/harmonica/BreathLabelSwap.h"
#include "game/harmonica/HarmonicaHole.h"
#include "game/services/SongAssets.h"
#include "game/stage/StageDirector.h"

namespace Velmora::App {
namespace {

using namespace Instruments::Harmonica;
using namespace InstrumentLayout;

constexpr float BodyMiddle = (BodyBottom + BodyTop) / 2;
constexpr float HoleY = 106;
constexpr float LabelY = 38;

Pitch PitchOf(const HarmonicaLayoutSO& layout, int column, BreathDirection direction) {
    constexpr int PerOctave = HarmonicaLayoutSO::HolesPerOctave;
    return layout.GetPitch(Octave(column / PerOctave), column % PerOctave, direction);
}

std::shared_ptr<HoleSpriteSetSO> LoadHoleSprites(const HarmonicaLayoutSO& layout) {
    auto set = std::make_shared<HoleSpriteSetSO>();
    for (int column = 0; column < HoleCount; ++column) {
        for (const auto direction : {BreathDirection::Blow, BreathDirection::Draw}) {
            const Pitch pitch = PitchOf(layout, column, direction);
            set->entries.push_back({pitch, Resources::Get<Sprite>("holes/" + NameOf(pitch))});
        }
    }
    return set;
}

void AddHoles(SceneObject& canvas) {
    // Too large to send to the GPU as a take begins.
    Graphics::WarmUpFlat(Resources::Get<Sprite>("harmonica-body")->texture, nullptr);
    Picture(canvas, "Body",
            {.sprite = "harmonica-body",
             .anchor = Bottom,
             .at = {RowCenterX, BodyMiddle},
             .size = {1608, 184}});
    constexpr Vec2 HoleSize{112, 108};
    constexpr float Ring = 18;
    for (int column = 0; column < HoleCount; ++column) {
        const std::string name = "Hole " + std::to_string(column + 1);
        // Behind the hole, which swells over it: sunlight around a hole that sounds.
        Image& glow = Rounded(canvas, name + " Glow",
                              {.anchor = Bottom,
                               .at = {HoleX(column), HoleY},
                               .size = HoleSize + 2 * Ring,
                               .color = Palette::Sun.WithAlpha(0),
                               .radius = 24 + Ring});
        const Image& picture = Picture(
            canvas, name, {.anchor = Bottom, .at = {HoleX(column), HoleY}, .size = HoleSize});
        auto& hole = picture.Object().Add<HarmonicaHole>();
        hole.holeIndex = column + 1;
        hole.lit = glow;
        // Plain at a glance under a finger, which hides most of it.
        hole.activeScale = 1.14f;
        // A finger between two holes, or on the label, still plays one.
        Box(picture.Object(), "Hit Area", {.at = {0, -16}, .size = {HolePitch, 180}})
            .Add<HoleHitArea>();
    }
}

void AddHoleLabels(SceneObject& canvas, const HarmonicaLayoutSO& layout) {
    SceneObject& labels = Box(canvas, "Hole Labels");
    const auto& swap = labels.Add<BreathLabelSwap>();
    for (int column = 0; column < HoleCount; ++column) {
        const auto add = [&](const std::string& prefix, BreathDirection direction) {
            Label(labels, prefix + std::to_string(column + 1),
                  {.text = NameOf(PitchOf(layout, column, direction)),
                   .anchor = Bottom,
                   .at = {HoleX(column), LabelY},
                   .size = {HolePitch, 32},
                   .fontSize = 21,
                   .color = Palette::Ink.WithAlpha(0.7f)});
        };
        add(swap.blowPrefix, BreathDirection::Blow);
        add(swap.drawPrefix, BreathDirection::Draw);
    }
}

void AddBreathButton(SceneObject& canvas, HarmonicaController& harmonica) {
    // The whole corner answers, for a thumb that is not looked at.
    SceneObject& button =
        Box(canvas, "Breath", {.anchor = BottomLeft, .at = {142, 136}, .size = {272, 272}});
    button.Add<HoleHitArea>();
    button.Add<BreathHoldButton>();

    const Vec2 size(208);
    Picture(button, "Shadow", {.sprite = "breath-shadow", .size = Vec2(248)});
    harmonica.blowVisual =
        Picture(button, "Blow", {.sprite = "breath-blow-en", .size = size}).Object();
    harmonica.drawVisual =
        Picture(button, "Draw", {.sprite = "breath-draw-en", .size = size}).Object();
}

}  // namespace

void BuildInstrumentScreen(Scene& scene) {
    auto& harmonica = scene.AddRoot("Harmonica Controller").Add<HarmonicaController>();
    harmonica.layout = Songs::SongAssets::Layout();
    harmonica.holeSprites = LoadHoleSprites(*harmonica.layout);
    harmonica.velocitySource = VelocitySource::VerticalPosition;

    SceneObject& canvas = ScreenCanvas(scene, "Instrument", SortingOrder);
    AddHoles(canvas);
    AddHoleLabels(canvas, *harmonica.layout);
    AddBreathButton(canvas, harmonica);
    canvas.SetActive(false);
    Ref(FindFirst<Game::StageDirector>())->playUI = canvas;
}

}  // namespace Velmora::App
