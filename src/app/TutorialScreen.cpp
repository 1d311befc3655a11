/*
 * Writes the tutorial's script: six chapters, each a trigger with the pages that belong to it.
 * BuildTutorial makes the director and its panel, and the chapter functions then add their pages
 * to that panel. Story and lesson pages stand by themselves, while Ask and AskForTheFirstSong also
 * enter their page in director.pageHighlights, which tells the director what to light. Controls
 * are looked up by name while the pages are being built, not when they are shown.
 */
#include "app/TutorialScreen.h"

#include "app/HelpScreen.h"
#include "app/TutorialPages.h"
#include "engine/scene/World.h"
#include "game/tutorial/AndroidSongSelectionHint.h"

namespace Velmora::App {

using namespace Tutorial;
using enum TutorialTrigger;

namespace {

using Pages = std::vector<Ref<SceneObject>>;

const Phrase Next{"tutorial.next", "Next", "Tutorial"};

/// `name` on the root object `screen`.
SceneObject& Control(const TutorialDirector& director, std::string_view screen,
                     std::string_view name) {
    // A missing root gives a null Ref that is dereferenced at once, so both names have to match
    // what the screens were built with. Whoever renames a control such as "Hole 4" has to change
    // it here as well.
    const auto& roots = director.Object().GetScene().Roots();
    const auto root = std::ranges::find(roots, screen, &SceneObject::name);
    return *Ref(root == roots.end() ? nullptr : (*root)->Find(name));
}

SceneObject& Ask(TutorialDirector& director, SceneObject& control, const Topic& topic,
                 const ActionLook& look) {
    SceneObject& page = ActionPage(director, topic, look);
    director.pageHighlights.push_back({.page = page, .target = control});
    return page;
}

// The highlight has no target here but a kind, HbdOption. `fingertip` stays zero, so that
// ActionPage adds no hand; the page gets one in a hint box instead, pointing left. With no reach,
// the ripple's corners have the ring's own radius, 26 + 4 = 30.
SceneObject& AskForTheFirstSong(TutorialDirector& director) {
    SceneObject& page =
        ActionPage(director,
                   {"choose-song", "Pick your first song",
                    "You know this one!\nEach song you finish unlocks the next."},
                   // Within the gap between rows, so as to leave the next one
                   // clear.
                   {.radius = 26, .halo = 4, .rippleReach = 0, .anchor = Right, .at = {550, -20}});
    director.pageHighlights.push_back({.page = page, .kind = TutorialHighlightKind::HbdOption});
    SceneObject& hint = Box(page, "Song Hint", {.size = {112, 100}});
    hint.Add<AndroidSongSelectionHint>();
    PointingHand(hint, "tutorial/hand-left", {-1, 0});
    return page;
}

// A braced list is evaluated from left to right, so the pages join the panel, and their highlights
// the director, in reading order.
Pages Welcome(TutorialDirector& director) {
    return {StoryPage(*director.panel,
                      {"welcome", "Welcome!",
                       "Never held a harmonica? That's fine. In two minutes you will have played a "
                       "whole song, and the cat will show you how."},
                      {"tutorial.begin", "Let's go", "Tutorial"}),
            Ask(director, Control(director, "Song Selector", "Library"),
                {"open-library", "Open the library",
                 "All your songs are kept there.\nTap it, and let's find one to play."},
                {.fingertip = {14, -34}, .anchor = Right, .at = {560, -64}}),
            AskForTheFirstSong(director)};
}

// The card is 960 wide and its centre lies 630 to the left of the button's, so it ends 150 short
// of it. The hand comes from the left as well.
Pages StartATake(TutorialDirector& director) {
    return {Ask(director, Control(director, "Recording Screen", "Record"),
                {"press-record", "Tap the red button",
                 "It records what you play.\nThe music will wait while I show you how."},
                {.radius = 62, .fingertip = {-20, 50}, .at = {-630, 230}})};
}

// The breath button is drawn 32 inside its rectangle, which outweighs the ring of 10: the
// spotlight's margin becomes -22 and the ring fits what is seen.
Pages ReadTheNotes(TutorialDirector& director) {
    SceneObject& panel = *director.panel;
    // The first page outlasts the camera's move, at whose end the instrument appears.
    return {StoryPage(panel, Topics::Lanes, Next),
            Ask(director, Control(director, "Instrument", "Hole 4"),
                {"try-hole", "Try this hole",
                 "Press it, listen, and let go.\nThat is the first note of your song."},
                {.radius = 24, .fingertip = {0, 52}, .at = {280, 350}}),
            LessonPage(panel, {"breaths", "Every hole has two notes"}, {Topics::Blow, Topics::Draw},
                       Next),
            Ask(director, Control(director, "Instrument", "Breath"),
                {"try-breath", "Hold the breath button",
                 "See the holes change, then let go.\nIn the song, the space bar works too."},
                {.radius = 104, .inset = 32, .fingertip = {48, 78}, .at = {700, 250}}),
            StoryPage(panel,
                      {"ready", "Ready?",
                       "White notes: press the hole.\nGreen notes: hold the breath button or the "
                       "space bar as well.\nMissed one? Just play on."},
                      {"tutorial.start", "Start", "Tutorial"})};
}

// The card lies below the arrow and to its right: its left edge is 660 - 480 = 180 from the
// arrow's centre, and its top 200 - 114 = 86 under it.
Pages LeaveTheCloseUp(TutorialDirector& director) {
    return {Ask(director, Control(director, "Recording Screen", "Back"),
                {"go-back", "That's a take!", "Tap the arrow to go back to the stage."},
                {.fingertip = {20, -38}, .at = {660, -200}})};
}

// The "Play" page mirrors the one for "Record" in StartATake: its hand and its words come from the
// right.
Pages Listen(TutorialDirector& director) {
    return {StoryPage(*director.panel,
                      {"recorded", "You did it!",
                       "The bar has turned green: your playing is saved. Longer songs come in "
                       "sections, which you record one at a time."},
                      Next),
            Ask(director, Control(director, "Recording Screen", "Play"),
                {"press-play", "Now hear yourself",
                 "Tap play and listen to the end.\nA piano will join in."},
                {.radius = 62, .fingertip = {20, 50}, .at = {650, 230}})};
}

// Neither page asks for a control, so nothing goes into pageHighlights. The last button has a
// phrase of its own in place of the shared Next.
Pages Farewell(TutorialDirector& director) {
    return {StoryPage(*director.panel,
                      {"unlocked", "Bravo!",
                       "A new song is waiting in the library. Or tap the red button to play this "
                       "one again, as often as you like."},
                      Next),
            StoryPage(*director.panel,
                      {"help", "The stage is yours",
                       "Tap the ? at the top right to see these lessons again, or to learn how to "
                       "make and share songs of your own. Have fun!"},
                      {"tutorial.done", "Done", "Tutorial"})};
}

}  // namespace

void BuildTutorial(Scene& scene) {
    // Not on the canvas, which the opening and the credits put away.
    auto& director = scene.AddRoot("Tutorial Director").Add<TutorialDirector>();
    // The panel has to be set before the chapters, whose builders dereference it. The mask is its
    // first child, so that the pages made later are drawn over it, and it catches presses because
    // Picture alone would let them through.
    director.panel = Box(ScreenCanvas(scene, "Tutorial", Order::Tutorial), "Tutorial Panel");
    Picture(*director.panel, "Mask", {.color = Palette::Scrim}).raycastTarget = true;

    director.chapters = {
        {"Choosing a song", GameStart, Welcome(director)},
        {"Starting a take", SongSelected, StartATake(director)},
        {"Reading the notes", RecordingStarted, ReadTheNotes(director), true},
        // The holes answer only while this chapter is next. It is then skipped, because the
        // recording bar leaves the close-up by itself.
        {"Leaving the close-up", ChapterRecorded, LeaveTheCloseUp(director)},
        {"Listening", BackToOverview, Listen(director)},
        {"Farewell", PlaybackFinished, Farewell(director)},
    };
    BuildHelp(scene, director);
}

}  // namespace Velmora::App
