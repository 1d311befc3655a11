#include "app/LibraryScreen.h"

#include "app/HumRecorder.h"
#include "app/Widgets.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Effects.h"
#include "engine/ui/ScrollList.h"
#include "game/progress/HumChartFeature.h"
#include "game/screens/LibraryPromptHighlight.h"
#include "game/screens/SongSelector.h"
#include "game/screens/TakeControls.h"

namespace Velmora::App {

using namespace Recording::UI;

namespace {

constexpr float Margin = CornerInset - ButtonSize / 2;
constexpr float ListTop = Margin + ButtonSize + 20;
/// Room for the longest name with its " (Locked)" at the size of the others.
constexpr float ListWidth = 790;
constexpr float ListPadding = 20;
constexpr float RowHeight = 88;
constexpr float RowRadius = 26;
constexpr int NameLimit = 25;
constexpr Color LeafInk = Color::Hex(0x3F8636);

/// Makes the list's panel as tall as its rows, as far as the screen allows.
class FitList final : public Layout {
public:
    Ref<VerticalLayout> rows;

    void Arrange() override {
        rows->Arrange();
        const float room = Object().Parent()->Get<UiRect>()->Size().y - ListTop - Margin;
        const float wanted = rows->Object().Get<UiRect>()->Size().y + 2 * ListPadding;
        Object().Get<UiRect>()->SetSize({ListWidth, std::min(wanted, room)});
    }
};

/// Paper at the top of the screen that starts at `left` and is as wide as its label needs.
Text& NamePlate(SceneObject& plate, float left, float textStart, LabelLook look) {
    plate.Get<UiRect>()->SetAnchor(TopLeft).SetPivot(Left).SetAnchoredPosition(
        {left, -CornerInset});
    look.anchor = look.align = Left;
    look.at = {textStart + look.size.x / 2, 0};
    Text& label = Label(plate, "Label", look);
    auto& hug = plate.Add<HugText>();
    hug.label = label;
    hug.padding = {textStart + ButtonSize * 0.4f, 0};
    hug.minSize = Vec2(ButtonSize);
    return label;
}

void BuildSongButton(SceneObject& canvas, SongSelector& selector) {
    const PanelLook pill{.size = Vec2(ButtonSize), .radius = ButtonSize / 2};
    SceneObject& object = Panel(canvas, "Library", pill);
    Picture(
        object, "Icon",
        {.sprite = "menu", .anchor = Left, .at = {60, 0}, .size = Vec2(50), .color = Palette::Ink});
    selector.mainLabel = NamePlate(object, Margin, 104, {.size = {ListWidth - 140, ButtonSize}});
    selector.mainButton = MakePressable(object);
    auto& visibility = object.Add<RecordingVisibility>();
    visibility.hideDuringRecording = visibility.hideDuringPlayback = true;

    constexpr float Glow = 12;
    Image& prompt =
        Outline(object, "Library Prompt", {.color = Palette::Coral, .radius = pill.radius + Glow});
    prompt.GetRect().Stretch(-Glow).Object().Add<LibraryPromptHighlight>();

    selector.selectedMainUi = Panel(canvas, "Current Song", pill);
    selector.selectedMainLabel = NamePlate(*selector.selectedMainUi, Margin + ButtonSize + 20, 34,
                                           {.size = {280, 80}, .fontSize = 30, .wrap = true});
}

Button& BuildRow(SceneObject& list) {
    SceneObject& row = Box(list, "Row", {.size = Vec2(RowHeight)});
    Rounded(row, "Face", {.color = Palette::Sand.WithAlpha(0.55f), .radius = RowRadius});
    Label(row, std::string(SongSelector::NameLabel), {.fontSize = 36, .align = Left})
        .GetRect()
        .SetOffsets({100, 0}, {-18, 0});
    Label(row, std::string(SongSelector::NumberLabel),
          {.anchor = Left,
           .at = {54, 0},
           .size = {72, RowHeight},
           .fontSize = 30,
           .color = Palette::Ink.WithAlpha(0.5f)});
    return MakePressable(row);
}

void StyleRows(SongSelector& selector) {
    selector.optionTemplate = BuildRow;
    selector.unlockedColor = selector.selectedColor = Palette::Ink;
    selector.lockedColor = Palette::Ink.WithAlpha(0.42f);
    selector.selectedBackground = selector.addBackground = Resources::Get<Sprite>("rounded");
    selector.selectedBackgroundPixelsPerUnitMultiplier =
        selector.addBackgroundPixelsPerUnitMultiplier = RoundedRadius / RowRadius;
    selector.selectedBackgroundColor = Palette::Sun;
    selector.addBackgroundColor = Palette::Green.WithAlpha(0.17f);
    selector.addSongTextColor = selector.addIconColor = selector.importIconColor = LeafInk;
    selector.addIcon = Resources::Get<Sprite>("plus");
    selector.importIcon = Resources::Get<Sprite>("import");
}

void BuildList(SceneObject& canvas, SongSelector& selector) {
    SceneObject& popup = Box(canvas, "Song List");
    selector.popup = popup;

    Image& scrim = Picture(popup, "Outside", {.color = Palette::Scrim.WithAlpha(0.22f)});
    scrim.raycastTarget = true;
    auto& outside = scrim.Object().Add<Button>();
    outside.transition = Selectable::Transition::None;
    outside.navigable = false;
    outside.onClick.Add(selector, [&selector] { selector.Close(); });

    SceneObject& panel = Panel(popup, "Panel", {.radius = RowRadius + ListPadding});
    panel.Get<UiRect>()->SetAnchor(TopLeft).SetPivot(TopLeft).SetAnchoredPosition(
        {Margin, -ListTop});
    auto& entrance = panel.Add<PopIn>();
    entrance.fromScale = 0.95f;
    entrance.backdrop = scrim;

    // The mask is as wide as the panel, to leave a row room to swell.
    UiRect& view = AddRect(panel, "View").Stretch().SetOffsets({0, ListPadding}, {0, -ListPadding});
    view.Object().Add<RectMask>();
    view.Object().Add<Graphic>();
    UiRect& content = AddRect(view.Object(), "Rows");
    content.SetAnchors(TopLeft, TopRight).SetPivot(Top).SetSizeDelta(Vec2(0));
    auto& rows = content.Object().Add<VerticalLayout>();
    rows.spacing = 8;
    rows.padding = {ListPadding, 0};
    panel.Add<FitList>().rows = rows;
    selector.popupContent = content;

    UiRect& rail = AddRect(panel, "Rail").SetAnchors(BottomRight, TopRight);
    rail.SetOffsets({-14, 44}, {-6, -44});
    auto& list = view.Object().Add<ScrollList>();
    list.content = content;
    list.thumb = Rounded(rail.Object(), "Thumb", {.color = Palette::Ink.WithAlpha(0.3f)}).GetRect();
}

TextField& BuildNameField(SceneObject& panel, Vec2 at) {
    SceneObject& object = Box(panel, "Name Field", {.anchor = Top, .at = at, .size = {800, 104}});
    Rounded(object, "Face", {.color = Colors::White, .radius = 24}).raycastTarget = true;
    Outline(object, "Edge", {.color = Palette::Sun, .radius = 24}).GetRect().Stretch(-2);
    SceneObject& view = AddRect(object, "View").Stretch().SetOffsets({30, 8}, {-124, -8}).Object();
    view.Add<RectMask>();

    auto& field = object.Add<TextField>();
    field.characterLimit = NameLimit;
    field.placeholder = Label(view, "Placeholder",
                              {.text = {"ui.song_name_hint", "Name your song"},
                               .at = {10, 0},
                               .fontSize = 40,
                               .color = Palette::Ink.WithAlpha(0.3f),
                               .align = Left});
    Text& label = Label(view, "Name", {.fontSize = 40, .align = Left});
    label.minFontSize = 0;
    label.overflow = Text::Overflow::Spill;
    field.label = label;
    field.caret = Rounded(label.Object(), "Caret", {.size = {4, 52}, .color = Palette::Coral});
    field.underline = Picture(label.Object(), "Underline",
                              {.at = {0, -28}, .size = {1, 3}, .color = Palette::Ink});
    return field;
}

void BuildNamingDialog(SceneObject& canvas, SongSelector& selector) {
    const float humRoom = Songs::Voice::HumChartFeature::Enabled ? HumRecorderSize.y + 16 : 0;
    // High up, clear of an on-screen keyboard.
    const auto [root, panel] =
        Dialog(canvas, "Naming Dialog", {920, 480 + humRoom}, {0, 170 - humRoom / 2});
    Badge(panel, "music", Palette::Green);
    Label(panel, "Title",
          {.text = {"ui.new_song", "New Song"},
           .anchor = Top,
           .at = {0, -112},
           .size = {800, 70},
           .fontSize = 48});
    TextField& field = BuildNameField(panel, {0, -226});
    selector.namePopup = root;
    selector.nameInput = field;
    selector.nameCountLabel = Label(field.Object(), "Name Count",
                                    {.anchor = Right,
                                     .at = {-72, 0},
                                     .size = {92, 60},
                                     .fontSize = 28,
                                     .color = Palette::FaintInk,
                                     .align = Right});
    selector.voiceRecorder = BuildHumRecorder(panel, {0, -308 - HumRecorderSize.y / 2});

    const auto [cancel, confirm] = Choices(panel, {"ui.create", "Create"});
    selector.nameCancelButton = cancel;
    selector.nameConfirmButton = confirm;
    field.onSubmit.Add(confirm, [button = &confirm] { button->OnSubmit(); });
}

void BuildActionMenu(SceneObject& canvas, SongSelector& selector) {
    // Raised, so that a double tap on its "Delete" does not also answer the question that follows.
    const DialogParts menu = Dialog(canvas, "Action Menu", {660, 560}, {0, 70});
    Badge(menu.panel, "music", Palette::Blue);
    selector.actionPopup = menu.root;
    selector.actionLabel =
        Label(menu.panel, "Title",
              {.anchor = Top, .at = {0, -124}, .size = {560, 100}, .fontSize = 44, .wrap = true});
    const auto action = [&](std::string name, Phrase text, std::string_view icon, float y,
                            Tone tone) -> Button& {
        Button& button = PillButton(menu.panel, std::move(name),
                                    {.text = text,
                                     .icon = icon,
                                     .anchor = Bottom,
                                     .at = {0, y},
                                     .size = {540, ButtonSize},
                                     .tone = tone});
        LabelOf(button).GetRect().Stretch();
        return button;
    };
    selector.actionShareButton =
        action("Share", {"ui.share", "Share"}, "share", 320, Tone::Primary);
    selector.actionDeleteButton =
        action("Delete", {"ui.delete", "Delete"}, "trash", 210, Tone::Quiet);
    selector.actionCancelButton =
        action("Cancel", {"ui.cancel", "Cancel"}, "close", 100, Tone::Quiet);
}

void BuildDeleteQuestion(SceneObject& canvas, SongSelector& selector) {
    const QuestionParts question =
        Question(canvas, "Delete Dialog", "trash", {"ui.delete", "Delete"});
    selector.deletePopup = question.root;
    selector.deleteLabel = question.message;
    selector.deleteConfirmButton = question.confirm;
    selector.deleteCancelButton = question.cancel;
}

}  // namespace

void BuildLibraryScreen(Scene& scene) {
    SceneObject& canvas = ScreenCanvas(scene, "Song Selector", Order::SongSelector);
    auto& selector = canvas.Add<SongSelector>();
    StyleRows(selector);
    BuildList(canvas, selector);
    BuildSongButton(canvas, selector);
    BuildNamingDialog(canvas, selector);
    BuildActionMenu(canvas, selector);
    BuildDeleteQuestion(canvas, selector);
}

}  // namespace Velmora::App
