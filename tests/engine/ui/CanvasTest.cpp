/*
 * Lays out rectangles, images and text on a canvas and checks the result at three depths: the
 * computed rectangles, the batches and vertices the painter makes, and the pixels of the finished
 * picture. The canvas starts as 400 by 300 units on a screen of as many pixels, with y pointing
 * up, so coordinates in the tests can be read as pixels until a test resizes the device. Changes
 * to components show up once the canvases are updated or painted again. The text tests also use
 * the layout alone, where line breaks can be examined without drawing.
 */
#include "engine/ui/Effects.h"
#include "engine/ui/Painter.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiTest.h"

namespace Velmora::Testing {
namespace {

using namespace testing;
using CanvasTest = UiTest;
using TextTest = UiTest;

// Compares the lower left and upper right corners, each to within a hundredth of a pixel, and
// prints the actual rectangle on failure.
MATCHER_P4(Covers, left, bottom, right, top, "") {
    *result_listener << arg.min.x << ", " << arg.min.y << " to " << arg.max.x << ", " << arg.max.y;
    return glm::distance(arg.min, Vec2(left, bottom)) < 0.01f &&
           glm::distance(arg.max, Vec2(right, top)) < 0.01f;
}

// Bitmaps store their top row first while the canvas counts from the bottom: in a picture 300
// high, y = 100 is row 199.
Color32 PixelAt(const Bitmap& picture, int x, int y) {
    return picture.At(x, picture.height - 1 - y);
}

/// Around whatever is not black.
Rect InkOf(const Bitmap& picture) {
    // Starts inside out, so that the first bright pixel sets both corners. A picture without ink
    // leaves it that way.
    Rect ink{Vec2(INFINITY), Vec2(-INFINITY)};
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (PixelAt(picture, x, y).r < 40) continue;
            // The added one takes in the whole of the pixel: ink at (5, 7) alone gives 5, 7 to 6,
            // 8.
            ink = {glm::min(ink.min, Vec2(x, y)), glm::max(ink.max, Vec2(x, y) + 1.0f)};
        }
    }
    return ink;
}

TEST_F(CanvasTest, RectanglesFollowTheirAnchorsWhenTheScreenChangesShape) {
    UiRect& bar =
        AddRect(*canvas, "Bar").SetAnchors({0, 0}, {1, 0}).SetOffsets({10, 10}, {-10, 50});
    UiRect& knob = AddRect(bar.Object(), "Knob").SetAnchor({1, 0.5f}).SetPivot({1, 0.5f});
    // Being inactive must not keep the knob from being laid out. The bar spans 10 to 390, so the
    // knob's right edge is at 390 - 5 = 385 and its left at 365.
    knob.SetSizeDelta({20, 20}).SetAnchoredPosition({-5, 0}).Object().SetActive(false);
    EXPECT_THAT(knob.ScreenRect(), Covers(365, 20, 385, 40));

    ui.device.Resize(1200, 600);
    Canvas::UpdateAll();
    // At a height of 600 one unit is two pixels, which leaves the canvas 600 units wide: the bar
    // runs from 10 * 2 to (600 - 10) * 2 = 1180.
    EXPECT_THAT(bar.ScreenRect(), Covers(20, 20, 1180, 100));
    EXPECT_THAT(knob.ScreenRect(), Covers(1130, 40, 1170, 80));
    EXPECT_EQ(knob.WorldCorners()[0], Vec3(1130, 40, 0));
    // Local coordinates are in units from the pivot, here at (1170, 60): (1130 - 1170) / 2 = -20.
    EXPECT_EQ(knob.ScreenToLocal({1130, 60}), Vec2(-20, 0));

    // A width scaled to zero cannot be undone, so there is no local point to return.
    bar.Object().SetLocalScale({0, 1, 1});
    EXPECT_FALSE(knob.ScreenToLocal({1130, 60}));
}

TEST_F(CanvasTest, ACameraCanvasStandsInItsCamerasViewAndIsDrawnForItAlone) {
    Camera& camera = NewObject("Camera").Add<Camera>();
    camera.Object().SetWorldPose({{3, 1, -4}, FromEuler({10, 40, 0})});
    Canvas& settings = *canvas->Get<Canvas>();
    settings.mode = Canvas::Mode::Camera;
    settings.camera = camera;
    settings.planeDistance = 2;
    const Image& image = Put(*canvas, "Image", {{40, 30}, {140, 90}});
    Canvas::UpdateAll();

    // Corner 2 is the upper right. Its depth on the screen is the distance of the canvas plane,
    // and its x and y are those it has on the canvas, however the camera is turned.
    const Vec3 corner = camera.WorldToScreen(image.GetRect().WorldCorners()[2]);
    EXPECT_LT(glm::distance(corner, Vec3(140, 90, 2)), 0.05f);
    EXPECT_THAT(Painter::PaintCanvases(nullptr), IsEmpty());
    EXPECT_THAT(Painter::PaintCanvases(&camera), SizeIs(1));
}

