/*
 * Draws small scenes into a 320 by 240 picture and checks pixels read back from it. A test places
 * squares, a light and interface quads through the fixture, calls Draw, and then reads the stored
 * picture by row and column or by a point of the world. The fixture feeds the interface from two
 * vectors, one for cameras and one for the screen, which a test may refill between pictures. Each
 * Draw overwrites the last picture, so tests that compare frames copy it first. Later tests play
 * the same frames with the fast paths on and off and count how often these ran.
 */
#include <gmock/gmock.h>

#include "engine/base/Time.h"
#include "engine/drawing/PostEffects.h"
#include "engine/drawing/StillScene.h"
#include "engine/render/Lighting.h"
#include "engine/scene/Resources.h"
#include "support/BareWorld.h"
#include "support/Shapes.h"
#include "support/Similarity.h"

namespace Velmora::Testing {
namespace {

constexpr int Width = 320;
constexpr int Height = 240;
constexpr Color32 White{255, 255, 255};
constexpr Color32 Black{0, 0, 0};
constexpr Color32 Coral{0xF2, 0x68, 0x5C};
constexpr Color32 Blue{0x4F, 0xA8, 0xD8};
const Rect WholeScreen{{0, 0}, {Width, Height}};

// Allows two levels of difference for rounding in blends and light. Where EXPECT_EQ stands
// instead, the colour has to come through untouched.
MATCHER_P(Looks, color, "") {
    return Difference(arg, color) <= 2;
}

/// A camera at the origin, looking along +z, that takes in a metre either way at one metre.
class Picture : public BareWorld {
protected:
    // The camera and the vectors are members, so they are already built when this body uses them.
    Picture() {
        device.Resize(Width, Height);
        camera.isMain = true;
        camera.fieldOfView = 90;
        // The choice between the two vectors yields the vector itself and not a copy, so the span
        // stays valid after the return. It is taken anew at each call, which lets a test replace
        // the layers between two draws.
        Graphics::SetFlatSource(
            [this](const Camera* of) { return std::span(of ? inCamera : overlay); });
    }

    // The frame is ended before the screen is read. The bitmap is replaced each time, so a test
    // that needs an earlier picture has to copy it before the next call.
    void Draw() {
        Graphics::RenderFrame();
        Graphics::EndFrame();
        picture = Graphics::ReadScreen();
    }
    // Screen points count y upwards from the bottom and bitmap rows count down from the top, hence
    // the flip: y 0 becomes row 239. The point has to lie in the camera's view.
    Color32 At(Vec3 point) const {
        const Vec3 pixel = camera.WorldToScreen(point);
        return picture.At(int(pixel.x), Height - 1 - int(pixel.y));
    }
    /// The steepest step between neighbours along the row through `point`, close to it.
    int SharpnessAt(Vec3 point) const {
        // Sixteen pairs are compared, from eight columns left of the point to eight right of it,
        // so the point must be at least eight columns from either side. A hard edge of white on
        // black gives a step near 255, and a blurred one spreads the same change over many small
        // steps.
        const Vec3 pixel = camera.WorldToScreen(point);
        const int y = Height - 1 - int(pixel.y);
        int steepest = 0;
        for (int x = int(pixel.x) - 8; x < int(pixel.x) + 8; ++x) {
            steepest = std::max(steepest, Difference(picture.At(x, y), picture.At(x + 1, y)));
        }
        return steepest;
    }
    // Turns the effects on as well, so a bare call with the result ignored still matters. Repeated
    // calls reach the same profile, because the volume is added once and then found again.
    VolumeProfile& Effects() {
        camera.postProcessing = true;
        return camera.Object().GetOrAdd<Volume>().Profile();
    }
    /// Overhead, with the camera looking down on the origin from five metres.
    Light& Sun() {
        // From here on the top of the picture is +z and the ground lies five metres away, so
        // points given to At are points of the ground or just above it.
        camera.Object().SetWorldPose({{0, 5, 0}, LookRotation(-Axis::Up, Axis::Forward)});
        auto& sun = NewObject("Sun").Add<Light>();
        // The light falls at 45 degrees towards +x: something a metre up throws its shadow a metre
        // further along x.
        sun.Object().SetRotation(LookRotation({1, -1, 0}));
        // White in full shadow keeps half its light, 0.5 * 255, about 128, which is the grey the
        // shadow tests look for.
        sun.skyFill = sun.groundFill = {0.5f, 0.5f, 0.5f};
        return sun;
    }

