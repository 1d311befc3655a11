/*
 * Plants rows of identical squares, adds a scenery component and checks what it does to their
 * renderers or materials. Plant makes the copies share one mesh and one list of materials, which
 * is what lets a component treat them as a set. A test arranges the row first, adds the component
 * next, and looks at the result after a Step or a Wait where the work is done per frame.
 */
#include "game/scenery/CloudScroller.h"
#include "game/scenery/FlowerFieldManager.h"
#include "game/scenery/InstancedFoliageGroup.h"
#include "support/BareWorld.h"
#include "support/Shapes.h"

namespace Velmora::Testing {
namespace {

using namespace Game;

class Foliage : public BareWorld {
protected:
    /// Copies of one square, stood in a row along x from the origin, one metre ahead.
    std::vector<MeshRenderer*> Plant(std::string_view shader, int count, float spacing = 1) {
        std::vector<MeshRenderer*> row;
        for (int i = 0; i < count; ++i) {
            row.push_back(
                &AddSquare(shader, Colors::White, 0.5f, Upright({i * spacing, 0, 1}), &garden));
            // Each later copy takes over the first one's mesh and materials; with its own it would
            // not belong to the same set.
            row.back()->mesh = row.front()->mesh;
            row.back()->materials = row.front()->materials;
        }
        return row;
    }

    SceneObject& garden = NewObject("Garden");
};

TEST_F(Foliage, OnlySetsLargeEnoughAreTakenOver) {
    const auto eight = Plant("Unlit", 8);
    const auto seven = Plant("Unlit", 8);
    // A disabled renderer does not count, so this set has seven members, one short of being taken
    // over.
    seven.back()->SetEnabled(false);
    const auto& group = garden.Add<InstancedFoliageGroup>();
    Step();
    EXPECT_TRUE(std::ranges::none_of(eight, &MeshRenderer::Enabled));
    EXPECT_EQ(std::ranges::count_if(seven, &MeshRenderer::Enabled), 7);
    // The eighth square is centred at x 7 and reaches 7.25; the bounds go one metre further.
    EXPECT_FLOAT_EQ(group.Groups().at(0).bounds.max.x, 8.25f);
    EXPECT_EQ(log.Count("[InstancedFoliageGroup] Garden: 接管 8 个实例 → 1 组"), 1);
}

TEST_F(Foliage, CopiesAtTheSeamsBetweenDrawsAreShown) {
    device.Resize(16, 16);
    auto& camera = NewObject("Camera").Add<Camera>();
    Plant("Unlit", 2500);
    garden.Add<InstancedFoliageGroup>();
    Step();
    // With 1023 copies to a draw, 1022 ends the first, 1023 starts the second and 2046 the third.
    // Copy 2500 is past the end of the row and must read black.
    for (const int copy : {0, 1022, 1023, 2046, 2499, 2500}) {
        camera.Object().SetPosition({copy, 0, 0});
        Graphics::RenderFrame();
        EXPECT_EQ(Graphics::ReadScreen().At(8, 8).r, copy < 2500 ? 255 : 0) << copy;
    }
}

TEST_F(Foliage, CloudsDriftAndWrapOnTheirOwnRendererOnly) {
    MeshRenderer& sky = *Plant("Unlit", 1).front();
    const Vec4 authored(2, 3, 0.999f, 0);
    sky.materials[0]->SetVector("_BaseMap_ST", authored);
    auto& clouds = sky.Object().Add<CloudScroller>();
    clouds.velocity = {0.005f, -0.002f};
    Wait(0.5);
    // After half a second x is 0.999 + 0.0025, which wraps to 0.0015, and y is 0 - 0.001, which
    // wraps to 0.999.
    EXPECT_LT(glm::distance(*sky.properties.GetVector("_BaseMap_ST"), Vec4(2, 3, 0.0015f, 0.999f)),
              1e-5f);
    EXPECT_EQ(sky.materials[0]->GetVector("_BaseMap_ST"), authored);

    clouds.SetEnabled(false);
    EXPECT_FALSE(sky.properties.Has("_BaseMap_ST"));
    clouds.textureProperty = "_Missing";
    clouds.SetEnabled(true);
    Step();
    EXPECT_FALSE(sky.properties.Has("_Missing_ST"));
}

TEST_F(Foliage, FlowerBedsAllTakeTheFirstOnesLookOnce) {
    const auto lit = Plant("Lit", 1).front()->materials[0];
    const auto first = Plant("Tolvane/FlowerField", 2).front()->materials[0];
    MeshRenderer& hidden = *Plant("Tolvane/FlowerField", 1).front();
    hidden.Object().SetActive(false);
    first->SetFloat("_WindAmplitude", 0.2f);
    auto& beds = garden.Add<FlowerFieldManager>();
    // The two beds of the first row share a material, so it is listed once; the inactive bed is
    // listed as well.
    EXPECT_EQ(beds.Materials(), (std::vector{first, hidden.materials[0]}));

    beds.SetWindScale(2);
    beds.SetEnabled(false);
    beds.SetEnabled(true);
    // This is 0.2 doubled once; scaling again on re-enabling would give 0.8.
    EXPECT_EQ(hidden.materials[0]->GetFloat("_WindAmplitude"), 0.4f);
    EXPECT_EQ(hidden.materials[0]->GetFloat("_FlutterAmount"), 0.06f);
    EXPECT_FALSE(lit->Has("_WindAmplitude"));
}

}  // namespace
}  // namespace Velmora::Testing
