/*
 * Builds two families of page: paper sheets with pictures and words, and pages that light a
 * control and ask for a press. SheetPage makes the page and its paper, which StoryPage and
 * LessonPage fill and finish with a "Next" button. ActionPage hangs a ripple, a ring, a speech
 * card and perhaps a hand on a spotlight's content. It does not learn which control is meant; its
 * caller has to tell the director.
 */
#include "app/TutorialPages.h"

#include "engine/base/Time.h"
#include "engine/ui/Effects.h"
#include "game/tutorial/Spotlight.h"

namespace Velmora::App {

namespace {

constexpr float Margin = 52;
constexpr float SheetRadius = 60;
// This comes to 220, so the hand is drawn over the notices too, whose order is 210.
constexpr int PointerOrder = Order::Tutorial + 20;

/// Draws its rectangle back by `reach`, and forward again, over and over.
class Nod final : public Component {
public:
    Vec2 reach{0};

private:
    void Update() override {
        constexpr double Seconds = 0.9;
        // The phase runs from 0 to 1 and starts over, so the sine rises and falls without going
        // negative. A reach of (0, -20) puts the picture 20 units low at 0.45 s and home again at
        // 0.9 s.
        const float phase = float(std::fmod(Time::Now() / Seconds, 1));
        // This replaces the whole anchored position, so the picture has to rest at zero and any
        // offset belongs on its parent.
        Object().Get<UiRect>()->SetAnchoredPosition(reach * std::sin(Pi * phase));
    }
};

Text& Paragraph(SceneObject& parent, LabelLook look) {
    look.wrap = true;
    look.weight = FontWeight::Medium;
    Text& text = Label(parent, "Text", look);
    text.lineSpacing = 1.08f;
    return text;
}

// The pivot is the top middle of the hand, so `from` places the fingertip and the turn leaves it
// there. From (0, -52), below the centre, the angle is atan2(0, 52) = 0 and the hand points up;
// from (0, 52) it is 180 degrees and the hand points down.
void AddHand(SceneObject& spot, Vec2 from) {
    constexpr Vec2 Size{144, 137};
    UiRect& holder = AddRect(spot, "Hand").SetPivot(Top).SetSizeDelta(Size);
    holder.SetAnchoredPosition(from);
    holder.Object().SetLocalRotation(
        AngleAxis(Degrees(std::atan2(from.x, -from.y)), Axis::Forward));
    PointingHand(holder.Object(), "tutorial/hand", {0, 1});
}

void AddSpeech(SceneObject& spot, const Topic& topic, const ActionLook& look) {
    SceneObject& card =
        Panel(spot, "Speech",
              {.anchor = look.anchor, .at = look.at, .size = {960, 228}, .radius = SheetRadius});
    card.Add<PopIn>();
    Picture(card, "Guide",
            {.sprite = "tutorial/guide", .anchor = Left, .at = {116, 0}, .size = Vec2(168)});
    Label(card, "Title",
          {.text = topic.Title(),
           .anchor = Left,
           .at = {576, 54},
           .size = {700, 64},
           .fontSize = 48,
           .color = Palette::Coral,
           .align = Left});
    Paragraph(card, {topic.Body(), Left, {576, -40}, {700, 112}, 35, Palette::Ink, TopLeft});
}

}  // namespace

DialogParts SheetPage(SceneObject& panel, std::string name, Vec2 size) {
    SceneObject& page = Box(panel, std::move(name));
    // A topic's picture is 1280 x 960, 6.25 MB on the GPU: fourteen of them, kept once seen,
    // would outweigh all the rest of the interface.
    page.Add<LetPicturesGoWhenHidden>();
    SceneObject& sheet = Panel(page, "Sheet", {.size = size, .radius = SheetRadius});
    sheet.Add<PopIn>().fromScale = 0.94f;
    return {page, sheet};
}

SceneObject& StoryPage(SceneObject& panel, const Topic& topic, Phrase next) {
    constexpr float Column = 620, ColumnX = -Margin - Column / 2;
    const auto [page, sheet] =
        SheetPage(panel, topic.id, TopicPictureSize + Vec2(Column + 3 * Margin, 2 * Margin));
    Picture(sheet, "Picture",
            {.sprite = topic.Sprite(),
             .anchor = Left,
             .at = {Margin + TopicPictureSize.x / 2, 0},
             .size = TopicPictureSize});
    Label(sheet, "Title",
          {.text = topic.Title(),
           .anchor = TopRight,
           .at = {ColumnX, -96},
           .size = {Column, 80},
           .fontSize = 56,
           .color = Palette::Coral,
           .align = Left});
    Paragraph(sheet,
              {topic.Body(), TopRight, {ColumnX, -290}, {Column, 284}, 39, Palette::Ink, TopLeft});
    // Half the default width of 300 is 150, so the button's right edge meets the column's. Its top
    // lies 440 below the top of the 584 high sheet, 8 clear of the body, which ends at 432.
    PillButton(sheet, "Next",
               {.text = std::move(next),
                .anchor = BottomRight,
                .at = {-Margin - 150, Margin + ButtonSize / 2}});
    return page;
}

// Of `lesson` the id and the title are used but not the text, which may be left empty.
SceneObject& LessonPage(SceneObject& panel, const Topic& lesson, const std::vector<Topic>& topics,
                        Phrase next) {
    // Clear of the place arrows at the sides, whatever the shape of the screen.
    constexpr float Room = 1920 - 2 * (CornerInset + ButtonSize / 2 + 30);
    // Two topics would allow a scale of 1.11 and so get the cap of 0.8: pictures 512 wide and a
    // sheet of 1180. Three get about 0.71, at which the sheet fills the 1580 units of Room.
    const float count = float(topics.size());
    const Vec2 picture = TopicPictureSize * std::min(0.8f, (Room - Margin * (count + 1)) /
                                                               (count * TopicPictureSize.x));
    const float step = picture.x + Margin;
    const auto [page, sheet] =
        SheetPage(panel, lesson.id, {count * step + Margin, 590 + picture.y});
    Label(sheet, "Title",
          {.text = lesson.Title(),
           .anchor = Top,
           .at = {0, -76},
           .size = {1000, 80},
           .fontSize = 56,
           .color = Palette::Coral});

    float x = -step * (count - 1) / 2;
    for (const Topic& topic : topics) {
        SceneObject& column =
            Box(sheet, "Topic", {.anchor = Top, .at = {x, -136 - picture.y / 2}, .size = picture});
        Picture(column, "Picture", {.sprite = topic.Sprite()});
        Label(column, "Title",
              {.text = topic.Title(),
               .anchor = Bottom,
               .at = {0, -46},
               .size = {picture.x, 60},
               .fontSize = 40});
        Paragraph(column,
                  {topic.Body(), Bottom, {0, -174}, {picture.x, 188}, 33, Palette::Ink, Top});
        x += step;
    }
    PillButton(sheet, "Next", {.text = std::move(next), .anchor = Bottom, .at = {0, 88}});
    return page;
}

SceneObject& ActionPage(Tutorial::TutorialDirector& director, const Topic& topic,
                        const ActionLook& look) {
    SceneObject& page = Box(*director.panel, topic.id);
    auto& spotlight = AddRect(page, "Spotlight").Object().Add<Tutorial::Spotlight>();
    SceneObject& spot = Box(spotlight.Object(), "Content");
    spotlight.director = director;
    spotlight.content = spot;
    spotlight.margin = look.halo - look.inset;
    spotlight.rippleReach = look.rippleReach;

    const PanelLook halo{.color = Palette::Sun, .radius = look.radius + look.halo};
    spotlight.ripple = Rounded(
        spot, "Ripple", {.color = halo.color, .radius = halo.radius + spotlight.rippleReach});
    // The ring is a full rounded rectangle. The backing drawn over it is smaller by halo + 1 on
    // each side, which leaves just the rim to be seen.
    Rounded(spot, "Halo", halo);
    // For a control that is not opaque.
    Rounded(spot, "Backing", {.radius = look.radius}).GetRect().Stretch(look.halo + 1);

    AddSpeech(spot, topic, look);
    if (look.fingertip != Vec2(0)) AddHand(spot, look.fingertip);
    return page;
}

void PointingHand(SceneObject& holder, std::string_view sprite, Vec2 pointing) {
    auto& canvas = holder.Add<Canvas>();
    canvas.overrideSorting = true;
    canvas.sortingOrder = PointerOrder;
    // The nod moves the picture within its holder, and so follows the holder's turn. The negative
    // factor draws the hand back from what it points at.
    Picture(holder, "Picture", {.sprite = sprite}).Object().Add<Nod>().reach = pointing * -20.0f;
}

}  // namespace Velmora::App
