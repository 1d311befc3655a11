/*
 * Builds the recording bar and two sets of buttons around it, one for the overview and one for the
 * close-up. RecordBar is the hub: it is made first, and the builders fill in its rectangles,
 * sprites, buttons and the two control groups. There is one bar panel for both views, and
 * RecordBarDock is given a slot for each. The record button of the overview owns the way to the
 * overwrite question, and the close-up's re-record button borrows it, so the overview has to be
 * built first. The save notice is separate and has a canvas of its own.
 */
#include "app/RecordingScreen.h"

#include "app/Widgets.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Effects.h"
#include "game/screens/EnterButton.h"
#include "game/screens/PlayButton.h"
#include "game/screens/PlayheadScrubber.h"
#include "game/screens/RecordBarDock.h"
#include "game/screens/SaveNotice.h"
#include "game/screens/TakeControls.h"
#include "game/stage/BackButton.h"

namespace Velmora::App {

using namespace Recording::UI;

namespace {

// Offsets count upwards from the anchor, so a row at the bottom edge has a positive height and one
// at the top edge a negative one.
constexpr float BottomRow = 102;
constexpr float TopRow = -CornerInset;
constexpr float BigButton = 124;
constexpr float ButtonStep = 112;
constexpr float BarPadding = 16;
constexpr float BoxRadius = 18;

// RecordBar is handed this function as its boxTemplate, so it must work for any number of calls
// and keep nothing between them. The row is the parent that the new box goes into.
SegmentBox& BuildChapterBox(SceneObject& row) {
    SceneObject& object = Box(row, "Chapter");
    auto& box = object.Add<SegmentBox>();
    box.fill = Rounded(object, "Fill", {.radius = BoxRadius});
    box.fill->raycastTarget = true;
    // The progress is a child of the fill, so its rectangle is measured within the fill and not
    // within the whole row.
    box.progress = Rounded(box.fill->Object(), "Progress",
                           {.color = Colors::White.WithAlpha(0.18f), .radius = BoxRadius})
                       .GetRect();
    box.number = Label(object, "Number", {.fontSize = 40, .color = Colors::White.WithAlpha(0.3f)});
    // The negative stretch makes the frame reach 4 units past the box on each side. Its radius of
    // 18 + 5 = 23 grows with it, so the corners run alongside those of the fill.
    box.frame = Outline(object, "Frame", {.color = Palette::Sun, .radius = BoxRadius + 5})
                    .GetRect()
                    .Stretch(-4)
                    .Object();
    box.button = object.Add<Button>();
    box.button->targetGraphic = box.fill;
    return box;
}

void BuildBar(SceneObject& canvas, RecordBar& bar) {
    // The panel's radius is the box radius plus the padding, 18 + 16 = 34, which gives its corners
    // the same centres as those of a box in the corner.
    SceneObject& panel = Panel(canvas, "Recording Bar", {.radius = BoxRadius + BarPadding});
    panel.Add<PopIn>().fromScale = 0.94f;
    auto& dock = canvas.Add<RecordBarDock>();
    dock.bar = bar;
    dock.panel = panel.Get<UiRect>();
    // The slots draw nothing and only lend their rectangles. This one runs from -674 to 546 about
    // the middle, which leaves 32 units to the play button, ending at -706, and 32 to the enter
    // button, starting at 578. A change of width or offset has to keep clear of both.
    dock.overviewSlot = Box(canvas, "Overview Slot",
                            {.anchor = Bottom, .at = {-64, BottomRow}, .size = {1220, 116}})
                            .Get<UiRect>();
    dock.instrumentSlot =
        Box(canvas, "Close-up Slot", {.anchor = Top, .at = {86, TopRow}, .size = {932, ButtonSize}})
            .Get<UiRect>();

    // The boxes' area lies 16 units inside the panel, and the playhead and the scrubber are its
    // children, so all of them share one origin.
    bar.boxArea = AddRect(panel, "Chapters").Stretch(BarPadding);
    bar.boxTemplate = BuildChapterBox;
    bar.noteSprite = Resources::Get<Sprite>("rounded");
    bar.noteAreaInset = 9;
    bar.minNoteWidth = 8;

    SceneObject& row = bar.boxArea->Object();
    // Anchored to both ends of the left edge, the playhead follows the row's height. The size adds
    // 20 to that height and sets the width to 7.
    bar.playhead = Rounded(row, "Playhead", {.color = Palette::Coral})
                       .GetRect()
                       .SetAnchors(BottomLeft, TopLeft)
                       .SetSizeDelta({7, 20});
    // Stretching by minus the padding undoes the inset, so a finger on the rim of the panel still
    // scrubs, while the track that positions are measured on stays the boxes' area.
    bar.scrubOverlay = AddRect(row, "Scrubber").Stretch(-BarPadding).Object();
    bar.scrubOverlay->Add<Graphic>();
    bar.scrubOverlay->Add<PlayheadScrubber>().track = bar.boxArea;
}

// The dialog has a canvas of its own, so it lies over the recording screen and does not depend on
// which set of controls is showing.
ConfirmPopup& BuildOverwriteQuestion(Scene& scene) {
    SceneObject& canvas = ScreenCanvas(scene, "Recording Dialogs", Order::Dialogs);
    const QuestionParts question =
        Question(canvas, "Overwrite Dialog", "record", {"ui.record_again", "Record Again"});
    auto& popup = question.root.Add<ConfirmPopup>();
    popup.label = question.message;
    popup.confirmButton = question.confirm;
    popup.cancelButton = question.cancel;
    return popup;
}

/// Returns the record button.
EnterButton& BuildOverviewControls(SceneObject& controls, ConfirmPopup& overwriteQuestion) {
    Button& play =
        RoundButton(controls, "Play",
                    {.icon = "play", .anchor = Bottom, .at = {-768, BottomRow}, .size = BigButton});
    // The button gets both sprites, since one button stands for play and for pause.
    auto& transport = play.Object().Add<PlayButton>();
    transport.playPauseButton = play;
    transport.iconImage = IconOf(play);
    transport.playSprite = Resources::Get<Sprite>("play");
    transport.pauseSprite = Resources::Get<Sprite>("pause");

    Button& enter =
        RoundButton(controls, "Enter",
                    {.icon = "harmonica", .anchor = Bottom, .at = {630, BottomRow}, .size = 104});
    IconOf(enter).GetRect().SetSizeDelta(Vec2(70));
    enter.Object().Add<EnterButton>();

    Button& record = RoundButton(controls, "Record",
                                 {.icon = "record",
                                  .anchor = Bottom,
                                  .at = {768, BottomRow},
                                  .size = BigButton,
                                  .iconColor = Palette::Coral});
    // The record button is an EnterButton like the one beside it. Setting startRecording makes the
    // difference, and only this one is given the question to ask.
    auto& recorder = record.Object().Add<EnterButton>();
    recorder.startRecording = true;
    recorder.overwritePopup = overwriteQuestion;
    Localize(recorder, recorder.overwriteMessage,
             {"ui.overwrite_confirm", recorder.overwriteMessage});

    for (Button* button : {&play, &enter, &record}) button->Object().Add<PopIn>().fromScale = 0.6f;
    return recorder;
}

/// `place` counts from the top right corner.
Button& CornerButton(SceneObject& parent, std::string name, std::string_view icon, int place,
                     Color color) {
    // Place 0 is in the corner itself and each further place lies 112 units to the left, so place
    // 2 is 224 units from the first.
    const Vec2 at(-CornerInset - ButtonStep * float(place), TopRow);
    return RoundButton(parent, std::move(name),
                       {.icon = icon, .anchor = TopRight, .at = at, .iconColor = color});
}

/// The bar records over a take the moment that its re-record button is pressed. So it gets one that
/// no finger can reach, which is pressed by a yes to the question that the overview asks too.
Button& BuildReRecord(SceneObject& controls, Ref<EnterButton> recorder) {
    // The visible button is a child of the one that is returned, so it disappears whenever the bar
    // deactivates that one.
    auto& confirmed = Box(controls, "Confirmed Re-record").Add<Button>();
    confirmed.navigable = false;
    CornerButton(confirmed.Object(), "Re-record", "retry", 1, Palette::Coral)
        .onClick.Add(confirmed, [recorder, yes = Ref(confirmed)] {
            // Nothing is recorded until the answer is yes. OnSubmit then presses the hidden
            // button, and so runs what the bar has hung on it. Both are held as Ref because this
            // runs long after the builder has returned.
            recorder->overwritePopup->Show(recorder->overwriteMessage, [yes] { yes->OnSubmit(); });
        });
    return confirmed;
}

void BuildCloseUpControls(SceneObject& controls, RecordBar& bar, EnterButton& recorder) {
    Button& back = RoundButton(
        controls, "Back", {.icon = "previous", .anchor = TopLeft, .at = {CornerInset, TopRow}});
    back.Object().Add<Game::BackButton>();
    bar.backButton = back.Object();

    controls.Add<RecordingDot>().dot =
        Picture(controls, "Red Dot",
                {.sprite = "red-dot", .anchor = Top, .at = {-414, TopRow}, .size = Vec2(44)});

    Button& pause = CornerButton(controls, "Pause", "pause", 0, Palette::Ink);
    // The field names speak of recording and stopping, but the sprites are those of pausing and
    // going on. The record and stop pictures belong to the toggle below.
    auto& pauser = pause.Object().Add<RecordPauseButton>();
    pauser.iconImage = IconOf(pause);
    pauser.stopRecordingSprite = Resources::Get<Sprite>("pause");
    pauser.recordSprite = Resources::Get<Sprite>("play");

    bar.instrumentRecordButtons = true;
    bar.recordButton = CornerButton(controls, "Record Toggle", "record", 1, Palette::Coral);
    bar.recordIcon = IconOf(*bar.recordButton);
    bar.startRecordingSprite = Resources::Get<Sprite>("record");
    bar.endRecordingSprite = Resources::Get<Sprite>("stop");
    // It stands at place 1, just as the record toggle does, so the two must not be shown at the
    // same time.
    bar.reRecordButton = BuildReRecord(controls, recorder);

    CornerButton(controls, "Retry", "retry", 2, Palette::Ink).Object().Add<RecordRetryButton>();
}

}  // namespace

void BuildRecordingScreen(Scene& scene) {
    SceneObject& canvas = ScreenCanvas(scene, "Recording Screen", Order::RecordingScreen);
    auto& bar = canvas.Add<RecordBar>();
    BuildBar(canvas, bar);
    bar.overviewControls = Box(canvas, "Overview Controls");
    bar.instrumentControls = Box(canvas, "Close-up Controls");
    // The question is an argument, so it is complete before the record button that refers to it is
    // made.
    EnterButton& recorder =
        BuildOverviewControls(*bar.overviewControls, BuildOverwriteQuestion(scene));
    BuildCloseUpControls(*bar.instrumentControls, bar, recorder);

    // As a child of the overview controls, the toast can be seen only while they are active.
    const ToastParts toast = Toast(*bar.overviewControls, "Not Recorded Toast");
    bar.notRecordedToast = toast.root;
    bar.notRecordedLabel = toast.label;
    Localize(bar, bar.notRecordedText, {"ui.not_recorded", bar.notRecordedText});
}

void BuildSaveNotice(Scene& scene) {
    SceneObject& canvas = ScreenCanvas(scene, "Save Notice", Order::Notices);
    const ToastParts toast = Toast(canvas, "Save Toast");
    // The notice is on the canvas and not on the toast, so it stays active while the toast is
    // hidden.
    auto& notice = canvas.Add<Game::SaveNotice>();
    notice.toast = toast.root;
    notice.label = toast.label;
}

}  // namespace Velmora::App