TEST_F(CanvasTest, DrawsInSortingOrderThroughMasksAndGroups) {
    // Made before the ground it hides, so only its canvas's sorting order can put it on top.
    Put(NewCanvas(5), "Cover", {{0, 0}, {400, 50}}).color = {0, 0, 1};
    Put(*canvas, "Ground", {{0, 0}, {400, 300}}).color = Colors::Black;
    SceneObject& window = Put<RectMask>(*canvas, "Window", {{0, 0}, {100, 200}}).Object();
    window.Add<CanvasGroup>().alpha = 0.5f;
    Put(window, "Masked", {{0, 0}, {200, 200}}).color = {1, 0, 0};
    // It lies outside the window's mask and under the cover. Its own canvas takes it out of both,
    // since 9 sorts above 5, but not out of the group's alpha, so it shows at half strength.
    Image& lifted = Put(window, "Lifted", {{300, 0}, {400, 100}});
    lifted.color = {0, 1, 0};
    auto& own = lifted.Object().Add<Canvas>();
    own.overrideSorting = true;
    own.sortingOrder = 9;

    const Bitmap picture = ui.Picture();
    // The mask ends at x = 100: pixel 99 is the last one inside.
    EXPECT_NEAR(PixelAt(picture, 99, 100).r, 128, 1);
    EXPECT_EQ(PixelAt(picture, 100, 100).r, 0);
    EXPECT_EQ(PixelAt(picture, 50, 25), (Color32{0, 0, 255}));
    EXPECT_NEAR(PixelAt(picture, 350, 25).g, 128, 1);
}

TEST_F(CanvasTest, AFadeCanBeSharedSoThatAGroundIsWholeBeforeTheWordsOnIt) {
    Put(*canvas, "Scene", {{0, 0}, {400, 300}}).color = Colors::Black;
    SceneObject& sign = Put<RectMask>(*canvas, "Sign", {{0, 0}, {400, 300}}).Object();
    auto& fading = sign.Add<CanvasGroup>();
    Image& ground = Put(sign, "Ground", {{0, 0}, {400, 300}});
    ground.color = {0, 0, 1};
    // The ground uses up the first half of the fade and the words the second. At a group alpha of
    // 0.25 the ground is at 0.25 / 0.5 = 0.5; at 0.75 the words are at (0.75 - 0.5) / 0.5 = 0.5.
    ground.Object().Add<FadeShare>().to = 0.5f;
    Image& words = Put(sign, "Words", {{100, 100}, {200, 200}});
    words.color = {1, 0, 0};
    words.Object().Add<FadeShare>().from = 0.5f;

    // How much of each shows, out of 255, as the sign fades in.
    for (const auto& [alpha, groundShows, wordsShow] :
         {std::tuple{0.25f, 128, 0}, {0.5f, 255, 0}, {0.75f, 255, 128}, {1.0f, 255, 255}}) {
        fading.alpha = alpha;
        const Bitmap picture = ui.Picture();
        EXPECT_NEAR(PixelAt(picture, 50, 50).b, groundShows, 1) << alpha;
        EXPECT_NEAR(PixelAt(picture, 150, 150).r, wordsShow, 1) << alpha;
        // What the words leave uncovered of the ground: with both at 255 and 128, 127 of blue
        // remains.
        EXPECT_NEAR(PixelAt(picture, 150, 150).b, groundShows * (255 - wordsShow) / 255, 1)
            << alpha;
    }
}

