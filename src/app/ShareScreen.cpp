/*
 * Builds the card that a song is shared on and the screen that offers it. The card is a small
 * scene of its own, with a canvas, a layer and a camera that sees that layer alone, and
 * SongShareCard holds the parts that change from song to song. SongShareUi holds the card, the
 * popup with its preview, the prompt and the toast. A small layout keeps the toast clear of the
 * song list, which it looks up in the scene, so the list has to be built earlier.
 */
#include "app/ShareScreen.h"

#include "app/Widgets.h"
#include "engine/scene/World.h"
#include "engine/ui/Effects.h"
#include "game/screens/SongSelector.h"
#include "game/screens/SongShareUi.h"
#include "game/screens/TakeControls.h"

namespace Velmora::App {
namespace {

using Songs::Share::SongShareCard;
using Songs::Share::SongShareUi;

constexpr Vec2 CardSize{SongShareCard::Width, SongShareCard::Height};

/// While the song list is open, a toast stands in the room beside it rather than over its rows: a
/// duplicate or a bad code leaves the list open.
class BesideTheList final : public Layout {
public:
    // May be null, in which case the toast is centred as if the list were closed. The hug below
    // has no such case and must be set before the first layout.
    Ref<UiRect> list;
    Ref<HugText> hug;
    float labelWidth = 0;  ///< with the whole width to itself

