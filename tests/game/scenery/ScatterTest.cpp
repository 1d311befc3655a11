/*
 * Builds fields of grass and flowers on a square ground and checks how many clumps stand, where
 * they stand and what is drawn. A scatter is built as soon as it is added, using the settings made
 * in the Add callback. After that, a new density or mask counts once Rebuild runs or the ground
 * moves, while the wind scale and the draw distance work without a rebuild. Many counts are
 * compared with 6000, which is the default 60 clumps per square metre on 100 square metres. The
 * first test needs no world and checks the search that turns an amount of area into a triangle.
 */
#include <gmock/gmock.h>

#include "game/scenery/Ground.h"
#include "game/scenery/GroundFlowers.h"
#include "game/scenery/GroundGrass.h"
#include "support/BareWorld.h"
#include "support/Shapes.h"

namespace Velmora::Testing {
namespace {

using namespace Game;
using Inst = GroundScatter::Inst;
using testing::ElementsAre;

/// A level ground of ten metres by ten.
class Scatter : public BareWorld {
protected:
    template <class Change>
    int CountAfter(GroundScatter& scatter, Change change) {
        // The change has to come first, as Rebuild reads the settings; the field is finished when
        // it returns, so the count can be read at once.
        change();
        scatter.Rebuild();
        return scatter.clumpCount;
    }
    static std::shared_ptr<Texture> Halves(Color32 left, Color32 right) {
        Bitmap picture(100, 1, right);
        std::fill_n(picture.pixels.begin(), 50, left);
        return std::make_shared<Texture>(picture);
    }
    GroundFlowers& AddFlowers() {
        // The mesh is set in the callback so that the first build already has a flower to place.
        return ground.Add<GroundFlowers>([](GroundFlowers& flowers) {
            flowers.flowerMesh = std::make_shared<Mesh>(MeshData{
                .positions = {{0, 0, 0}, {-0.1f, 0.3f, 0}, {0.1f, 0.3f, 0}}, .indices = {0, 1, 2}});
        });
    }
    Camera& AddCamera() {
        // 320 by 180 is 16 to 9, the same shape that the culling test uses for its own frustum.
        device.Resize(320, 180);
        auto& camera = NewObject("Camera").Add<Camera>();
        camera.Object().SetWorldPose({{0, 1, -4}, FromEuler({20, 15, 0})});
        return camera;
    }
    static Bitmap Draw() {
        Graphics::RenderFrame();
        return Graphics::ReadScreen();
    }