TEST_F(CanvasTest, AHiddenPageLetsGoOfItsPicturesOnTheGpuAndSendsThemAgainWhenShown) {
    SceneObject& page = AddRect(*canvas, "Page").Stretch().Object();
    page.Add<LetPicturesGoWhenHidden>();
    Image& picture = Put(page, "Picture", {{100, 100}, {300, 200}});
    Bitmap red(2, 2, {255, 0, 0, 255});
    picture.sprite = std::make_shared<Sprite>(Sprite{.texture = std::make_shared<Texture>(red)});
    Image& elsewhere = Put(*canvas, "Elsewhere", {{0, 0}, {50, 50}});
    // A texture of its own, though from the same bitmap, so that its copy on the GPU can outlive
    // the other.
    elsewhere.sprite = std::make_shared<Sprite>(Sprite{.texture = std::make_shared<Texture>(red)});
    EXPECT_EQ(PixelAt(ui.Picture(), 200, 150), Color32(255, 0, 0, 255));

    // Watched through weak pointers, as a strong one would itself keep the copy alive.
    const std::weak_ptr<TextureOnGpu> sent = picture.sprite->texture->ForDrawing();
    const std::weak_ptr<TextureOnGpu> kept = elsewhere.sprite->texture->ForDrawing();
    page.SetActive(false);
    // Drawing a frame gives the hidden page its chance to let go before the copies are checked.
    ui.Picture();
    EXPECT_TRUE(sent.expired());
    EXPECT_FALSE(kept.expired());

    page.SetActive(true);
    EXPECT_EQ(PixelAt(ui.Picture(), 200, 150), Color32(255, 0, 0, 255));
}

TEST_F(CanvasTest, BatchesWhatIsAlikeAndSkipsWhatCannotBeSeen) {
    for (int i = 0; i < 20; ++i) Put(*canvas, "Dot", {Vec2(i), Vec2(i + 5)});
    // This and the next two must add nothing: one has no colour, one no alpha, and one lies wholly
    // outside its mask.
    Put(*canvas, "Clear", {{0, 0}, {400, 300}}).color = Colors::Clear;
    Put(*canvas, "Faded", {{0, 0}, {400, 300}}).Object().Add<CanvasGroup>().alpha = 0;
    Put(Put<RectMask>(*canvas, "Window", {{0, 0}, {9, 9}}).Object(), "Cut", {{20, 20}, {30, 30}});

    const auto layers = Painter::PaintCanvases(nullptr);
    ASSERT_THAT(layers, SizeIs(1));
    ASSERT_THAT(layers[0].batches, SizeIs(1));
    // Two triangles, or six indices, for each of the twenty dots.
    EXPECT_EQ(layers[0].batches[0].indexCount, 20 * 6u);
}

TEST_F(CanvasTest, SlicedCornersKeepTheirShape) {
    Image& image = Put(*canvas, "Sliced", {{0, 0}, {200, 100}});
    image.sprite =
        std::make_shared<Sprite>(Sprite{.texture = std::make_shared<Texture>(Bitmap(100, 100)),
                                        .pixelsPerUnit = 200,
                                        .border = Vec4(40)});
    image.type = Image::Type::Sliced;
    // Vertex 2 is the upper right of the first, lower left slice, so its position is the size of
    // that corner. The canvases are painted afresh on each call to pick up the changes.
    const auto innerCorner = [] { return Painter::PaintCanvases(nullptr)[0].vertices[2].position; };
    // The border of 40 pixels at 200 pixels per unit comes to 20 canvas units, and the multiplier
    // below halves that.
    EXPECT_EQ(innerCorner(), Vec2(20));
    image.pixelsPerUnitMultiplier = 2;
    EXPECT_EQ(innerCorner(), Vec2(10));
    // Two corners of 10 do not fit into a width of 8, so each shrinks to 4. The height shrinks
    // along with it, although there is room, or the corner would be squashed.
    image.GetRect().SetOffsets({0, 0}, {8, 100});
    EXPECT_EQ(innerCorner(), Vec2(4));
}

TEST_F(TextTest, SitsWhereItsBoundsSayInEitherScriptAndOnWholePixels) {
    Put(*canvas, "Ground", {{0, 0}, {400, 300}}).color = Colors::Black;
    Text& label = Put<Text>(*canvas, "Label", {{0, 100}, {400, 200}});
    for (const char* words : {"HOME", "口琴"}) {
        label.text = words;
        const Rect ink = InkOf(ui.Picture());
        EXPECT_LT(glm::distance(ink.Center(), Vec2(200, 150)), 3) << words;
        EXPECT_NEAR(ink.Width(), label.TextBounds().Width(), 8) << words;
    }

    const Bitmap before = ui.Picture();
    label.GetRect().SetAnchoredPosition(label.GetRect().AnchoredPosition() + Vec2(3.1f, 0));
    const Bitmap after = ui.Picture();
    // The shift of 3.1 is rounded to 3 pixels, so the picture is the same, only moved. Unrounded,
    // the edges of the letters would be smoothed differently.
    for (int x = 0; x < 390; ++x) ASSERT_EQ(before.At(x, 150), after.At(x + 3, 150)) << x;
}

