#include <benchmark/benchmark.h>

#include "engine/render/FlatPainter.h"
#include "engine/scene/Resources.h"
#include "game/scenery/GroundGrass.h"
#include "support/Driver.h"
#include "support/Shapes.h"

namespace Velmora::Testing {
namespace {

/// One full-screen textured pass, waited for: the unit in which whole frames are budgeted.
void Baseline(benchmark::State& state) {
    Driver game(EmptyStage());
    game.Start();
    const Surface screen = Surface::Screen();
    FlatLayer layer = FlatQuad(
        {Vec2(0), screen.Size()}, {255, 255, 255},
        std::make_shared<Texture>(Bitmap(screen.Size().x, screen.Size().y, {90, 168, 79})));
    layer.batches[0].material = std::make_shared<Material>(Resources::Get<Shader>("UI/Default"));
    layer.batches[0].material->state.blend = false;
    FlatPainter painter;
    const auto draw = [&] {
        screen.BeginDrawing();
        painter.Paint({&layer, 1}, screen.Size());
        Graphics::Finish();
    };
    draw();
    for (auto _ : state) draw();
}
BENCHMARK(Baseline)->Name("Frame/Baseline")->Unit(benchmark::kMillisecond)->UseRealTime();

/// The most attempts that a field may make, on rolling ground, none rejected. Budget: 150 ms.
void Scatter(benchmark::State& state) {
    Driver game(EmptyStage());
    game.Start();
    MeshData hills = GroundGrid(100, 64);
    for (Vec3& point : hills.positions) point.y = 3 * Perlin(point.x / 20, point.z / 20);
    hills.normals.clear();
    SceneObject& ground = NewObject("Ground");
    ground.Add<MeshRenderer>().mesh = std::make_shared<Mesh>(std::move(hills));
    auto& grass = ground.Add<Game::GroundGrass>();
    for (auto _ : state) grass.Rebuild();
    if (grass.clumpCount != Game::GroundScatter::MaxClumps)
        state.SkipWithError("the field is not full");
}
BENCHMARK(Scatter)->Name("Scatter/400k")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace Velmora::Testing