    Camera& camera = NewObject("Camera").Add<Camera>();
    std::vector<FlatLayer> inCamera, overlay;
    Bitmap picture;
};

TEST_F(Picture, TheInterfaceIsUprightClippedAndBlendedAsDrawn) {
    Bitmap twoRows(1, 2, Blue);
    twoRows.At(0, 0) = Coral;
    overlay = {FlatQuad(WholeScreen, White,
                        std::make_shared<Texture>(twoRows, TextureOptions{.smooth = false})),
               FlatQuad(WholeScreen, {0, 0, 0, 128})};
    // Interface rectangles count y upwards, so this clip covers the lowest 50 rows, 190 to 239,
    // from column 100 on. The checks below stand on both sides of its corner.
    overlay[1].batches[0].clip = Rect{{100, 0}, {Width, 50}};
    Draw();
    EXPECT_EQ(picture.At(100, Height - 51), Blue);
    EXPECT_EQ(picture.At(99, Height - 50), Blue);
    // Black at alpha 128 leaves 127/255 of what is beneath: 168 becomes 84, or 0x54.
    EXPECT_THAT(picture.At(100, Height - 50), Looks(Color32{0x27, 0x54, 0x6C}));
    EXPECT_EQ(picture.At(200, 0), Coral);
}

TEST_F(Picture, AScaledSpriteHasNoDarkFringe) {
    // The clear pixels are black underneath. Smoothing that mixed their colour in without regard
    // to alpha would leave grey around the dot, which the white background would show.
    Bitmap dot(3, 3, {0, 0, 0, 0});
    dot.At(1, 1) = White;
    camera.background = Colors::White;
    overlay = {FlatQuad(WholeScreen, White, std::make_shared<Texture>(dot))};
    Draw();
    EXPECT_THAT(picture.pixels, testing::Each(Looks(White)));
}

TEST_F(Picture, ALoadedSpriteIsDecodedForDrawingAndForReading) {
    const auto icon = Sprite::Load("icon")->texture;
    // The icon sits in the upper left corner at one pixel to a texel, so the same coordinates
    // serve for the screen and for the texture's own pixels.
    overlay = {FlatQuad({{0, Height - icon->Height()}, {icon->Width(), Height}}, White, icon)};
    Draw();
    // Keeps the row on the screen when the icon is taller than twice the screen.
    const int middle = std::min(icon->Height() / 2, Height - 1);
    EXPECT_EQ(picture.At(middle, middle), icon->Pixels().At(middle, middle));
    EXPECT_EQ(Sprite::Load("unicorn"), nullptr);
}

TEST_F(Picture, ACameraDrawsItsLayersIntoItsTargetWithDrawsOfItsOwn) {
    auto& other = NewObject("Other").Add<Camera>();
    // Switched off, so that its picture comes from the explicit Render below.
    other.SetEnabled(false);
    other.target = std::make_shared<RenderTarget>(32, 16);
    other.cullingMask = Layers::Mask(3);
    // On the default layer, which the other camera's mask leaves out: it has to fill the main
    // picture and be absent from the target.
    AddSquare("Unlit", Color::From(Coral), 9, Upright({0, 0, 1}));
    MeshRenderer& shape = AddSquare("Unlit", Color::From(Blue), 2);
    // Lends its mesh and material to the draw below without being drawn itself.
    shape.SetEnabled(false);
    Graphics::BeginCamera().Add(other, [&](Camera& drawn) {
        // The callback may be told of other cameras too; without this test the blue square could
        // reach the main picture.
        if (&drawn != &other) return;
        // Two metres wide and centred a metre up, the square reaches down to the camera's horizon.
        // It fills the upper rows of the target, row 2 among them, and leaves row 13 black.
        const Pose upper = Upright({0, 1, 0.5f});
        Graphics::Draw({.mesh = shape.mesh,
                        .material = shape.materials[0],
                        .instances = {Compose(upper.position, upper.rotation)},
                        .layer = 3});
    });

    other.Render();
    Draw();
    const Bitmap seen = other.target->ReadPixels();
    EXPECT_THAT(seen.At(16, 2), Looks(Blue));
    EXPECT_EQ(seen.At(16, 13), Black);
    EXPECT_THAT(picture.pixels, testing::Each(Coral));
}

TEST_F(Picture, BlendedThingsGoBySortingOrderAndThenFarToNear) {
    AddSquare("Sprites/Default", Colors::White, 1, Upright({0, 0, 1}))
        .properties.SetColor("_Color", Color::From(Coral));
    // Added after the nearer square, so drawing in order of creation would put it on top. With
    // equal sorting orders the farther one must go first and be covered.
    MeshRenderer& far = AddSquare("Sprites/Default", Color::From(Blue), 1, Upright({0, 0, 2}));
    Draw();
    EXPECT_EQ(At({0, 0, 1}), Coral);
    // A higher sorting order now outweighs distance: the farther square is drawn last and covers
    // the nearer.
    far.sortingOrder = 10;
    Draw();
    EXPECT_THAT(At({0, 0, 1}), Looks(Blue));
}

TEST_F(Picture, ShadowsFollowWhatMovesAndLeaveNoTrail) {
    Sun();
    AddSquare("Lit", Colors::White, 10);
    // A still caster beside the moving one. Its shadow, around x -2, must survive each redraw of
    // the other's.
    AddSquare("Lit", Colors::White, 1, {{-3, 1, 2}});
    SceneObject& mover = AddSquare("Lit", Colors::White, 1).Object();
    const auto isShaded = [&](Vec3 point) { return Difference(At(point), {128, 128, 128}) <= 2; };
    for (const float z : {-3.0f, -1.5f, 0.0f, 1.5f}) {
        mover.SetPosition({1, 1, z});
        Draw();
        // The mover spans x 0.5 to 1.5 a metre up, so its shadow spans 1.5 to 2.5. Seen from five
        // metres, the mover itself hides the ground as far as 1.5 * 5/4 = 1.875, which leaves 2.2
        // in view and in shadow.
        EXPECT_TRUE(isShaded({2.2f, 0, z})) << z;
        // The shadow reaches half a metre either way along z, so the place a step back must be lit
        // again.
        EXPECT_FALSE(isShaded({2.2f, 0, z - 1.5f})) << z;
        EXPECT_TRUE(isShaded({-2, 0, 2})) << z;
    }
    mover.Get<MeshRenderer>()->castShadows = false;
    Draw();
    EXPECT_FALSE(isShaded({2.2f, 0, 1.5f}));
}

TEST_F(Picture, TheShadowOfWhatKeepsMovingIsAtMostAFrameBehindAndCatchesUpWhenItStops) {
    Sun();
    AddSquare("Lit", Colors::White, 10);
    SceneObject& mover = AddSquare("Lit", Colors::White, 1).Object();
    const auto isShaded = [&](float z) {
        return Difference(At({2.2f, 0, z}), {128, 128, 128}) <= 2;
    };
    // Longer than the shadow, which is a metre, so the shadows of neighbouring frames don't
    // overlap and a lagging one can be told from a current one.
    constexpr float Step = 1.2f;
    float z = -3;
    for (int frame = 0; frame < 6; ++frame, z += Step) {
        mover.SetPosition({1, 1, z});
        Time::Advance(1.0 / 60);
        Draw();
        // Either this frame's place or the last one's will do while the mover keeps moving.
        EXPECT_TRUE(isShaded(z) || isShaded(z - Step)) << frame;
        // From the third frame on, the place two steps back is one where the mover has been, so a
        // shadow left there would be a trail.
        if (frame >= 2) {
            EXPECT_FALSE(isShaded(z - 2 * Step)) << frame;
        }
    }

    // The loop has already stepped past the last place drawn: z goes back from 4.2 to 3, where the
    // mover still stands. One more picture without movement must clear the lag.
    z -= Step;
    Time::Advance(1.0 / 60);
    Draw();
    EXPECT_TRUE(isShaded(z));
    EXPECT_FALSE(isShaded(z - Step));
}

TEST_F(Picture, WhatStandsStillIsKeptWithoutTrailsAndRepaintedOnceItChanges) {
    Sun();
    // Fine enough that only the pieces of it under the moving shadow are drawn again, and turned,
    // so that its own space is not the world's.
    AddSquare("Lit", Colors::White, 10, {{0, 0, 0}, AngleAxis(90, Axis::Up)}).mesh =
        std::make_shared<Mesh>(GroundGrid(10, 80));
    MeshRenderer& box = AddSquare("Lit", Colors::White, 1, {{-3, 1, 2}});
    SceneObject& mover = AddSquare("Lit", Colors::White, 1, {{1, 1, -3}}).Object();
    Draw();
    const Bitmap first = picture;

    // The mover and its shadow cross what is kept, and go back to where they began. Wherever the
    // shadow falls, all of it shows.
    const auto isShaded = [&](Vec3 point) { return Difference(At(point), {128, 128, 128}) <= 2; };
    // The last stop is the starting place, so that the final picture can be held against the
    // first.
    for (const float z : {-1.5f, 0.0f, 1.5f, 3.0f, -3.0f}) {
        mover.SetPosition({1, 1, z});
        // Two frames at each stop, since a moving shadow may be a frame late.
        for (int frame = 0; frame < 2; ++frame) {
            Time::Advance(1.0 / 60);
            Draw();
        }
        // These x values begin just past 1.875, where the mover stops hiding the ground, and end
        // inside the shadow's far edge at 2.5. Together with the three places along z they would
        // find a piece that was not drawn again.
        for (const float x : {1.9f, 2.1f, 2.3f}) {
            for (const float along : {z - 0.4f, z, z + 0.4f}) {
                EXPECT_TRUE(isShaded({x, 0, along})) << x << ", " << along;
            }
        }
    }
    Draw();
    int differs = 0;
    for (size_t i = 0; i < first.pixels.size(); ++i) {
        differs += Difference(first.pixels[i], picture.pixels[i]) > 2;
    }
    EXPECT_EQ(differs, 0);

    // Nothing has moved here, so a changed property alone has to bring the box's new colour into
    // what is kept.
    box.properties.SetColor("_BaseColor", Color::From(Coral));
    Draw();
    EXPECT_LE(Difference(At({-3, 1, 2}), Coral), 6);
}

TEST_F(Picture, AStillCastersShadowFollowsWhatCutsItOut) {
    Sun();
    AddSquare("Lit", Colors::White, 10);
    const auto withAlpha = [](uint8_t alpha) {
        return std::make_shared<Texture>(Bitmap(1, 1, {255, 255, 255, alpha}));
    };
    // Each case changes the material in one way that alters which parts of a caster let light
    // through. The first function sets the material up and the second changes it after the shadow
    // has been drawn.
    struct Case {
        const char* name;
        bool upsideDown;
        std::function<void(Material&)> before, after;
    };
    const Case cases[] = {
        {"cutoff", false, [&](Material& m) { m.SetTexture("_BaseMap", withAlpha(128)); },
         [](Material& m) { m.SetFloat("_Cutoff", 0.6f); }},
        {"base map", false, [&](Material& m) { m.SetTexture("_BaseMap", withAlpha(255)); },
         [&](Material& m) { m.SetTexture("_BaseMap", withAlpha(0)); }},
        {"keyword", false,
         [&](Material& m) {
             m.SetTexture("_BaseMap", withAlpha(0));
             m.SetKeyword("_ALPHA_TEST", false);
         },
         [](Material& m) { m.SetKeyword("_ALPHA_TEST", true); }},
        {"culling", true, [](Material&) {}, [](Material& m) { m.state.cullBack = false; }},
    };
    const auto isShaded = [&] { return Difference(At({-2, 0, 2}), {128, 128, 128}) <= 2; };
    for (const Case& test : cases) {
        // Turned over, the square shows its back to the sun, so whether it casts depends on the
        // culling of backs.
        const Pose pose{{-3, 1, 2}, test.upsideDown ? AngleAxis(180, Axis::Right) : NoRotation};
        MeshRenderer& caster = AddSquare("Lit", Colors::White, 1, pose);
        Material& material = *caster.materials[0];
        material.SetKeyword("_BASE_MAP", true);
        material.SetKeyword("_ALPHA_TEST", true);
        test.before(material);
        // Several still pictures, so that the change below meets a shadow that is already kept.
        for (int picture = 0; picture < 3; ++picture) Draw();
        const bool shadedBefore = isShaded();
        test.after(material);
        Draw();
        // Asks for a change and not for a direction, since a case may lose its shadow or gain one.
        // A single picture has to be enough.
        EXPECT_NE(isShaded(), shadedBefore) << test.name;
        // Takes this case's shadow away and draws once, so that the next caster starts from bare
        // ground in the same place.
        caster.SetEnabled(false);
        Draw();
    }
}

TEST_F(Picture, CloudsDriftingOverWhatIsKeptReachAllOfItWithinARoundAndAJumpShowsAtOnce) {
    Light& sun = Sun();
    AddSquare("Lit", Colors::White, 10);
    for (const float x : {-3.0f, -1.0f, 1.0f, 3.0f})
        AddSquare("Lit", Colors::White, 1, {{x, 1, 2}});
    Bitmap halves(2, 1, White);
    halves.At(0, 0) = Black;
    sun.cookie = std::make_shared<Texture>(halves, TextureOptions{.smooth = false, .repeat = true});
    // Seen from a step aside and then from where it was, the scene is drawn as if nothing were
    // kept.
    const auto drawnAfresh = [&] {
        // A centimetre of height is enough to change the view. The call leaves its result in the
        // fixture's picture, which is why the pictures to be compared are copied before it.
        camera.Object().SetPosition({0, 5.01f, 0});
        Draw();
        camera.Object().SetPosition({0, 5, 0});
        Draw();
        return picture;
    };
    const auto differing = [&](const Bitmap& other) {
        int count = 0;
        for (size_t i = 0; i < other.pixels.size(); ++i)
            count += Difference(other.pixels[i], picture.pixels[i]) > 2;
        return count;
    };
    Draw();
    Draw();
    const Bitmap before = picture;

    // A metre across the screen is 32 pixels: the clouds' edges move about four.
    for (int frame = 0; frame < StillScene::DriftShares; ++frame) {
        sun.cookieOffset.x += 0.0015f;
        Draw();
    }
    // Makes sure that the drift can be seen at all; otherwise the comparison below would pass on a
    // picture that never changed.
    EXPECT_GT(differing(before), 100);
    // The clouds now stand still for one whole round, after which no share may show an older
    // offset.
    for (int frame = 0; frame < StillScene::DriftShares; ++frame) Draw();
    const Bitmap drifted = picture;
    drawnAfresh();
    EXPECT_EQ(differing(drifted), 0);

    Draw();  // kept again
    // Half of the repeating cookie, so dark and light change places. This is too far to be spread
    // over shares and must show in the very next picture.
    sun.cookieOffset.x += 0.5f;
    Draw();
    const Bitmap jumped = picture;
    drawnAfresh();
    EXPECT_EQ(differing(jumped), 0);
}

TEST_F(Picture, WhereAMovingShadowIsDrawnAgainTheCloudsMeetWhatIsKeptAroundIt) {
    Light& sun = Sun();
    AddSquare("Lit", Colors::White, 10, {{0, 0, 0}, AngleAxis(90, Axis::Up)}).mesh =
        std::make_shared<Mesh>(GroundGrid(10, 80));
    // Nearer things of many triangles deal what is kept into shares, so that the ground's lags
    // the clouds.
    for (int i = 0; i < 7; ++i) {
        AddSquare("Lit", Colors::White, 0.2f, {{-3 + 0.3f * float(i), 0.5f, -3}}).mesh =
            std::make_shared<Mesh>(GroundGrid(0.2f, 40));
    }
    Bitmap halves(2, 1, Black);
    halves.At(0, 0) = White;
    sun.cookie = std::make_shared<Texture>(halves, TextureOptions{.smooth = false, .repeat = true});
    sun.cookieSize = 40;
    // Turned, so that the rectangle drawn again around its shadow holds more than the shadow.
    const Quat turned = AngleAxis(45, Axis::Up);
    MeshRenderer& mover = AddSquare("Lit", Colors::White, 1, {{1, 1, 0}, turned});
    // The clouds' edge goes from a metre to three along x, over the mover's shadow and past it.
    const auto play = [&](bool casts) {
        mover.castShadows = casts;
        // The bright half ends at 0.5, and 0.025 of a 40 metre cookie puts the edge at one metre.
        // Setting it again in each run gives both the same clouds frame by frame.
        sun.cookieOffset.x = 0.475f;
        std::vector<Bitmap> pictures;
        for (int frame = 0; frame < 30; ++frame) {
            // A centimetre to and fro keeps the mover moving, so its shadow has to be drawn again
            // each frame while it stays in practically the same place.
            mover.Object().SetWorldPose({{1, 1, float(frame % 2) * 0.01f}, turned});
            // Each step is 0.0019 * 40, about 0.076 metres. The 27 steps from frame 3 to 29 come
            // to about two metres, after three frames in which the clouds stand still.
            if (frame >= 3) sun.cookieOffset.x -= 0.0019f;
            Draw();
            pictures.push_back(picture);
        }
        return pictures;
    };
    const std::vector<Bitmap> plain = play(false);
    const std::vector<Bitmap> shaded = play(true);
    // The mover's shadow darkens what is kept; nothing is lighter. As the cloud leaves, the edge
    // that what is kept shows lags behind, and the rectangle drawn again did not.
    for (size_t i = 0; i < plain.size(); ++i) {
        int lighter = 0;
        for (size_t at = 0; at < plain[i].pixels.size(); ++at)
            lighter += shaded[i].pixels[at].r > plain[i].pixels[at].r + 2;
        EXPECT_EQ(lighter, 0) << i;
    }
}

TEST_F(Picture, ACookieTakesTheSunAwayAndFogTakesEverything) {
    Light& sun = Sun();
    AddSquare("Lit", Colors::White, 10);
    Bitmap halves(2, 1, White);
    halves.At(0, 0) = Black;
    sun.cookie = std::make_shared<Texture>(halves, TextureOptions{.smooth = false, .repeat = true});
    Draw();
    // A black cookie takes the direct light and leaves the fill, so the ground is as grey as in a
    // shadow.
    EXPECT_THAT(At({2, 0, 0}), Looks(Color32{128, 128, 128}));
    EXPECT_GT(At({-2, 0, 0}).r, 230);

    // Half of the pattern swaps its halves, which brings the light to the same point.
    sun.cookieOffset.x = 0.5f;
    Draw();
    EXPECT_GT(At({2, 0, 0}).r, 230);

    sun.fogColor = Color::From(Blue);
    // The ground is five metres from the camera, beyond the fog's end, so nothing of its own
    // colour may remain.
    sun.fogEnd = 4;
    Draw();
    EXPECT_THAT(At({2, 0, 0}), Looks(Blue));
}

TEST_F(Picture, ChangingTheFocusDistanceMovesTheSharpRegion) {
    // Both edges lie a quarter of their depth from the axis, 0.25/1 and 2/8, on opposite sides, so
    // neither hides the other. Each square is shifted by half its width to put its border there.
    const Vec3 nearEdge(-0.25f, 0, 1), farEdge(2, 0, 8);
    AddSquare("Unlit", Colors::White, 1, Upright(nearEdge - Vec3(0.5f, 0, 0)));
    AddSquare("Unlit", Colors::White, 8, Upright(farEdge + Vec3(4, 0, 0)));
    // Just behind the near square, so that its edge stands against black at nearly the same depth.
    AddSquare("Unlit", Colors::Black, 2, Upright({-1, 0, 1.01f}));
    // The reference points into the profile, so later changes to the lens reach the next picture
    // without being handed over again.
    DepthOfField& lens = Effects().depthOfField.emplace(DepthOfField{.focusDistance = 1});
    Draw();
    EXPECT_GT(SharpnessAt(nearEdge), 200);
    EXPECT_LT(SharpnessAt(farEdge), 100);

    lens.focusDistance = 8;
    Draw();
    EXPECT_LT(SharpnessAt(nearEdge), 100);
    EXPECT_GT(SharpnessAt(farEdge), 200);

    // The focus is still at eight metres, so the near edge can be sharp again only because the
    // lens is off.
    lens.mode = DepthOfField::Mode::Off;
    Draw();
    EXPECT_GT(SharpnessAt(nearEdge), 200);
}

TEST_F(Picture, AStampDecidesHowFarACanvasSeemsToTheLens) {
    Effects().depthOfField = DepthOfField{.focusDistance = 1};
    // The canvas's left edge runs through the middle of the screen, where a point straight ahead
    // appears. Without a stamp it blurs even with the focus at one metre.
    inCamera = {FlatQuad({{Width / 2, 0}, {Width, Height}}, White)};
    Draw();
    EXPECT_LT(SharpnessAt({0, 0, 1}), 100);

    MeshRenderer& stamp =
        AddSquare("Velmora/TitleDepthStamp", Colors::White, 1, Upright({0, 0, 1}));
    Draw();
    EXPECT_GT(SharpnessAt({0, 0, 1}), 200);
    // The stamp covers this point too and its material is white, yet the picture stays black: it
    // gives depth and no colour.
    EXPECT_EQ(At({-0.25f, 0, 1}), Black);

    stamp.materials[0]->SetKeyword("_SPRITE_STAMP", true);
    // Faded this far, the stamp no longer brings the canvas into focus.
    stamp.materials[0]->SetFloat("_Fade", 0.4f);
    Draw();
    EXPECT_LT(SharpnessAt({0, 0, 1}), 100);
}

TEST_F(Picture, EffectsKeepPaintedColoursAndOnlyWhatPassesWhiteGlows) {
    Effects().bloom = Bloom{};
    AddSquare("Unlit", Color::From(Coral), 0.5f, Upright({-0.7f, 0, 1}));
    MeshRenderer& lamp = AddSquare("Sprites/Default", Colors::White, 0.5f, Upright({0.5f, 0, 1}));
    // The lamp reaches from 0.25 to 0.75, so this point lies 0.03 metres outside it and can be lit
    // by the glow alone.
    const Vec3 besideTheLamp(0.78f, 0, 1);
    Draw();
    EXPECT_EQ(At({-0.7f, 0, 1}), Coral);
    EXPECT_EQ(At(besideTheLamp), Black);

    // Brighter than white, set through the properties. At plain white the same lamp has to leave
    // its surroundings exactly black.
    lamp.properties.SetColor("_Color", {1.8f, 1.8f, 1.8f});
    Draw();
    EXPECT_GT(At(besideTheLamp).r, 10);
}

TEST_F(Picture, ASlantedEdgeIsSmooth) {
    // Called for turning the effects on; the profile keeps its defaults.
    Effects();
    AddSquare("Unlit", Colors::White, 4,
              {{0, -2, 1}, AngleAxis(7, Axis::Forward) * Upright({}).rotation});
    Draw();
    // The edge's height in a column is the sum of its pixels, and should climb evenly.
    const auto edgeAt = [&](int x) {
        float height = 0;
        for (int y = 0; y < Height; ++y) height += picture.At(x, y).r / 255.0f;
        return height;
    };
    // An edge at 7 degrees climbs tan 7, about 0.12 pixels, per column. A jagged one would stay
    // level for some eight columns and then jump a whole pixel, well over the 0.42 allowed here.
    for (int x = 140; x < 180; ++x) EXPECT_NEAR(edgeAt(x + 1) - edgeAt(x), 0.12f, 0.3f) << x;
}

TEST_F(Picture, AWhiteCanvasStaysWhiteAndTheKeptLayerShowsWholeAboveIt) {
    Effects() = {.depthOfField = DepthOfField{.focusDistance = 2},
                 .bloom = Bloom{},
                 .exposure = 0.7f,
                 .vignette = 0.5f};
    // The blue square on layer 3 stands behind both black ones and can be seen only because its
    // layer is drawn again on top.
    camera.redrawOnTopMask = Layers::Mask(3);
    AddSquare("Unlit", Colors::Black, 9, Upright({0, 0, 1}));
    AddSquare("Sprites/Default", Colors::Black, 9, Upright({0, 0, 0.5f}));
    AddSquare("Unlit", Color::From(Blue), 1, Upright({0, 0, 2})).Object().layer = 3;
    inCamera = {FlatQuad(WholeScreen, White)};
    Draw();
    // The corner is where a vignette would darken most, so white here shows that the canvas
    // escapes it along with the exposure.
    EXPECT_EQ(picture.At(0, 0), White);
    // The kept layer does take the exposure: 79, 168 and 216 come down to 66, 141 and 181.
    EXPECT_THAT(At({0, 0, 2}), Looks(Color32{66, 141, 181}));
    EXPECT_GT(SharpnessAt({0.5f, 0, 2}), 100);
}

TEST_F(Picture, AScaledDownSceneStillFillsTheScreenAndTheInterfaceKeepsEveryPixel) {
    Effects() = {.bloom = Bloom{}, .vignette = 0.5f};
    AddSquare("Unlit", Color::From(Coral), 1, Upright({-0.5f, 0, 1}));
    AddSquare("Unlit", Color::From(Blue), 1, Upright({0.5f, 0, 1}));
    // A hairline over the scene, and a camera canvas cut to the lower half.
    overlay = {FlatQuad({{Width / 2, 0}, {Width / 2 + 1, Height}}, White)};
    inCamera = {FlatQuad(WholeScreen, {0, 0, 0, 128})};
    inCamera[0].batches[0].clip = Rect{{0, 0}, {Width, Height / 2}};
    Draw();
    const Bitmap whole = picture;

    Graphics::ScaleScene(0.625f);
    Draw();
    Graphics::ScaleScene(1);
    // The scale was put back a line earlier, yet the last one is still reported: a new scale waits
    // for the next picture.
    EXPECT_EQ(Graphics::SceneScale(), 0.625f);
    int worst = 0;
    long total = 0;
    for (int y = 2; y < Height - 2; ++y) {
        for (int x = 2; x < Width - 2; ++x) {
            const int difference = Difference(picture.At(x, y), whole.At(x, y));
            worst = std::max(worst, difference);
            total += difference;
        }
    }
    // Only along the edges, which are a little softer.
    EXPECT_LT(double(total) / (Width * Height), 2.0);
    // Some pixels must differ, or the scene was not drawn smaller at all.
    EXPECT_GT(worst, 10);
    for (int y = 0; y < Height; ++y) EXPECT_EQ(picture.At(Width / 2, y), White) << y;
    // The hairline is one pixel wide. Drawn at the scene's scale, it would have spread into this
    // column.
    EXPECT_NE(picture.At(Width / 2 - 1, Height / 4), White);
    for (const Vec3 middle :
         {Vec3(-0.5f, 0.25f, 1), Vec3(-0.5f, -0.25f, 1), Vec3(0.7f, 0.25f, 1)}) {
        const Vec3 pixel = camera.WorldToScreen(middle);
        const Int2 at(int(pixel.x), Height - 1 - int(pixel.y));
        EXPECT_THAT(picture.At(at.x, at.y), Looks(whole.At(at.x, at.y))) << middle.y;
    }
}

TEST_F(Picture, ASceneDrawnAtHalfSizeIsBroughtUpCloserToTheWholeThanAStretchAndWithinItsTexels) {
    Effects() = {};
    camera.background = Colors::White;
    const auto slanted = [](float degrees, Vec3 position) {
        return Pose{position, AngleAxis(degrees, Axis::Forward) * AngleAxis(-90, Axis::Right)};
    };
    AddSquare("Unlit", Color::From(Coral), 0.7f, slanted(20, {-0.4f, 0.1f, 1}));
    AddSquare("Unlit", Color::From(Blue), 0.5f, slanted(-35, {0.45f, -0.1f, 1}));
    AddSquare("Unlit", Colors::Black, 0.04f, slanted(10, {0.1f, 0.5f, 1}));
    Draw();
    const Bitmap whole = picture;
    // A screen of half the size shows the very texels that half the scale draws.
    device.Resize(Width / 2, Height / 2);
    Draw();
    const Bitmap small = picture;
    device.Resize(Width, Height);
    Graphics::ScaleScene(0.5f);
    // The plain stretch serves as the measure to beat and is switched off again before the picture
    // under test.
    PostEffects::Stretch(true);
    Draw();
    const Bitmap stretched = picture;
    PostEffects::Stretch(false);
    Draw();
    Graphics::ScaleScene(1);

    const double byStretch = Similarity(stretched, whole);
    // A sixth of what the stretch loses, won back at least.
    EXPECT_LT(1 - Similarity(picture, whole), (1 - byStretch) * 5 / 6) << byStretch;
    // Sharpened, yet never beyond the four texels around a pixel: no ring, no dark or light rim.
    const auto around = [](int pixel, int texels) {
        // Finds the texels whose centres lie on either side of the pixel's. Pixel 4 sits at 2.25
        // texels, between the centres 1.5 and 2.5 of texels 1 and 2; pixel 5 lies between 2 and 3.
        // At the border both fall on the same texel.
        const int before = pixel / 2 - (pixel % 2 == 0);
        return std::pair(std::max(before, 0), std::min(before + 1, texels - 1));
    };
    for (int y = 0; y < Height; ++y) {
        const auto [top, bottom] = around(y, Height / 2);
        for (int x = 0; x < Width; ++x) {
            const auto [left, right] = around(x, Width / 2);
            for (auto channel : {&Color32::r, &Color32::g, &Color32::b}) {
                uint8_t low = 255, high = 0;
                for (int row = top; row <= bottom; ++row) {
                    for (int column = left; column <= right; ++column) {
                        low = std::min(low, small.At(column, row).*channel);
                        high = std::max(high, small.At(column, row).*channel);
                    }
                }
                // ASSERT stops at the first pixel out of range, where EXPECT could report many
                // thousands.
                ASSERT_GE(picture.At(x, y).*channel, low) << x << ", " << y;
                ASSERT_LE(picture.At(x, y).*channel, high) << x << ", " << y;
            }
        }
    }
}

TEST_F(Picture, AFlatColourBroughtUpFromFewerPixelsStaysExactlyAsItWas) {
    Effects() = {};
    camera.background = Color::From(Blue);
    Draw();
    const Bitmap whole = picture;
    for (const float scale : {0.5f, 0.625f, 0.875f}) {
        Graphics::ScaleScene(scale);
        Draw();
        // No tolerance: where all the texels agree, bringing them up may not shift a colour by
        // even one level.
        EXPECT_EQ(picture.pixels, whole.pixels) << scale;
    }
    Graphics::ScaleScene(1);
}

TEST_F(Picture, WhatAFailedPictureHandedOverIsDrawnWithTheNext) {
    AddSquare("Unlit", Color::From(Coral), 1, Upright({0, 0, 1}));
    // Throws in the middle of the picture, after the square has been added. The frame is still
    // ended below, so that the next can begin, and what the square needs must not be lost with the
    // failed one.
    Graphics::Enqueue([] { throw FatalError("The driver gave up."); });
    EXPECT_THROW(Graphics::RenderFrame(), FatalError);
    Graphics::EndFrame();
    Draw();
    EXPECT_EQ(At({0, 0, 1}), Coral);
}

/// A kept scene with a shadow that moves over it, the interface over it, and the effects.
class FastPicture : public Picture {
protected:
    FastPicture() {
        Effects() = {.bloom = Bloom{}};
        Sun();
        AddSquare("Lit", Colors::White, 10, {{0, 0, 0}, AngleAxis(90, Axis::Up)}).mesh =
            std::make_shared<Mesh>(GroundGrid(10, 80));
        AddSquare("Lit", Color::From(Blue), 1, {{-3, 1, 2}});
        overlay = {FlatQuad(WholeScreen, {40, 0, 0, 90}), FlatQuad(WholeScreen, {0, 40, 0, 70}),
                   FlatQuad({{20, 40}, {80, 100}}, Coral)};
    }
    ~FastPicture() override {
        // These choices outlast the fixture's members, so they are put back for the tests that
        // follow.
        Graphics::ChooseFastPaths({});
        TakeAsFillingOnTheCpu(std::nullopt);
    }