TEST_F(TextTest, IsDrawnAfreshForADenserScreen) {
    Text& label = Put<Text>(*canvas, "Label", {{0, 0}, {400, 300}});
    label.text = "Harmonica";
    const int width = label.GetTexture()->Width();
    // Three times the pixels in each direction, while the canvas stays 400 by 300 units.
    ui.device.Resize(1200, 900);
    Painter::PaintCanvases(nullptr);
    EXPECT_NEAR(label.GetTexture()->Width(), 3 * width, 12);
}

TEST_F(TextTest, WrapsShrinksOrIsCutShortToStayInItsRectangle) {
    const std::function<void(Text&)> ways[] = {
        [](Text& label) { label.wrap = true; },
        [](Text& label) { label.minFontSize = 8; },
        [](Text& label) { label.overflow = Text::Overflow::Ellipsis; },
    };
    for (const char* words : {"Twinkle, twinkle, little star", "一闪一闪亮晶晶满天都是小星星"}) {
        for (const auto& confine : ways) {
            Text& label = Put<Text>(*canvas, "Label", {{0, 0}, {200, 200}});
            label.text = words;
            // Measured before it is confined, to show that the text does not fit by itself.
            EXPECT_GT(label.TextBounds().Width(), 400);
            confine(label);
            EXPECT_THAT(label.TextBounds().Width(), AllOf(Gt(100), Le(201))) << words;
        }
    }
}

TEST_F(TextTest, BreaksBetweenWordsAndLeavesNoWordAlone) {
    // Full-width characters at size 30 take 360 / 30 = 12 to a line. The first phrase below has
    // eleven with its comma, so filling the line greedily would pull one more character up.
    const TextLayout::Style wrapped{.fontSize = 30, .wrap = true, .room = {360, 200}};
    struct Case {
        std::string_view text, firstLine;
    } cases[] = {
        // Twelve characters fit on a line, and the phrase after the comma is kept whole.
        {"复制朋友发来的分享码，再到曲库里点导入。", "复制朋友发来的分享码，"},
        {"这里没有相册，卡片已存到剪贴板里", "这里没有相册，"},
        // The full stop goes along with the phrase before it.
        {"只有红色按钮才能录那一段。", "只有红色按钮才"},
        // Too long for one line, it breaks where it must, and leaves no character alone.
        {"一闪一闪亮晶晶满天都是小星。", "一闪一闪亮晶晶"},
        {"Hold your song in the library and tap it.", "Hold your song in the "},
        // A line of its own stays as it is, and so does a phrase broken where its author marked.
        {"曲库里有一首新歌。\n想吹几遍都行。", "曲库里有一首新歌。"},
        {"先按住圆形的\u200b呼吸键\u200b或空格键。", "先按住圆形的\u200b呼吸键\u200b"},
    };
    for (const Case& c : cases) {
        const TextLayout layout(std::string(c.text), wrapped);
        EXPECT_EQ(layout.LineCount(), 2) << c.text;
        // The line keeps its trailing space or zero-width mark, but not the newline that ended it.
        EXPECT_EQ(layout.LineText(0), c.firstLine);
        EXPECT_LE(layout.Size().x, 360.5f) << c.text;
    }
}

TEST_F(TextTest, AnyBytesAreHarmless) {
    Text& label = Put<Text>(*canvas, "Label", {{0, 0}, {400, 300}});
    label.outlineWidth = 2;
    label.outlineColor = Colors::Black;
    for (const std::string& words :
         {std::string("\xFF\xC3 <b>&\0x\r\n", 12), std::string("سلام 😀"), std::string(5000, 'W')}) {
        // The explicit length carries the first string past its inner zero byte. FF does not occur
        // in UTF-8, and C3 begins a character that the space after it fails to complete. The long
        // string is there to hit the limit on texture width.
        label.text = words;
        ui.DrawFrame();
        ASSERT_TRUE(label.GetMesh());
        EXPECT_LE(label.GetTexture()->Width(), 4096);
    }
    // Blank text has nothing to draw, and gives no mesh rather than an empty one.
    label.text = "  ";
    EXPECT_FALSE(label.GetMesh());
}

}  // namespace
}  // namespace Velmora::Testing
