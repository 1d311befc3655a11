#include "app/HelpScreen.h"

#include "app/TutorialPages.h"
#include "game/score/ChartNoteStyleButton.h"
#include "game/screens/TakeControls.h"
#include "game/tutorial/TutorialHintButton.h"

namespace Velmora::App {

using namespace Tutorial;

namespace {

constexpr Vec2 MenuSize{1480, 810};
constexpr Vec2 TileSize{440, 436};
constexpr float TileStep = 468;

struct Lesson {
    Topic heading;
    std::vector<Topic> topics;  ///< the first one's picture is on the menu
};

std::vector<Lesson> Lessons() {
    return {
        {{"playing", "Playing"}, {Topics::Lanes, Topics::Blow, Topics::Draw}},
        {{"recording", "Recording"},
         {{"record", "Record each section",
           "The red button records the outlined section. Turn them all green to unlock the next "
           "song."},
          {"listen", "Hear it back",
           "Tap play, and a piano joins in. The arrows at the sides take you somewhere new."},
          {"retake", "Try again",
           "Drag along the bar to pick a section, then record it again. Pause a take to start it "
           "over."}}},
        {{"own-songs", "Your own songs"},
         {{"new-song", "Make one",
           "Tap New Song in the library and name it. Record, play whatever you like, then tap "
           "stop."},
          {"share", "Share it",
           "Hold your song in the library and tap Share. Save its card, and its code is copied "
           "for you to send."},
          {"import", "Get a friend's",
           "Copy the code that your friend sent, then tap Import in the library."}}},
    };
}

SceneObject& BuildTile(SceneObject& sheet, const Lesson& lesson, float x) {
    const Vec2 picture = TopicPictureSize * 0.64f;
    SceneObject& tile = Box(sheet, lesson.heading.title,
                            {.anchor = Top, .at = {x, -164 - TileSize.y / 2}, .size = TileSize});
    Rounded(tile, "Face", {.color = Palette::Sand, .radius = 38});
    Picture(tile, "Picture",
            {.sprite = lesson.topics[0].Sprite(),
             .anchor = Top,
             .at = {0, -15 - picture.y / 2},
             .size = picture});
    Label(tile, "Label",
          {.text = lesson.heading.Title(),
           .anchor = Bottom,
           .at = {0, 58},
           .size = {picture.x, 80},
           .fontSize = 42});
    MakePressable(tile);
    return tile;
}

void BuildNoteStyleButton(SceneObject& sheet) {
    Button& button = PillButton(sheet, "Note Style",
                                {.icon = "music",
                                 .anchor = Bottom,
                                 .at = {0, 106},
                                 .size = {620, 116},
                                 .tone = Tone::Quiet});
    LabelOf(button).fontSize = 32;
    LabelOf(button).wrap = true;
    button.Object().Add<Score::ChartNoteStyleButton>();
}

void BuildHintButton(Scene& scene) {
    SceneObject& button =
        RoundButton(ScreenCanvas(scene, "Hint", Order::Arrows), "Help",
                    {.icon = "help", .anchor = TopRight, .at = Vec2(-CornerInset)})
            .Object();
    button.Add<TutorialHintButton>();
    // Help in the middle of a playback would leave the note that is sounding to drone on.
    auto& visibility = button.Add<Recording::UI::RecordingVisibility>();
    visibility.hideDuringRecording = visibility.hideDuringPlayback = true;
}

}  // namespace

void BuildHelp(Scene& scene, TutorialDirector& director) {
    BuildHintButton(scene);

    const auto [menu, sheet] = SheetPage(*director.panel, "Help Menu", MenuSize);
    const float titleY = MenuSize.y / 2 - 86;
    director.helpMenuPage = menu;
    Label(menu, "Title",
          {.text = {"ui.tutorial_settings", "Help and settings"},
           .at = {0, titleY},
           .size = {1000, 80},
           .fontSize = 56,
           .color = Palette::Coral});
    director.helpMenuCloseButton =
        RoundButton(sheet, "Close",
                    {.icon = "close", .anchor = TopRight, .at = {-98, -86}, .color = Palette::Sand})
            .Object();
    BuildNoteStyleButton(sheet);

    float x = -TileStep;
    for (const Lesson& lesson : Lessons()) {
        director.helpEntries.push_back(
            {BuildTile(sheet, lesson, x), LessonPage(*director.panel, lesson.heading, lesson.topics,
                                                     {"tutorial.back", "Back", "Tutorial"})});
        x += TileStep;
    }
}

}  // namespace Velmora::App
