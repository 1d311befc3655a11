/*
 * Hands lists of draw items to ShadowCasters and StillScene, picture after picture, and checks
 * which they deal as still and which as moving, and whether what was kept still serves. Both judge
 * an item by the pictures before, so the order and number of calls within a test matter. The last
 * test covers the rule that lets StillScene overlook the time: a shader that reads it must be
 * marked as animated.
 */
#include <gmock/gmock.h>

#include "engine/base/Log.h"
#include "engine/drawing/ShadowMap.h"
#include "engine/drawing/StillScene.h"
#include "engine/render/Compute.h"
#include "engine/scene/Resources.h"

// What decides, on the CPU alone, which of a picture's items are drawn from what is kept.
namespace Velmora {
namespace {

// Takes a copy of the record as it is now. Later changes to the material do not reach it, so the
// tests freeze the material again after each change.
std::shared_ptr<const MaterialRecord> Frozen(const Material& material) {
    return std::make_shared<const MaterialRecord>(material.Record());
}

// Makes a new mesh for each call, so that the mesh's address tells one item from another in the
// checks below.
DrawItem Item(std::shared_ptr<const MaterialRecord> material, Vec3 at = Vec3(0)) {
    return {.mesh = std::make_shared<MeshOnGpu>(),
            .revision = 1,
            .range = {0, 6},
            .material = std::move(material),
            .instances = {Compose(at, NoRotation)},
            .bounds = Bounds::Around(at, Vec3(0.5f)),
            .castShadows = true,
            .receiveShadows = true};
}

class KeptDrawing : public testing::Test {
protected:
    Material lit{Resources::Get<Shader>("Lit")};
    Material sprite{Resources::Get<Shader>("Sprites/Default")};
    Material grass{Resources::Get<Shader>("Tolvane/GroundGrass")};
    /// A hundred metres either way.
    const Frustum everywhere{Compose(Vec3(0), NoRotation, Vec3(0.01f))};
};

/// Which of `items` a sort of the casters deals as moving, by their place in the list.
std::vector<size_t> Moving(ShadowCasters& casters, std::span<const DrawItem> items,
                           const Frustum& within, bool* changed = nullptr) {
    std::vector<DrawItem> still, moving;
    const bool stillChanged = casters.Sort(items, within, still, moving);
    if (changed) *changed = stillChanged;
    std::vector<size_t> places;
    // The places come in the order of `moving`, so a test that lists them in sequence also checks
    // that the items kept their order.
    for (const DrawItem& item : moving) {
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i].mesh == item.mesh) places.push_back(i);
        }
    }
    return places;
}

TEST_F(KeptDrawing, ACasterThatMovedStandsStillAgainOnceItIsDrawnAsBefore) {
    ShadowCasters casters;
    std::vector<DrawItem> items{Item(Frozen(lit)), Item(Frozen(lit), {2, 0, 0})};
    bool changed = false;
    // Casters seen for the first time count as still, and the still ones have changed because
    // there were none before.
    EXPECT_THAT(Moving(casters, items, everywhere, &changed), testing::IsEmpty());
    EXPECT_TRUE(changed);

    items[1].instances = {Compose({2, 0.5f, 0}, NoRotation)};
    // Raised by half a metre, the second caster leaves the still ones, which changes them. Drawn
    // at the same place again it rejoins them, which changes them once more; only the picture
    // after that finds nothing new.
    EXPECT_THAT(Moving(casters, items, everywhere, &changed), testing::ElementsAre(1));
    EXPECT_TRUE(changed);
    EXPECT_THAT(Moving(casters, items, everywhere, &changed), testing::IsEmpty());
    EXPECT_TRUE(changed);
    EXPECT_THAT(Moving(casters, items, everywhere, &changed), testing::IsEmpty());
    EXPECT_FALSE(changed);

    // Its depth is drawn with its material, which may cut it out.
    Material cut = lit;
    // The keyword, the cutoff and the culling are changed one at a time, and each must make the
    // caster move for a picture by itself. Left alone after the last, it stands still again.
    cut.SetKeyword("_ALPHA_TEST", true);
    items[0].material = Frozen(cut);
    EXPECT_THAT(Moving(casters, items, everywhere), testing::ElementsAre(0));
    cut.SetFloat("_Cutoff", 0.7f);
    items[0].material = Frozen(cut);
    EXPECT_THAT(Moving(casters, items, everywhere), testing::ElementsAre(0));
    cut.state.cullBack = false;
    items[0].material = Frozen(cut);
    EXPECT_THAT(Moving(casters, items, everywhere), testing::ElementsAre(0));
    EXPECT_THAT(Moving(casters, items, everywhere), testing::IsEmpty());
}