    // Works out where the free room starts, narrows the label to it, lets the hug fit the toast
    // around the label, and then centres the toast in that room.
    void Arrange() override {
        constexpr float Gap = 40;
        UiRect& rect = *Object().Get<UiRect>();
        const UiRect& screen = *Object().Parent()->Get<UiRect>();
        const float width = screen.Size().x;
        float left = 0;
        if (list && list->Object().ActiveInHierarchy()) {
            const Rect area = screen.ScreenRect();
            // The list is on another canvas, so its edge is taken in screen pixels and turned into
            // units of this one. On a screen 1920 units and 960 pixels wide, a list that ends at
            // pixel 400 ends at unit 800, and left becomes 840.
            left = (list->ScreenRect().max.x - area.min.x) / area.Width() * width + Gap;
        }
        // In that example 1920 - 840 - 40 = 1040 units remain, less the toast's padding. The max
        // keeps a very narrow screen from giving a negative width.
        const float room = std::max(width - left - Gap, 0.0f) - hug->padding.x;
        UiRect& label = hug->label->GetRect();
        // The limit is the stored labelWidth and not the label's present size. This line
        // overwrites that size, so a label once narrowed would never widen again after the list
        // closes.
        label.SetSize({std::min(labelWidth, room), label.Size().y});
        // The hug has to run after the label has its new width, since the toast's own size follows
        // from it.
        hug->Arrange();
        // Half the list's edge is the shift from the middle of the screen to the middle of the
        // rest: with the edge at 800 it is 400, and 960 + 400 = 1360 lies halfway between 800 and
        // 1920. A left of zero means that there is no list to avoid.
        rect.SetAnchoredPosition({left > 0 ? (left - Gap) / 2 : 0, rect.AnchoredPosition().y});
    }
};

// The image is only a frame here. Its texture is left to the component that receives it, and it
// takes no touches.
RawImage& AddRawImage(SceneObject& parent, std::string name, const BoxLook& look = {}) {
    auto& image = Box(parent, std::move(name), look).Add<RawImage>();
    image.raycastTarget = false;
    return image;
}

/// A unit of this canvas is a pixel of the card.
SceneObject& AddCardCanvas(SongShareCard& card) {
    // The layer is set before any child is made, and no child here chooses one of its own. The
    // camera's mask holds this layer only, so anything on another layer would be missing from the
    // card.
    SceneObject& studio = card.Object();
    studio.layer = Layers::Define("ShareCard");
    auto& camera = studio.AddChild("Card Camera").Add<Camera>();
    camera.orthographic = true;
    camera.background = Palette::Paper;
    camera.cullingMask = Layers::Mask(studio.layer);
    card.renderCamera = camera;

    SceneObject& face = studio.AddChild("Card Face");
    auto& canvas = face.Add<Canvas>();
    canvas.mode = Canvas::Mode::Camera;
    canvas.camera = camera;
    canvas.referenceSize = CardSize;
    card.cardRoot = face;
    return face;
}

void AddHeading(SongShareCard& card, SceneObject& face) {
    // The picture is 236 across in a portrait of 256, which leaves 10 units of the disc showing
    // all round as a ring.
    SceneObject& portrait =
        Box(face, "Portrait", {.anchor = TopLeft, .at = {166, -156}, .size = Vec2(256)});
    Picture(portrait, "Ring", {.sprite = "disc", .color = Palette::Sun});
    card.avatarImage = AddRawImage(portrait, "Performers", {.size = Vec2(236)});
    card.avatarGroup = portrait;
    // Wide enough for both performers, as the overview frames them.
    card.avatarZoom = 0.68f;
    card.avatarCenter = {0.55f, 0.485f};

    Text& title =
        Label(face, "Title",
              {.anchor = Top, .at = {138, -158}, .size = {500, 160}, .fontSize = 66, .wrap = true});
    // Long titles wrap within 500 by 160 and may shrink from 66 to 24 before they run out of room.
    title.minFontSize = 24;
    card.titleLabel = title;
    Label(face, "Subtitle",
          {.text = {"ui.card_subtitle", "A harmonica song for you"},
           .anchor = Top,
           .at = {138, -260},
           .size = {500, 44},
           .fontSize = 30,
           .color = Palette::Coral});
}

void AddCode(SongShareCard& card, SceneObject& face) {
    // The code is 660 across on a panel of 696, so 18 units of white remain on each side of it.
    SceneObject& panel = Panel(
        face, "Code Panel",
        {.anchor = Top, .at = {0, -652}, .size = Vec2(696), .color = Colors::White, .radius = 36});
    // A quarter-pixel off centre, no module's edge runs through pixel centres, whether the code's
    // side is odd or even.
    card.qrImage = AddRawImage(panel, "Code", {.at = Vec2(0.25f), .size = Vec2(660)});
    Image& logo = Rounded(panel, "Logo", {.size = Vec2(86), .color = Colors::White, .radius = 20});
    Picture(logo.Object(), "Icon", {.sprite = "icon"}).GetRect().Stretch(2);
    card.centerLogo = logo.GetRect();
    // With fillCenter off, a sliced image draws its border and leaves the middle open, so the logo
    // beneath shows through.
    Image& frame = Picture(panel, "Logo Frame", {.sprite = "logo-frame"});
    frame.type = Image::Type::Sliced;
    frame.fillCenter = false;
    card.logoFrame = frame;
}

// The canvas comes first because the rest is placed on its face, and the paper is the first thing
// on it so that it lies behind all the others.
SongShareCard& AddCard(Scene& scene) {
    auto& card = scene.AddRoot("Share Card").Add<SongShareCard>();
    SceneObject& face = AddCardCanvas(card);
    Picture(face, "Paper", {.sprite = "share-card"});
    AddHeading(card, face);
    AddCode(card, face);
    Label(face, "Game",
          {.text = "Tolvane",
           .anchor = Bottom,
           .at = {0, 38},
           .size = {400, 60},
           .fontSize = 42,
           .color = Palette::Paper});
    return card;
}

void AddPopup(SongShareUi& ui) {
    const DialogParts dialog = Dialog(ui.Object(), "Share Popup", {1400, 860});
    SceneObject& panel = dialog.panel;
    ui.sharePopup = dialog.root;

    // The preview shows the whole card at 68 percent, and keeps its proportions because both sides
    // come from CardSize. The frame is 24 larger, so 12 units of white show on each side.
    const Vec2 previewSize = CardSize * 0.68f;
    SceneObject& frame = Panel(panel, "Frame",
                               {.anchor = Left,
                                .at = {358, 0},
                                .size = previewSize + 24.0f,
                                .color = Colors::White,
                                .radius = 18});
    ui.preview = AddRawImage(frame, "Preview", {.size = previewSize});

    // The column is centred 366 units from the panel's right edge and is 600 wide, so it runs from
    // 666 to 66 units off that edge.
    constexpr float X = -366, Width = 600;
    Label(panel, "Heading",
          {.text = {"ui.share_heading", "Share your song"},
           .anchor = Right,
           .at = {X, 282},
           .size = {Width, 60},
           .color = Palette::Coral});
    ui.shareTitle = Label(
        panel, "Title",
        {.anchor = Right, .at = {X, 166}, .size = {Width, 160}, .fontSize = 62, .wrap = true});
    // The return type is spelled out because a lambda would otherwise return the Text by value,
    // and ui.shareStatus has to refer to the label on the panel.
    const auto paragraph = [&](std::string name, Phrase text, float y, float fontSize,
                               Color color) -> Text& {
        return Label(panel, std::move(name),
                     {.text = text,
                      .anchor = Right,
                      .at = {X, y},
                      .size = {Width, 136},
                      .fontSize = fontSize,
                      .color = color,
                      .wrap = true,
                      .weight = FontWeight::Medium});
    };
    paragraph("How",
              {"ui.share_how",
               "Send the code to a friend: they copy it and tap Import in their library."},
              4, 33, Palette::Ink);
    ui.shareStatus = paragraph("Status", "", -150, 27, Palette::Ink.WithAlpha(0.72f));
    ui.sendButton = PillButton(panel, "Save Card",
                               {.text = {"ui.share_save", "Save card & copy code"},
                                .icon = "share",
                                .anchor = Right,
                                .at = {X, -312},
                                .size = {Width, 104}});
    ui.closeButton = RoundButton(
        panel, "Close",
        {.icon = "close", .anchor = TopRight, .at = {-72, -72}, .color = Palette::Sand});
}

void AddPrompt(SongShareUi& ui) {
    SceneObject& bar = Panel(ui.Object(), "Share Prompt",
                             {.anchor = Top, .at = {0, -226}, .size = {1440, 124}, .radius = 62});
    bar.Add<PopIn>();
    // It would stand in front of the falling notes.
    bar.Add<Recording::UI::RecordingVisibility>().hideDuringRecording = true;
    ui.sharePrompt = bar;
    // The label runs from 46 to 1046 units and the button starts at 1440 - 246 - 122 = 1072, so a
    // wider label would soon reach the button.
    ui.sharePromptLabel =
        Label(bar, "Label",
              {.anchor = Left, .at = {546, 0}, .size = {1000, 108}, .fontSize = 36, .wrap = true});
    ui.sharePromptButton = PillButton(bar, "Share",
                                      {.text = {"ui.share_prompt_accept", "Share"},
                                       .icon = "share",
                                       .anchor = Right,
                                       .at = {-246, 0},
                                       .size = {244, ButtonSize}});
    ui.sharePromptCloseButton = RoundButton(
        bar, "Close", {.icon = "close", .anchor = Right, .at = {-62, 0}, .color = Palette::Sand});
}

}  // namespace

void BuildShareScreen(Scene& scene) {
    auto& ui = ScreenCanvas(scene, "Share Screen", Order::Dialogs).Add<SongShareUi>();
    // The card has a root of its own, apart from this screen's canvas, so its camera never sees
    // the popup.
    ui.card = AddCard(scene);
    AddPrompt(ui);
    AddPopup(ui);
    const auto [toast, label] = Toast(ui.Object(), "Share Toast");
    ui.toast = toast;
    ui.toastLabel = label;
    auto& beside = toast.Add<BesideTheList>();
    if (const auto* selector = FindFirst<Recording::UI::SongSelector>()) {
        // The panel is found by its name, so the song list's dialog must keep a child called
        // "Panel".
        beside.list = selector->popup->FindChild("Panel")->Get<UiRect>();
    }
    beside.hug = toast.Get<HugText>();
    // The width is read now, while the label still has the size that Toast gave it, because the
    // layout changes that size later.
    beside.labelWidth = label.GetRect().Size().x;
}

}  // namespace Velmora::App