    // soil must stay declared above ground, since members are initialised in that order and ground
    // is taken from it.
    MeshRenderer& soil = AddSquare("Lit", Color::Hex(0x5BA84F), 10);
    SceneObject& ground = soil.Object();
};

// A point's triangle is found within one stretch of the cumulative areas; it must be the one that a
// search by halving over all of them finds, whatever the sizes of the triangles.
TEST(Ground, FindsTheTriangleThatAPlainSearchFinds) {
    SeededRandom rng(5);
    MeshData strip;
    for (int i = 0; i < 300; ++i) {
        // Widths from nothing at all to a thousand times the usual, with runs of equal ones.
        const float width = i % 37 == 0 ? 0 : i % 11 < 3 ? 1 : std::pow(10.0f, rng.Range(-4, 3));
        // Each triangle begins where the last one ended. The depth is one, so the area is half the
        // width, and a width of 0 repeats the previous cumulative area.
        const float x = strip.positions.empty() ? 0 : strip.positions.back().x;
        const auto first = uint32_t(strip.positions.size());
        strip.positions.insert(strip.positions.end(), {{x, 0, 0}, {x, 0, 1}, {x + width, 0, 0}});
        strip.indices.insert(strip.indices.end(), {first, first + 1, first + 2});
    }
    const std::optional<Ground> ground = CollectGround(Mesh(strip), Mat4(1));
    ASSERT_TRUE(ground);
    const std::vector<float>& cum = ground->cumArea;
    // Gives the first index whose cumulative area is at least the target. With areas {1, 1, 3},
    // target 1 gives index 0 and 1.5 gives 2, so the empty triangle at index 1 is never chosen. A
    // target beyond the last area ends on the last index.
    const auto plainSearch = [&](float target) {
        size_t lo = 0, hi = cum.size() - 1;
        while (lo < hi) {
            const size_t mid = (lo + hi) / 2;
            cum[mid] < target ? lo = mid + 1 : hi = mid;
        }
        return lo;
    };
    std::vector<float> targets{0, ground->totalArea, std::nextafter(ground->totalArea, 0.0f)};
    for (const float edge : ground->stretchEnds) targets.push_back(edge);
    for (const float area : cum) {
        // Each boundary is tried exactly and one float to either side, where a wrong comparison
        // would show. For the last area this includes a target beyond all of them.
        targets.insert(targets.end(),
                       {area, std::nextafter(area, 0.0f), std::nextafter(area, 1e9f)});
    }
    for (int i = 0; i < 100'000; ++i) targets.push_back(rng.NextFloat() * ground->totalArea);
    for (const float target : targets) {
        ASSERT_EQ(ground->FirstReaching(target), plainSearch(target)) << target;
    }
}

TEST_F(Scatter, AttemptsFollowTheAreaRoundedToEvenAndCapped) {
    auto& grass = ground.Add<GroundGrass>();
    EXPECT_EQ(grass.clumpCount, 6000);
    EXPECT_EQ(grass.vertexCount, 6000 * 14);
    EXPECT_EQ(grass.activePath, "GPU Indirect");
    // Nothing has been drawn yet, and building a field must not open the graphics by itself.
    EXPECT_FALSE(GpuObject::GraphicsAreOpen());

    soil.mesh = std::make_shared<Mesh>(GroundGrid(1));
    // On one square metre the density is the count before rounding: 2.5 goes to 2 and 3.5 to 4,
    // the even neighbours. 1e30 does not fit in an int, so the cap has to apply before any
    // conversion.
    for (const auto& [density, count] :
         {std::pair(2.5f, 2), {3.5f, 4}, {0.4f, 0}, {1e30f, 400'000}}) {
        grass.density = density;
        grass.Rebuild();
        EXPECT_EQ(grass.clumpCount, count) << density;
    }
}

TEST_F(Scatter, TheSeedAloneDecidesTheField) {
    auto& grass = ground.Add<GroundGrass>();
    const Vec3 last = grass.Instances().back().pos;
    grass.Rebuild();
    EXPECT_EQ(grass.Instances().back().pos, last);
    ++grass.seed;
    grass.Rebuild();
    EXPECT_NE(grass.Instances().back().pos, last);
}

TEST_F(Scatter, ClumpsCoverASlopeEvenlyAndLeanHalfWayToIt) {
    MeshData uneven = GroundGrid(10, 2);
    // Moving the middle column makes the strips 9 and 1 metres wide. If triangles were picked
    // without regard to their area, about 3000 * 5 / 9 = 1667 clumps would lie left of the centre
    // instead of 3000.
    for (Vec3& point : uneven.positions) point.x = point.x == 0 ? 4 : point.x;
    soil.mesh->SetData(uneven);
    ground.SetRotation(AngleAxis(40, Axis::Right));
    auto& grass = ground.Add<GroundGrass>([](GroundGrass& g) { g.maxTiltDeg = 0; });

    // The ground leans 40 degrees and random tilt is off, so each clump must lean by 20.
    const Vec3 halfWay = AngleAxis(20, Axis::Right) * Axis::Up;
    int onTheLeft = 0;
    for (const Inst& inst : grass.Instances()) {
        ASSERT_LT(glm::distance(inst.up, halfWay), 1e-4f);
        ASSERT_NEAR(glm::dot(inst.up, inst.fwd), 0, 1e-4f);
        // pos lies rootSink below the surface along the clump's own up; adding that back must land
        // on the ground.
        const Vec3 local = ground.PointToLocal(inst.pos + inst.up * grass.rootSink);
        ASSERT_NEAR(local.y, 0, 1e-4f);
        // Just v is checked, because the moved points kept their uvs and u no longer follows x
        // evenly.
        ASSERT_NEAR(inst.groundUV.y, local.z / 10 + 0.5f, 1e-4f);
        // Widths run from 0.8 to 1.3, and heights from 0.75 to 1.25 times the width.
        ASSERT_NEAR(inst.scale.x, 1.05f, 0.2501f);
        ASSERT_NEAR(inst.scale.y / inst.scale.x, 1, 0.2501f);
        onTheLeft += local.x < 0;
    }
    EXPECT_NEAR(onTheLeft, 3000, 150);
}

TEST_F(Scatter, MasksAndClustersThinTheField) {
    auto& grass = ground.Add<GroundGrass>();
    // A cluster size of 0.01 still means no clusters; thinning sets in just above it.
    EXPECT_EQ(CountAfter(grass, [&] { grass.clusterSize = 0.01f; }), 6000);
    EXPECT_THAT(CountAfter(grass, [&] { grass.clusterSize = 0.011f; }),
                testing::AllOf(testing::Gt(3000), testing::Lt(5500)));
    grass.clusterSize = 0;

    // Without a mask texture this mode must let the whole field stand.
    EXPECT_EQ(CountAfter(grass, [&] { grass.maskMode = GroundScatter::MaskMode::MaskTexture; }),
              6000);
    EXPECT_NEAR(CountAfter(grass,
                           [&] {
                               grass.maskTexture = Halves({0, 255, 255}, {255, 0, 0});
                           }),
                3000, 150);
    // Some strays are allowed because sampling wraps, so the left edge blends with the red of the
    // right one. A pixel covers 0.1 metres, hence the margin at the middle.
    EXPECT_LT(
        std::ranges::count_if(grass.Instances(), [](const Inst& i) { return i.pos.x < -0.1f; }),
        20);

    grass.maskMode = GroundScatter::MaskMode::GroundColor;
    grass.maskColor = {0, 0.875f, 0};
    soil.materials[0]->SetTexture("_BaseMap", Halves({0, 255, 0}, {255, 0, 0}));
    // The empty change leaves just the Rebuild, since the settings were made above.
    EXPECT_NEAR(CountAfter(grass, [] {}), 1500, 150);
}

TEST_F(Scatter, AMaskIsReadSmallFromTheBottomUpAndWraps) {
    Bitmap picture(2048, 256);
    for (int y = 0; y < 128; ++y) std::fill_n(&picture.At(0, y), 1024, Color32{255, 0, 0});
    const MaskPixels mask = MaskPixels::Read(Texture(picture));
    EXPECT_EQ(std::pair(mask.w, mask.h), std::pair(512, 256));
    // This wraps to (0.25, 0.75). v counts from the bottom while the picture's rows start at the
    // top, so the point falls in the red quarter painted above.
    EXPECT_EQ(mask.SampleBilinearWrap({1.25f, -0.25f}).x, 1);
    EXPECT_EQ(mask.SampleBilinearWrap({0.25f, 0.25f}).x, 0);
    // u 0 lies midway between the first column, which is red, and the last, which is black.
    EXPECT_EQ(mask.SampleBilinearWrap({0, 0.75f}).x, 0.5f);
}

TEST_F(Scatter, ATemplateIsStoodOnItsLongestHalfAxis) {
    for (const Vec3 tip : {Vec3(0, 0, 2), Vec3(-2, 0, 0), Vec3(0, -2, 0), Vec3(0, 2, 0)}) {
        const Mesh mesh(MeshData{.positions = {tip, tip / 2.0f, -tip / 4.0f}});
        const Template clump = ExtractTemplate(mesh, true, Color32{1, 2, 3}, true);
        EXPECT_LT(glm::distance(clump.verts[0], Vec3(0, 2, 0)), 1e-5f);
        // v is the height over the tip's height, measured from the origin and not from the lowest
        // point: 2 gives 1, 1 gives 0.5, and -0.5 is held at 0.
        EXPECT_THAT(clump.uv0, ElementsAre(Vec2(0, 1), Vec2(0, 0.5f), Vec2(0, 0)));
        EXPECT_THAT(clump.colors, testing::Each(Color32{1, 2, 3}));
    }
}

TEST_F(Scatter, BladesTaperAndFanOut) {
    auto& grass = ground.Add<GroundGrass>();
    grass.bladesPerClump = 1;
    grass.bladeSegments = 2;
    const Template blade = grass.BuildProceduralClump();
    // Two segments make two pairs of points and a single tip, number 4, on which the last triangle
    // closes.
    EXPECT_THAT(blade.tris, ElementsAre(0, 2, 1, 1, 2, 3, 2, 4, 3));
    EXPECT_LT(glm::distance(blade.verts[3], Vec3(0.015625f, 0.175f, 0.015f)), 1e-6f);

    grass.bladesPerClump = 3;
    const Vec3 thirdTip = grass.BuildProceduralClump().verts.back();
    // The third blade stands two steps of 137 degrees round from the first. atan2 reports 274 as
    // -86, so 360 is added.
    EXPECT_NEAR(Degrees(std::atan2(thirdTip.x, thirdTip.z)) + 360, 274, 0.01f);
}

TEST_F(Scatter, ItRebuildsWhenMovedAndCleansUpAfterItself) {
    // Acts as a child left over from an earlier build, which adding the component must remove.
    ground.AddChild("~GroundGrass");
    auto& grass = ground.Add<GroundGrass>();
    EXPECT_THAT(ground.Children(), testing::IsEmpty());

    grass.density = 1;
    grass.SetWindScale(2);
    Step();
    // The new density is not in use yet because nothing has caused a rebuild; the wind scale
    // reaches the material all the same.
    EXPECT_EQ(grass.clumpCount, 6000);
    EXPECT_EQ(grass.RuntimeMaterial()->GetFloat("_WindAmplitude"), 0.12f);

    grass.renderMode = GroundScatter::RenderMode::MergedMesh;
    // A move of one millimetre is enough for a rebuild, which picks up both the new mode and
    // density 1: 100 clumps of 14 points.
    ground.SetPosition({0.001f, 0, 0});
    Step();
    EXPECT_EQ(grass.activePath, "合并 Mesh");
    EXPECT_FALSE(grass.RuntimeMaterial()->HasKeyword("_GPU_INDIRECT"));
    EXPECT_EQ(ground.FindChild("~GroundGrass")->Get<MeshRenderer>()->mesh->Data().positions.size(),
              1400u);

    grass.SetEnabled(false);
    EXPECT_THAT(ground.Children(), testing::IsEmpty());
    EXPECT_EQ(grass.RuntimeMaterial(), nullptr);
}

TEST_F(Scatter, UselessGroundGivesAnEmptyFieldAndMissingUvsAWarning) {
    MeshData bare = GroundGrid(1);
    bare.uvs.clear();
    soil.mesh->SetData(bare);
    auto& grass = ground.Add<GroundGrass>();
    EXPECT_EQ(log.Count("[GroundGrass] 地面 mesh 没有 UV"), 1);
    EXPECT_EQ(grass.clumpCount, 60);
    EXPECT_EQ(CountAfter(grass, [&] { soil.mesh->SetData(GroundGrid(0)); }), 0);
    bare.positions.clear();
    EXPECT_EQ(CountAfter(grass, [&] { soil.mesh = std::make_shared<Mesh>(bare, "Soil"); }), 0);
    EXPECT_EQ(log.Count("[GroundGrass] 地面 mesh 'Soil' 没开 Read/Write"), 1);
    EXPECT_EQ(CountAfter(grass, [&] { soil.mesh = nullptr; }), 0);
    EXPECT_EQ(grass.activePath, "合并 Mesh");
}

TEST_F(Scatter, FlowersAddedOutsidePlayStartSparser) {
    EXPECT_EQ(AddFlowers().clumpCount, 6000);
    World::Current().isPlaying = false;
    EXPECT_EQ(AddFlowers().clumpCount, 600);
}

TEST_F(Scatter, FlowersTakeTheirColoursFromWeightedRegions) {
    GroundFlowers& flowers = AddFlowers();
    const auto shares = [&] {
        flowers.Rebuild();
        std::array<float, 3> share{};
        // hash.x chooses among three colours and must stay below 1, since at() throws for index 3.
        for (const Inst& inst : flowers.Instances()) share.at(int(inst.hash.x * 3)) += 1.0f / 6000;
        return share;
    };
    const auto about = [](float share) { return testing::FloatNear(share, 0.03f); };
    flowers.seed = INT_MAX;
    flowers.colorRegionWeights = {0, 9, 0};
    // The figures fit a mix of 0.15 shared out evenly: 0.05 for each colour, and 0.85 more for the
    // one that has the weight.
    EXPECT_THAT(shares(), ElementsAre(about(0.05f), about(0.9f), about(0.05f)));

    flowers.colorRegionMix = flowers.colorRegionSoftness = 0;
    flowers.colorRegionWeights = {0, 0, -1};
    // With no weight above zero, the first colour takes the whole field.
    EXPECT_THAT(shares(), ElementsAre(about(1), 0, 0));

    flowers.colorRegionSize = 0;
    EXPECT_THAT(shares(), testing::Each(about(1 / 3.0f)));
}

TEST_F(Scatter, TheGpuKeepsTheClumpsThatAPlainCullKeeps) {
    auto& grass = ground.Add<GroundGrass>([](GroundGrass& g) { g.density = 20.01f; });
    const Camera& camera = AddCamera();
    const Bounds clump =
        Mesh(MeshData{.positions = grass.BuildProceduralClump().verts}).GetBounds();
    const Vec3 middle = clump.Center();
    // The sphere is centred on the clump's own axis, so its radius covers the middle's offset from
    // there, half the diagonal and 0.35 more.
    const float radius = std::hypot(middle.x, middle.z) + glm::length(clump.Size()) / 2 + 0.35f;
    const Vec2 slope = Vec2(16.0f / 9, 1) * std::tan(Radians(30));

    for (const float limit : {0.0f, 5.0f}) {
        const auto isSeen = [&](const Inst& inst) {
            const Vec3 seen =
                camera.Object().PointToLocal(inst.pos + inst.up * middle.y * inst.scale.y);
            const float reach = radius * std::max(inst.scale.x, inst.scale.y);
            // Distance outside the side planes, negative inside. At x 3 and depth 2, (3 - 1.026 *
            // 2) / 1.433 puts a point 0.66 beyond the plane.
            const Vec2 beyond =
                (glm::abs(Vec2(seen)) - slope * seen.z) / glm::sqrt(slope * slope + 1.0f);
            // A clump is kept if its sphere touches the view. The distance limit goes by the
            // centre alone, and 0 means no limit.
            return std::max({beyond.x, beyond.y, camera.nearClip - seen.z}) <= reach &&
                   (limit == 0 || glm::length(seen) <= limit);
        };
        grass.maxDrawDistance = limit;
        // The visible count belongs to a drawn frame, so one has to be drawn before it is read.
        Draw();
        EXPECT_NEAR(grass.ReadVisibleCount(), std::ranges::count_if(grass.Instances(), isSeen), 1);
        EXPECT_GT(grass.ReadVisibleCount(), 300);
        EXPECT_LT(grass.ReadVisibleCount(), 1600);
    }
}

TEST_F(Scatter, BothPathsLookAlike) {
    AddCamera();
    ground.SetWorldPose({{0.5f, 0, 1}, FromEuler({-5, 30, 0})});
    const Bitmap bare = Draw();
    auto& grass =
        ground.Add<GroundGrass>([](GroundGrass& g) { g.colorJitter = g.rootDarken = 0.3f; });
    GroundFlowers& flowers = AddFlowers();
    flowers.Reset();
    flowers.faceCameraAmount = 0;
    flowers.Rebuild();
    const Bitmap indirect = Draw();
    const auto differingShare = [&](const Bitmap& other) {
        float differing = 0;
        for (size_t i = 0; i < other.pixels.size(); ++i)
            differing += Difference(other.pixels[i], indirect.pixels[i]) > 4;
        return differing / other.pixels.size();
    };
    // Shows that the plants cover a good part of the picture; without this, two bare pictures
    // would pass the comparison below.
    EXPECT_GT(differingShare(bare), 0.3f);

    grass.renderMode = flowers.renderMode = GroundScatter::RenderMode::MergedMesh;
    grass.Rebuild();
    flowers.Rebuild();
    EXPECT_LT(differingShare(Draw()), 0.01f);
}

}  // namespace
}  // namespace Velmora::Testing
