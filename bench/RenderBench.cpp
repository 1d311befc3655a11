/*
 * Times two pieces of rendering work on the driver's empty stage: one textured quad as large as
 * the screen, painted directly through `FlatPainter`, and the rebuilding of grass on a hilly
 * ground. Each benchmark starts a driver of its own and prepares its input before the loop. The
 * first fills a `FlatRecord` once and paints it again and again inside `Graphics::RunAndWait`; the
 * second works on scene objects alone.
 */
#include <GLES3/gl31.h>
#include <benchmark/benchmark.h>

#include "engine/drawing/FlatPainter.h"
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
    const ScreenInfo size = Device::Current().Screen();
    const Surface screen = Surface::Screen({size.width, size.height});
    const FlatLayer layer =
        FlatQuad({Vec2(0), size.Size()}, {255, 255, 255},
                 std::make_shared<Texture>(Bitmap(size.width, size.height, {90, 168, 79})));
    Material opaque(Resources::Get<Shader>("UI/Default"));
    opaque.state.blend = false;
    FlatRecord record{.vertices = layer.vertices, .indices = layer.indices};
    record.batches.push_back({.texture = layer.batches[0].texture->ForDrawing(),
                              .material = std::make_shared<MaterialRecord>(opaque.Record()),
                              .indexCount = layer.batches[0].indexCount});
    // Empty until the first draw, so that the painter is constructed inside `RunAndWait`, where
    // the GL calls are made.
    std::optional<FlatPainter> painter;
    const auto draw = [&] {
        Graphics::RunAndWait([&] {
            if (!painter) painter.emplace();
            screen.BeginDrawing();
            painter->Paint({&record, 1}, screen.Size());
            // GL only queues the work; without this the time would cover issuing the commands, not
            // carrying them out.
            glFinish();
        });
    };
    // Untimed: it constructs the painter and keeps first-use costs out of the loop.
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
    // These belong to the flat grid and no longer fit the raised points.
    hills.normals.clear();
    SceneObject& ground = NewObject("Ground");
    ground.Add<MeshRenderer>().mesh = std::make_shared<Mesh>(std::move(hills));
    auto& grass = ground.Add<Game::GroundGrass>();
    for (auto _ : state) grass.Rebuild();
    // Fewer clumps would mean that the time is not that of the fullest field.
    if (grass.clumpCount != Game::GroundScatter::MaxClumps)
        state.SkipWithError("the field is not full");
}
BENCHMARK(Scatter)->Name("Scatter/400k")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace Velmora::Testing