    /// What the pictures show, as the mover crosses the kept scene.
    std::vector<Bitmap> Play(const FastPaths& paths) {
        // Empty choices leave the fast paths on, and None turns them off.
        Graphics::ChooseFastPaths(paths);
        // From the same start each time: all of it standing still.
        mover.SetPosition({1, 1, -3});
        // Still pictures first, so that there is something kept when the mover sets off. They are
        // not collected.
        for (int frame = 0; frame < 3; ++frame) Draw();
        std::vector<Bitmap> pictures;
        for (int frame = 0; frame < 8; ++frame) {
            mover.SetPosition({1, 1, -3.0f + 0.5f * float(frame)});
            // The left edge moves four pixels a frame, so the interface changes along with the
            // shadow beneath it.
            overlay[2] = FlatQuad({{20.0f + 4 * float(frame), 40}, {80, 100}}, Coral);
            Time::Advance(1.0 / 60);
            Draw();
            pictures.push_back(picture);
        }
        return pictures;
    }

    SceneObject& mover = AddSquare("Lit", Colors::White, 1, {{1, 1, -3}}).Object();
};

TEST_F(FastPicture, EachFastPathDrawsWhatThePlainWayDoes) {
    const FastPathRuns before = FastPathCount::Runs();
    const std::vector<Bitmap> fast = Play({});
    const FastPathRuns ran = FastPathCount::Runs();
    // The counters must rise in the first run and stand still in the second. Otherwise the
    // comparison could be holding one way of drawing against itself.
    for (const auto path : {&FastPathRuns::stillScene, &FastPathRuns::piecesAndShaft}) {
        EXPECT_GT(ran.*path, before.*path);
    }
    const std::vector<Bitmap> plain = Play(FastPaths::None());
    const FastPathRuns after = FastPathCount::Runs();
    for (const auto path : {&FastPathRuns::stillScene, &FastPathRuns::piecesAndShaft}) {
        EXPECT_EQ(after.*path, ran.*path);
    }
    for (size_t i = 0; i < plain.size(); ++i) {
        int worst = 0;
        for (size_t at = 0; at < plain[i].pixels.size(); ++at)
            worst = std::max(worst, Difference(fast[i].pixels[at], plain[i].pixels[at]));
        EXPECT_LE(worst, 2) << i;
    }
}

TEST_F(FastPicture, WhatIsKeptIsDrawnAgainAfterTheScenesShareStepsDownAndBack) {
    for (int frame = 0; frame < 3; ++frame) Draw();
    const Bitmap whole = picture;
    // Each step lets go of the surfaces of the size before, what is kept among them.
    Graphics::ScaleScene(0.625f);
    for (int frame = 0; frame < 3; ++frame) Draw();
    Graphics::ScaleScene(1);
    // Counted after the return to full size, so that runs from before the change of scale can't
    // satisfy the check.
    const FastPathRuns before = FastPathCount::Runs();
    for (int frame = 0; frame < 3; ++frame) Draw();
    EXPECT_GT(FastPathCount::Runs().stillScene, before.stillScene);
    int worst = 0;
    for (size_t at = 0; at < whole.pixels.size(); ++at)
        worst = std::max(worst, Difference(picture.pixels[at], whole.pixels[at]));
    EXPECT_LE(worst, 2);
}

TEST_F(FastPicture, ADriverTakenAsFillingOnTheGpuTakesNone) {
    // Every path is allowed by the choices in Play, so it is this setting that keeps the still
    // scene from being used.
    TakeAsFillingOnTheCpu(false);
    const FastPathRuns before = FastPathCount::Runs();
    Play({});
    const FastPathRuns after = FastPathCount::Runs();
    EXPECT_EQ(after.stillScene, before.stillScene);
}

TEST_F(Picture, WarmingUpShowsNothing) {
    Graphics::WarmUpInterface();
    Graphics::WarmUp(std::make_shared<Material>(Resources::Get<Shader>("Sprites/Default")));
    Draw();
    EXPECT_THAT(picture.pixels, testing::Each(Black));
}

TEST_F(Picture, ABrokenShaderIsNamed) {
    overlay = {FlatQuad(WholeScreen, White)};
    // The shader is built outside the lambda that is expected to throw, so a broken source must go
    // unnoticed until it is drawn and then be reported by name.
    overlay[0].batches[0].material =
        std::make_shared<Material>(std::make_shared<Shader>("Wonky", "void main() { nonsense }"));
    EXPECT_THAT([&] { Draw(); }, testing::ThrowsMessage<FatalError>(testing::HasSubstr("Wonky")));
}

TEST(GraphicsRuns, ATextureOutlivesItsRunAndIsDrawnInTheNext) {
    // Made before the first device and kept past its end, so the second run has to bring the same
    // texture to a new device.
    const FlatLayer layer =
        FlatQuad(WholeScreen, White, std::make_shared<Texture>(Bitmap(1, 1, Coral)));
    for (int run = 0; run < 2; ++run) {
        FakeDevice device;
        World world;
        Device::Install(device);
        device.Resize(Width, Height);
        // In the second run this shows that the first one closed its graphics when its world and
        // device went.
        EXPECT_FALSE(GpuObject::GraphicsAreOpen());
        Graphics::SetFlatSource([&](const Camera*) { return std::span(&layer, 1); });
        Graphics::RenderFrame();
        EXPECT_EQ(Graphics::ReadScreen().At(0, 0), Coral);
    }
}

}  // namespace
}  // namespace Velmora::Testing