TEST_F(KeptDrawing, CastersThatChangeBehindTheirRecordsAlwaysMoveAndOthersAreLeftOut) {
    ShadowCasters casters;
    Material fed = lit;
    fed.SetBuffer("Records", std::make_shared<GpuBuffer>(std::vector<std::byte>(16)));
    std::vector<DrawItem> items{
        Item(Frozen(lit)), Item(Frozen(fed)),    Item(Frozen(grass)),           Item(Frozen(lit)),
        Item(Frozen(lit)), Item(Frozen(sprite)), Item(Frozen(lit), {500, 0, 0})};
    // Items 1 and 3 depend on buffers whose content can change while the item looks the same, and
    // item 2 has an animated shader. Of the rest, item 4 casts nothing, item 5 is blended and item
    // 6 lies 500 metres away, outside the frustum.
    items[3].arguments = std::make_shared<GpuBuffer>(std::vector<std::byte>(20))->ForDrawing();
    items[4].castShadows = false;
    // Repeated because a caster that had merely changed would stand still by the second picture.
    for (int picture = 0; picture < 3; ++picture) {
        EXPECT_THAT(Moving(casters, items, everywhere), testing::ElementsAre(1, 2, 3)) << picture;
    }
    std::vector<DrawItem> still, moving;
    // Sorted once more to see the still list itself: items 4 to 6 must be missing from it too, not
    // just from the moving ones.
    casters.Sort(items, everywhere, still, moving);
    ASSERT_EQ(still.size(), 1u);
    EXPECT_EQ(still[0].mesh, items[0].mesh);
}

class Kept : public KeptDrawing {
protected:
    /// Whether the picture's still items may be drawn from what is kept, and how many stand still.
    std::pair<bool, size_t> Deal() {
        still.clear();
        moving.clear();
        const bool kept = scene.Deal(setting, items, still, moving);
        return {kept, still.size()};
    }

    StillScene scene;
    StillScene::Setting setting{.size = {64, 64}};
    std::vector<DrawItem> items{Item(Frozen(lit)), Item(Frozen(lit), {2, 0, 0}),
                                Item(Frozen(sprite)), Item(Frozen(grass))};
    std::vector<DrawItem> still, moving;
};

TEST_F(Kept, AfterTwoPicturesAlikeWhatStandsStillIsKeptUntilSomethingOfItChanges) {
    using Dealt = std::pair<bool, size_t>;
    // The first picture has nothing to be compared with, so all items move. In the second the two
    // lit ones prove unchanged but have yet to be drawn into what is kept, which serves from the
    // third on.
    EXPECT_EQ(Deal(), Dealt(false, 0));
    EXPECT_EQ(Deal(), Dealt(false, 2));
    EXPECT_EQ(Deal(), Dealt(true, 2));
    EXPECT_EQ(Deal(), Dealt(true, 2));
    // Blended and animated things are never kept, and are drawn in their order.
    ASSERT_EQ(moving.size(), 2u);
    EXPECT_EQ(moving[0].mesh, items[2].mesh);

    Material red = lit;
    red.SetColor("_BaseColor", Colors::Black);
    items[1].material = Frozen(red);
    // The changed item moves for one picture, which leaves one still. It then stands still again,
    // but what is kept lacks it and has to be drawn anew before it serves.
    EXPECT_EQ(Deal(), Dealt(false, 1));
    EXPECT_EQ(Deal(), Dealt(false, 2));
    EXPECT_EQ(Deal(), Dealt(true, 2));

    // A moved eye leaves both items still, yet what was kept shows them from the old place and
    // cannot be used for this picture.
    setting.view.eyeAndTime.x = 1;
    EXPECT_EQ(Deal(), Dealt(false, 2));
    EXPECT_EQ(Deal(), Dealt(true, 2));
    // The time alone is not part of what is kept: only animated shaders read it.
    setting.view.eyeAndTime.w = 10;
    EXPECT_EQ(Deal(), Dealt(true, 2));
}

TEST_F(Kept, ACookieInPlaceOfTheLastIsNotTakenForIt) {
    // Both cookies are made from the same content, so nothing but their identity tells them apart.
    const TextureOnGpu::Content content{.picture = std::make_shared<const Bitmap>(1, 1)};
    auto cookie = std::make_shared<TextureOnGpu>(content);
    setting.cookie = cookie;
    for (int picture = 0; picture < 3; ++picture) Deal();
    ASSERT_TRUE(Deal().first);
    // Let go of, the last one's memory may go to the next.
    setting.cookie = nullptr;
    // With the setting's pointer cleared first, this gives up the test's last hold on the cookie.
    // A comparison of bare addresses could then take the new one for the old.
    cookie.reset();
    setting.cookie = std::make_shared<TextureOnGpu>(content);
    EXPECT_FALSE(Deal().first);
}

TEST(KeptShaders, OnlyOneMarkedAnimatedMayReadTheTime) {
    const auto shader = [](std::string_view body, bool animated) {
        return std::make_shared<Shader>("Ticking",
                                        fmt::format("{}#include \"Include/Mesh.glsl\"\n{}\n",
                                                    animated ? "//! animated\n" : "", body));
    };
    EXPECT_NO_THROW(shader("vec3 eye = eyeAndTime.xyz;", false));
    EXPECT_NO_THROW(shader("float t = eyeAndTime.w;", true));
    // Each of these reaches the time another way: by its letter, through the whole vector, within
    // a longer swizzle or by index.
    for (const char* body : {"float t = eyeAndTime.w;", "vec4 all = eyeAndTime ;",
                             "float t = eyeAndTime.xyzw.w;", "float t = eyeAndTime[3];"}) {
        EXPECT_THAT([&] { shader(body, false); },
                    testing::ThrowsMessage<FatalError>(testing::HasSubstr("Ticking")))
            << body;
    }
}

}  // namespace
}  // namespace Velmora
