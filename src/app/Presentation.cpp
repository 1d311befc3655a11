/*
 * Puts together the canvases that are shown around the playing and hands their parts to the
 * components that run them, with a few settings for timing, sound and focus. The opening card and
 * the song title hang on canvases just before the scene's camera, so a camera must exist before
 * they are built. The popup and the credits use screen canvases instead. The credits note which
 * root canvases are in the scene at the moment they are built, which makes the order of the
 * builders matter.
 */
#include "app/Presentation.h"

#include "app/StageCamera.h"
#include "app/Widgets.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/ui/Effects.h"
#include "game/presentation/CreditsDirector.h"
#include "game/presentation/OpeningDirector.h"
#include "game/presentation/SongCompletePopup.h"
#include "game/presentation/SongTitleDisplay.h"

// The opening deactivates every root canvas, so each director here has an object of its own.
namespace Velmora::App {
namespace {

using namespace Game;

// Larger orders lie further in front, so the credits at 550 cover this popup at 150, and also the
// stage camera's input blocker at 300.
constexpr int PopupOrder = 150;
constexpr int CreditsOrder = 550;

/// Titles stand just before the lens, and are stamped a little in front of the performers.
constexpr float TitleDistance = 0.25f;
// With the overview at 4.4 m this is 4.4 - 0.25 - 0.3 = 3.85 m. It follows OverviewDistance, so
// moving the overview camera keeps the 0.3 m in front of the performers.
constexpr float TitleDefocus = OverviewDistance - TitleDistance - 0.3f;

/// A canvas that is part of the camera's picture.
SceneObject& LensCanvas(SceneObject& object) {
    // The object that came in is returned, so a caller can make the canvas and fill it in one
    // expression.
    auto& canvas = object.Add<Canvas>();
    canvas.mode = Canvas::Mode::Camera;
    // This takes the first camera in the scene. BuildStageScene has by now made two, the main
    // camera and then the share card's own, so the main one has to stay the first to be found.
    canvas.camera = FindFirst<Camera>();
    canvas.planeDistance = TitleDistance;
    return object;
}

// The canvas is a child here, not a root. The director sits on the root above it and so stays
// active whatever happens to root canvases.
void BuildOpening(Scene& scene) {
    SceneObject& root = scene.AddRoot("Opening");
    SceneObject& card = Box(LensCanvas(root.AddChild("Opening UI Root")), "Title Card",
                            {.anchor = Top, .at = {0, -146}, .size = {858, 264}});
    // Its words come on paper that is already whole, and go before it, so that nothing behind the
    // sign shows through them.
    Picture(card, "Sign", {.sprite = "title-card"}).Object().Add<FadeShare>().to = 0.5f;
    SceneObject& words = Box(card, "Words");
    words.Add<FadeShare>().from = 0.5f;
    Picture(words, "Lettering", {.sprite = "title-lettering"});
    Label(words, "Tagline",
          {.text = {"ui.tagline", "A little harmonica story"},
           .at = {0, -72},
           .size = {620, 50},
           .fontSize = 31,
           .color = Palette::FaintInk});

    auto& opening = root.Add<OpeningDirector>();
    // The group is on the card, above both the sign and the words, so the director has one fade to
    // drive and the two FadeShare components divide it between them.
    opening.titleGroup = card.Add<CanvasGroup>();
    opening.titleDefocusMeters = TitleDefocus;
    opening.companyLogoSprite = Resources::Get<Sprite>("velmora-logo");
    opening.logoWidthFrac = 0.5f;
}

// The caption and its director get a root each, so that the director does not go inactive together
// with the caption's canvas.
void BuildSongTitle(Scene& scene) {
    SceneObject& caption = Box(LensCanvas(scene.AddRoot("Song Title 3D")), "Song Title",
                               {.anchor = Top, .at = {0, -210}, .size = {1500, 150}});
    Text& name = Label(caption, "Name", {.fontSize = 100, .color = Palette::Paper});
    // A long song name may shrink from 100 down to 56 to fit the box of 1500 by 150.
    name.minFontSize = 56;
    name.outlineColor = Palette::Ink;
    name.outlineWidth = 8;

    auto& display = scene.AddRoot("Song Title Display").Add<SongTitleDisplay>();
    display.titleGroup = caption.Add<CanvasGroup>();
    display.titleText = name;
    display.titleDefocusMeters = TitleDefocus;
}

void BuildCompletePopup(Scene& scene) {
    const auto [root, panel] =
        Dialog(ScreenCanvas(scene, "Celebration", PopupOrder), "Song Complete", {900, 520});
    Picture(panel, "Confetti",
            {.sprite = "confetti", .anchor = Top, .at = {0, 10}, .size = {860, 240}});
    Badge(panel, "check", Palette::Green);

    auto& popup = scene.AddRoot("Song Complete Popup").Add<SongCompletePopup>();
    popup.popup = root;
    // The init-capture gives the lambda an ordinary reference to the panel, since not every
    // compiler lets a structured binding be captured. The box is 1.4 times as high as the font
    // size: a size of 50 gets a height of 70.
    const auto line = [&, &panel = panel](const char* name, float y, float size, Color color) {
        return &Label(panel, name,
                      {.anchor = Top,
                       .at = {0, y},
                       .size = {800, size * 1.4f},
                       .fontSize = size,
                       .color = color});
    };
    popup.titleLabel = line("Title", -130, 64, Palette::Coral);
    popup.songLabel = line("Song", -220, 50, Palette::Ink);
    popup.messageLabel = line("Message", -296, 36, Palette::FaintInk);
    popup.continueButton = PillButton(panel, "Continue",
                                      {.text = {"ui.continue", "Continue"},
                                       .anchor = Bottom,
                                       .at = {0, 100},
                                       .size = {380, ButtonSize}});
    // Each field serves twice: its present value goes in as the phrase's own wording, and the same
    // field is the one that Localize is given to fill. The English therefore stays with
    // SongCompletePopup's defaults.
    Localize(popup, popup.titleText, {"ui.song_complete", popup.titleText});
    Localize(popup, popup.unlockedTemplate, {"ui.song_unlocked", popup.unlockedTemplate});
    Localize(popup, popup.allDoneText, {"ui.songs_all_done", popup.allDoneText});
    // It comes up during the tutorial's playback, when its button is refused.
    popup.autoHideSeconds = 4;
}

struct Credit {
    std::string name;  ///< of its object, and in its texts' keys
    std::string_view icon;
    Color color;
    const char* heading;
    const char* body;
};

/// A card beside the performers.
CanvasGroup& CreditCard(SceneObject& canvas, const Credit& credit) {
    // The name makes both keys: "team" gives "ui.credits_team" for the heading and
    // "ui.credits_team_body" for the body. Renaming a credit also renames its keys.
    const Phrase body{"ui.credits_" + credit.name + "_body", credit.body};
    // Each line gets 50 units, and a text has one line more than it has breaks. The tunes have 4
    // breaks, so 5 lines, 250 units and a card 490 high. The height is set once, from the text
    // that Get gives now, and a line that wraps is not counted.
    const float bodyHeight = 50 * float(std::ranges::count(body.Get(), '\n') + 1);
    SceneObject& card =
        Panel(canvas, "Credits " + credit.name,
              {.anchor = Left, .at = {390, 20}, .size = {640, 240 + bodyHeight}, .radius = 52});
    Badge(card, credit.icon, credit.color);
    Label(card, "Heading",
          {.text = {"ui.credits_" + credit.name, credit.heading},
           .anchor = Top,
           .at = {0, -122},
           .size = {570, 76},
           .fontSize = 54});
    Label(card, "Body",
          {.text = body,
           .anchor = Bottom,
           .at = {0, 56 + bodyHeight / 2},
           .size = {580, bodyHeight + 30},
           .fontSize = 31})
        .lineSpacing = 1.15f;
    return card.Add<CanvasGroup>();
}

// Credit cards all stand in the same place, one upon another, and are told apart only by the
// CanvasGroup that each returns.
void BuildCredits(Scene& scene) {
    auto& credits = scene.AddRoot("Credits Director").Add<CreditsDirector>();
    // This has to run before the credits' own canvas is made below, or the credits would hide
    // themselves. Only canvases on a root itself are found, not those on its children.
    for (SceneObject* root : scene.Roots()) {
        if (root->Get<Canvas>()) credits.hideDuringCredits.push_back(root);
    }
    credits.musicClip = Resources::Get<AudioClip>("credits");
    credits.musicVolume = 0.8f;
    credits.panelHoldSeconds = 4.5f;

    SceneObject& canvas = ScreenCanvas(scene, "Credits", CreditsOrder);
    credits.thanksGroup =
        CreditCard(canvas, {"thanks", "harmonica", Palette::Coral, "Thank you for playing",
                            "Five songs, from the first note\n"
                            "to the last, all played by you."});
    const Credit panels[] = {
        {"team", "harmonica", Palette::Blue, "Tolvane",
         "Design, code, art and arrangements\nby the Tolvane team\nat Velmora"},
        {"tunes", "music", Palette::Pink, "The tunes",
         "Happy Birthday · American\n"
         "Twinkle, Twinkle · French folk tune\n"
         "Ode to Joy · Beethoven, 1824\n"
         "Jasmine Flower · Chinese folk song\n"
         "Auld Lang Syne · Scottish folk song"},
        {"libraries", "check", Palette::Green, "Built with",
         "SDL · GLM · Pango · Cairo\n"
         "libpng · libjpeg-turbo · libsndfile\n"
         "tinygltf · JSON for Modern C++ · fmt\n"
         "FluidSynth · librsvg · Blender"},
        {"voices", "music", Palette::Coral, "Letters and sounds",
         "Quicksand, Noto Sans CJK\nand DejaVu fonts\n"
         "Harmonica and piano samples\nfrom MuseScore General"},
    };
    // The panels are kept in the order of the array, apart from the thanks card, which has a field
    // to itself.
    for (const Credit& panel : panels) credits.namePanels.push_back(CreditCard(canvas, panel));

    SceneObject& curtain = Box(canvas, "Credits Curtain");
    // The curtain is added after the cards and takes part in raycasts, so it can catch a touch
    // that is meant for what lies behind it.
    Picture(curtain, "White", {}).raycastTarget = true;
    credits.highlightGroup = curtain.Add<CanvasGroup>();
}

}  // namespace

// The caption and the popup come before the credits so that their canvases are in the scene when
// BuildCredits looks through the roots.
void BuildPresentation(Scene& scene) {
    BuildSongTitle(scene);
    BuildCompletePopup(scene);
    BuildCredits(scene);
    BuildOpening(scene);
}

}  // namespace Velmora::App
