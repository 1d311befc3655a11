/*
 * Checks how the instrument looks, mostly by sampling pixels of rendered pictures at points given
 * as fractions of a named object. Light "paper" faces are told from solid ones, and the lettering
 * is compared as a string of marks, so a style may swap the two without disturbing the text. Other
 * tests cover the sprite lookup, the style button's text and the layout at three widths.
 */
#include "Instrument.h"
#include "app/Widgets.h"
#include "engine/scene/Resources.h"
#include "game/localization/LocalizationSettings.h"
#include "game/score/ChartNoteStyleButton.h"
#include "game/services/ChartNoteStyle.h"

namespace Velmora::Testing {
namespace {

class Look : public Instrument {
protected:
    bool IsPaper(const Bitmap& picture, std::string_view name, Vec2 within) {
        const Vec2 point = game.PointOn(game.Find(name), within);
        // Screen points count y from the bottom and bitmap rows from the top: in a picture 720
        // high, y = 0 is row 719.
        const Color32 pixel = picture.At(int(point.x), picture.height - 1 - int(point.y));
        return pixel.r > 235 && pixel.g > 225;
    }
    /// "#" for each point of a grid over its lettering that stands out from its face.
    std::string LetteringOf(const Bitmap& picture, std::string_view name) {
        const bool hollow = IsPaper(picture, name, Face);
        std::string marks;
        for (float y = 0.2f; y < 0.8f; y += 0.02f) {
            for (float x = 0.3f; x < 0.7f; x += 0.02f) {
                const Vec2 point = game.PointOn(game.Find(name), {x, y});
                const int red = picture.At(int(point.x), picture.height - 1 - int(point.y)).r;
                // On a solid face the bright points are marked, on a hollow one the dark points.
                // The same letter thus gives nearly the same marks in both styles.
                marks += (red > 163) != hollow ? '#' : ' ';
            }
        }
        return marks;
    }

    // Left of the grid that reads the lettering, which starts at 0.3, so it samples the bare face.
    const Vec2 Face{0.2f, 0.5f};
};

TEST(HoleSprites, TheLaterOfTwoCountsAndAnEditCountsOnceValidated) {
    const auto first = std::make_shared<Sprite>(), second = std::make_shared<Sprite>();
    HoleSpriteSetSO set;
    set.entries = {{Pitch::C5, first}, {Pitch::C5, second}, {Pitch::D5, nullptr}};
    EXPECT_EQ(set.Get(Pitch::C5), second);
    EXPECT_EQ(set.Get(Pitch::D5), nullptr);
    EXPECT_EQ(set.Get(Pitch::E5), nullptr);

    // The set has already been asked for D5, so an answer it has kept must be renewed by
    // validating.
    set.entries[2].sprite = first;
    set.Validate();
    EXPECT_EQ(set.Get(Pitch::D5), first);
}

TEST_F(Look, TheNoteStyleSwapsSolidAndHollowAndKeepsTheLettering) {
    game.device.language = "zh-CN";
    Start();
    for (const bool draw : {false, true}) {
        game.SetKey(Key::Space, draw);
        const Bitmap plain = game.Picture();
        Score::ChartNoteStyle::Toggle();
        const Bitmap swapped = game.Picture();
        // Toggled back, so that the next pass starts from the same style.
        Score::ChartNoteStyle::Toggle();

        for (const char* name : {"Hole 6", draw ? "Breath/Draw" : "Breath/Blow"}) {
            SCOPED_TRACE(name);
            EXPECT_EQ(IsPaper(plain, name, Face), draw);
            EXPECT_EQ(IsPaper(swapped, name, Face), !draw);
            const std::string before = LetteringOf(plain, name), after = LetteringOf(swapped, name);
            int changed = 0;
            for (size_t i = 0; i < before.size(); ++i) changed += before[i] != after[i];
            // The edges of letters may differ a little: with 200 marks up to 24 points may change.
            // With fewer than 8 marks the limit is 0, so blank lettering fails as well.
            EXPECT_LT(changed, std::ranges::count(before, '#') / 8);
        }
    }
    // The last pass left the breath on draw, hence F5 for hole 6, which blows E5.
    EXPECT_EQ(game.Find("Hole 6").Get<Image>()->sprite, Resources::Get<Sprite>("holes/F5"));
    EXPECT_EQ(game.Find("Draw").Get<Image>()->sprite, Resources::Get<Sprite>("breath-draw-zh"));
    EXPECT_THAT(game.log.Failures(), testing::IsEmpty());
}

TEST_F(Look, TheStyleButtonSaysWhichStyleIsInUse) {
    Start();
    App::PillButton(game.Find("Instrument"), "Style", {})
        .Object()
        .Add<Score::ChartNoteStyleButton>();
    EXPECT_EQ(game.TextOf("Style"), "Switch note style\nCurrent: Solid blow");
    // Hidden and shown again before the tap. A button that then reacted twice would toggle back to
    // solid.
    game.Find("Instrument").SetActive(false);
    Game::StageDirector::Instance()->playUI->SetActive(true);
    game.Tap("Style");
    EXPECT_EQ(game.TextOf("Style"), "Switch note style\nCurrent: Hollow blow");
    Game::LocalizationSettings::Current()->SelectLocale("zh-Hans");
    EXPECT_THAT(game.TextOf("Style"), testing::HasSubstr("空心"));
}

TEST_F(Look, EverythingIsOnScreenAndApartFrom4By3To21By9) {
    Start();
    // At a height of 720 these widths are 4:3, 16:9 and 21:9.
    for (const int width : {960, 1280, 1680}) {
        game.device.Resize(width, 720);
        game.Step();
        float edge = 0;
        for (const char* name : {"Breath/Blow", "Hole 1", "Hole 2", "Hole 12"}) {
            const Rect area = game.Find(name).Get<UiRect>()->ScreenRect();
            EXPECT_GT(area.min.x, edge) << name << " at " << width;
            EXPECT_GT(area.min.y, 0) << name << " at " << width;
            // Each area has to begin to the right of where the one before it ended.
            edge = area.max.x;
        }
        EXPECT_LT(edge, width);
        // 5% of the hole's width past its right edge.
        game.Tap(game.PointOn(game.Find("Hole 1"), {1.05f, 0.5f}));
        EXPECT_EQ(Played(), "+G3-G3") << "the gap between two holes plays the nearer";
    }
}

}  // namespace
}  // namespace Velmora::Testing
