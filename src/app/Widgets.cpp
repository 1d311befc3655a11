/*
 * Makes the parts that screens are put together from, as trees of rectangles, images and texts.
 * Box places a rectangle, Picture and Label put an image or a text in one, and panels, buttons,
 * dialogs and toasts are composed of those. Pictures and labels let presses through, so a part
 * that must stop or take them turns raycastTarget on again. Siblings made later are drawn over
 * earlier ones, which makes the order of calls the order of layers. MakePressable, IconOf and
 * LabelOf find children by the names "Face", "Icon" and "Label".
 */
#include "app/Widgets.h"

#include "engine/scene/Resources.h"
#include "engine/ui/Effects.h"

namespace Velmora::App {

namespace {

// As the sprites are drawn.
constexpr float OutlineRadius = 24;
constexpr float ShadowBlur = 24;
constexpr float DiscShadowSpread = 88.0f / 64;

constexpr Color ShadowColor = Color::Hex(0x3B2A2A, 0.3f);
constexpr float ShadowDrop = 5;
constexpr float IconShare = 0.54f;
// A label of size 38 may shrink to 26.6 before it is cut short.
constexpr float LeastFontShare = 0.7f;

Image& Sliced(SceneObject& parent, std::string name, const PanelLook& look, std::string_view sprite,
              float spriteRadius) {
    Image& image = Picture(parent, std::move(name),
                           {.sprite = sprite,
                            .anchor = look.anchor,
                            .at = look.at,
                            .size = look.size,
                            .color = look.color});
    image.type = Image::Type::Sliced;
    // Fits the sprite's corners to the radius asked for: 48 in the sprite and 40 in the look give
    // 1.2, and 48 / 1.2 = 40. The radius must not be zero.
    image.pixelsPerUnitMultiplier = spriteRadius / look.radius;
    return image;
}

}  // namespace

SceneObject& ScreenCanvas(Scene& scene, std::string name, int sortingOrder) {
    SceneObject& root = scene.AddRoot(std::move(name));
    root.Add<Canvas>([&](Canvas& canvas) { canvas.sortingOrder = sortingOrder; });
    root.Add<GraphicRaycaster>();
    return root;
}

SceneObject& Box(SceneObject& parent, std::string name, const BoxLook& look) {
    UiRect& rect = AddRect(parent, std::move(name));
    // Both sides have to be zero to fill the parent. `anchor` then counts for nothing, but `at`
    // still shifts the rectangle.
    if (look.size == Fill) {
        rect.Stretch();
    } else {
        rect.SetAnchor(look.anchor).SetSizeDelta(look.size);
    }
    return rect.SetAnchoredPosition(look.at).Object();
}

Image& Picture(SceneObject& parent, std::string name, const PictureLook& look) {
    return Box(parent, std::move(name), {.anchor = look.anchor, .at = look.at, .size = look.size})
        .Add<Image>([&](Image& image) {
            if (!look.sprite.empty()) image.sprite = Resources::Get<Sprite>(look.sprite);
            image.preserveAspect = true;
            image.color = look.color;
            image.raycastTarget = false;
        });
}

Image& Rounded(SceneObject& parent, std::string name, const PanelLook& look) {
    return Sliced(parent, std::move(name), look, "rounded", RoundedRadius);
}

Image& Outline(SceneObject& parent, std::string name, const PanelLook& look) {
    Image& outline = Sliced(parent, std::move(name), look, "outline", OutlineRadius);
    outline.fillCenter = false;
    return outline;
}

SceneObject& Panel(SceneObject& parent, std::string name, const PanelLook& look) {
    SceneObject& panel =
        Box(parent, std::move(name), {.anchor = look.anchor, .at = look.at, .size = look.size});
    // The blur scales with the corners, and the stretch has to keep up with it: at a radius of 40
    // the shadow reaches 24 * 40 / 48 = 20 units past the panel's edges. Its middle lies behind
    // the face and is left undrawn.
    Image& shadow = Sliced(panel, "Shadow", {.color = ShadowColor, .radius = look.radius}, "shadow",
                           RoundedRadius);
    shadow.fillCenter = false;
    shadow.GetRect()
        .Stretch(-ShadowBlur * look.radius / RoundedRadius)
        .SetAnchoredPosition({0, -ShadowDrop});
    Rounded(panel, "Face", {.color = look.color, .radius = look.radius}).raycastTarget = true;
    return panel;
}

Text& Label(SceneObject& parent, std::string name, const LabelLook& look) {
    SceneObject& object =
        Box(parent, std::move(name), {.anchor = look.anchor, .at = look.at, .size = look.size});
    Text& label = object.Add<Text>([&](Text& text) {
        text.text = look.text.Get();
        text.fontSize = look.fontSize;
        text.minFontSize = look.fontSize * LeastFontShare;
        text.overflow = Text::Overflow::Ellipsis;
        text.color = look.color;
        text.align = look.align;
        text.wrap = look.wrap;
        text.weight = look.weight;
        text.raycastTarget = false;
    });
    // A phrase without a key gets no LocalizedText. The message of Question is such a label: it
    // starts empty, for the caller to fill.
    if (!look.text.key.empty()) {
        object.Add<Game::LocalizedText>([&](auto& localized) { localized.phrase = look.text; });
    }
    return label;
}

// The child "Face" has to be there already, so the button builders call this last. Icons and
// labels above the face let presses through to it, and it takes them for the whole widget.
Button& MakePressable(SceneObject& object) {
    Image& face = *object.FindChild("Face")->Get<Image>();
    face.raycastTarget = true;
    return object.Add<Button>([&](Button& button) { button.targetGraphic = face; });
}

Button& RoundButton(SceneObject& parent, std::string name, const RoundButtonLook& look) {
    const Vec2 size(look.size);
    SceneObject& object =
        Box(parent, std::move(name), {.anchor = look.anchor, .at = look.at, .size = size});
    Picture(object, "Shadow",
            {.sprite = "disc-shadow",
             .at = {0, -ShadowDrop},
             .size = size * DiscShadowSpread,
             .color = ShadowColor});
    Picture(object, "Face", {.sprite = "disc", .color = look.color});
    Picture(object, "Icon",
            {.sprite = look.icon, .size = size * IconShare, .color = look.iconColor});
    return MakePressable(object);
}

// A PillButton made without an icon has no such child, so this is for buttons that were given one.
Image& IconOf(const Button& button) {
    return *button.Object().FindChild("Icon")->Get<Image>();
}

Button& PillButton(SceneObject& parent, std::string name, const PillButtonLook& look) {
    const bool primary = look.tone == Tone::Primary, onStage = look.tone == Tone::Paper;
    const Color face = primary ? Palette::Coral : onStage ? Palette::Paper : Palette::Sand;
    const Color ink = primary ? Colors::White : Palette::Ink;
    const float radius = look.size.y / 2;

    // Panel brings a "Face" and a shadow of its own. The other tones get a bare box, whose face is
    // added below, so that MakePressable finds one either way.
    SceneObject& object = onStage ? Panel(parent, std::move(name),
                                          {.anchor = look.anchor,
                                           .at = look.at,
                                           .size = look.size,
                                           .color = face,
                                           .radius = radius})
                                  : Box(parent, std::move(name),
                                        {.anchor = look.anchor, .at = look.at, .size = look.size});
    if (!onStage) Rounded(object, "Face", {.color = face, .radius = radius});

    // At a height of 92 the radius is 46 and the text starts at 27.6, the same space as at the
    // right, which keeps it centred. An icon covers about 36 to 79 and moves the start to 87.4.
    float textStart = radius * 0.6f;
    if (!look.icon.empty()) {
        Picture(object, "Icon",
                {.sprite = look.icon,
                 .anchor = Left,
                 .at = {radius * 1.25f, 0},
                 .size = Vec2(radius * 0.95f),
                 .color = ink});
        textStart = radius * 1.9f;
    }
    Label(object, "Label", {.text = look.text, .fontSize = 36, .color = ink})
        .GetRect()
        .SetOffsets({textStart, 0}, {-radius * 0.6f, 0});
    return MakePressable(object);
}

// For pill buttons: RoundButton makes no "Label".
Text& LabelOf(const Button& button) {
    return *button.Object().FindChild("Label")->Get<Text>();
}

DialogParts Dialog(SceneObject& canvas, std::string name, Vec2 size, Vec2 at) {
    SceneObject& root = Box(canvas, std::move(name));
    root.SetActive(false);
    Image& scrim = Picture(root, "Scrim", {.color = Palette::Scrim});
    // The scrim fills the root and stops presses beside the panel, while the panel's own face
    // stops those upon it.
    scrim.raycastTarget = true;
    SceneObject& panel = Panel(root, "Panel", {.at = at, .size = size, .radius = 52});
    panel.Add<PopIn>().backdrop = scrim;
    return {root, panel};
}

// The outer disc is 136 across and the coloured one 112, which leaves a paper rim 12 wide.
void Badge(SceneObject& panel, std::string_view icon, Color color) {
    SceneObject& badge =
        Picture(panel, "Badge",
                {.sprite = "disc", .anchor = Top, .size = Vec2(136), .color = Palette::Paper})
            .Object();
    Picture(badge, "Disc", {.sprite = "disc", .size = Vec2(112), .color = color});
    Picture(badge, "Icon", {.sprite = icon, .size = Vec2(60)});
}

// At 340 wide and 186 from the middle, the buttons stand 32 apart and span 712 units, so the panel
// has to be wider than that.
ChoiceParts Choices(SceneObject& panel, Phrase confirm) {
    constexpr Vec2 Size{340, ButtonSize};
    return {
        PillButton(panel, "Cancel",
                   {.text = {"ui.cancel", "Cancel"},
                    .anchor = Bottom,
                    .at = {-186, 100},
                    .size = Size,
                    .tone = Tone::Quiet}),
        PillButton(panel, "Confirm",
                   {.text = std::move(confirm), .anchor = Bottom, .at = {186, 100}, .size = Size})};
}

// The message lies from 80 to 240 below the panel's top. That is 12 clear of the badge, which ends
// at 68, and 34 clear of the buttons, which begin at 274.
QuestionParts Question(SceneObject& canvas, std::string name, std::string_view icon,
                       Phrase confirm) {
    const DialogParts dialog = Dialog(canvas, std::move(name), {900, 420});
    Badge(dialog.panel, icon, Palette::Coral);
    Text& message =
        Label(dialog.panel, "Message",
              {.anchor = Top, .at = {0, -160}, .size = {790, 160}, .fontSize = 42, .wrap = true});
    const ChoiceParts choices = Choices(dialog.panel, std::move(confirm));
    return {dialog.root, message, choices.cancel, choices.confirm};
}

// The bar starts out no larger than its padding, and HugText is given the label to fit it to. The
// padding counts both sides together: of a maximum width of 1300 the words get 1300 - 88 = 1212.
ToastParts Toast(SceneObject& canvas, std::string name, const ToastLook& look) {
    constexpr Vec2 Padding{88, 36};
    const PanelLook bar{.anchor = look.anchor,
                        .at = look.at,
                        .size = Padding,
                        .color = Palette::Ink.WithAlpha(0.94f)};
    SceneObject& root = Rounded(canvas, std::move(name), bar).Object();
    root.SetActive(false);
    Text& label = Label(root, "Label",
                        {.size = {look.maxWidth - Padding.x, 140},
                         .fontSize = 34,
                         .color = Palette::Paper,
                         .wrap = true});
    auto& hug = root.Add<HugText>();
    hug.label = label;
    hug.padding = Padding;
    root.Add<PopIn>();
    return {root, label};
}

}  // namespace Velmora::App
