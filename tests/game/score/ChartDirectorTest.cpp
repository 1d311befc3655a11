/*
 * Runs takes in a bare studio and checks the falling bars, the hit effects and the end of the
 * take. Begin puts notes in the song and starts a take; RunTo, BarsAt and Hold then move song time
 * on, and InLane reads what stands in a lane. One beat lasts a second. Chapter 0 starts at 0 and
 * chapter 1 at 10.5, and a note is due 2.5 seconds plus its beat after that, so beat 1 is due at
 * 3.5 or 14.
 */
#include "game/score/ChartDirector.h"

#include "game/services/ChartNoteStyle.h"
#include "support/BareStudio.h"

using namespace Velmora;
using namespace Velmora::Core;
using namespace Velmora::Recording;
using namespace Velmora::Score;
using namespace Velmora::Testing;
using enum BreathDirection;

namespace {

/// Lanes 600 high with the line at 100, so that bars fall 200 units a second.
class Chart : public BareStudio {
protected:
    Chart() {
        // At half scale a lane unit is not a screen unit; the tests expect positions in lane
        // units.
        view.SetLocalScale(Vec3(0.5f));
        for (auto& lane : chart.lanes) lane = AddRect(view, "Lane").SetSize({100, 600});
        // This one zone, in lane 3, sets the line for the other lanes too.
        chart.hitZones[3] = AddRect(chart.lanes[3]->Object(), "Zone")
                                .SetAnchor({0.5f, 0})
                                .SetAnchoredPosition({0, 100});
        chart.view = view;
    }

    void Begin(std::vector<ChartNote> notes, int chapter = 0) {
        song.chart->notes = std::move(notes);
        Select();
        session.BeginTake(Harmonica, chapter);
    }
    std::vector<Image*> InLane(int column, std::string_view name) {
        auto images = chart.lanes[column]->Object().GetAllInChildren<Image>();
        std::erase_if(images, [&](Image* image) { return image->Object().name != name; });
        return images;
    }
    /// "bottom+height" of each blow bar.
    std::string BarsAt(double songTime, int column) {
        RunTo(songTime);
        std::string text;
        for (Image* bar : InLane(column, "Blow")) {
            text += fmt::format("{:.0f}+{:.0f} ", bar->GetRect().AnchoredPosition().y,
                                bar->GetRect().Size().y);
        }
        return text;
    }

    SceneObject& view = NewObject("View");
    ChartDirector& chart = NewObject("Chart").Add<ChartDirector>();
};

TEST_F(Chart, AMissedBarFallsThroughTheLineAndOutOfItsLane) {
    Begin({NoteAt(0, 7, 1, 4), NoteAt(1, 1, 1, 4)}, 1);  // due at 14
    // A bar enters 500 units above the line, 2.5 seconds early, so nothing shows before 11.5.
    EXPECT_EQ(BarsAt(11.45, 4), "");
    // With 2.25 seconds to go the bottom is at 100 + 450, and the lane's top at 600 cuts the 200
    // units down to 50.
    EXPECT_EQ(BarsAt(11.75, 4), "550+50 ");
    EXPECT_EQ(BarsAt(14, 4), "100+200 ");
    // The bottom would be at -100; what lies below the lane is cut off.
    EXPECT_EQ(BarsAt(15, 4), "0+100 ");
    EXPECT_EQ(BarsAt(15.55, 4), "");
}

TEST_F(Chart, BarsLeaveRoomForTheNextNoteButNotForTheirOwnChord) {
    Begin({NoteAt(0, 0, 4, 0), NoteAt(0, 0, 4, 1), NoteAt(0, 0.5f, 0.01f, 2), NoteAt(0, 1, 1, 2),
           NoteAt(0, 1.1f, 0.5f, 3)});
    // The next start after the chord is half a second or 100 units away, and the bar stops 40
    // short of it although its note lasts four beats.
    EXPECT_EQ(BarsAt(2.5, 0), "100+60 ");
    EXPECT_EQ(BarsAt(2.5, 1), "100+60 ");
    // 36 is a least height, as 0.01 beats would give 2. The second bar has 20 units before the
    // next note, so it must stay below even that.
    EXPECT_EQ(BarsAt(2.5, 2), "200+36 300+14 ");
}

TEST_F(Chart, OnlyTheRightHoleAndBreathInTimeIsAHit) {
    // The window is 0.15 seconds to either side of 3.5: 3.65 still hits and 3.66 does not.
    const struct {
        double time;
        int column;
        BreathDirection dir;
        size_t flashes;
    } cases[] = {{3.36, 4, Blow, 1}, {3.65, 4, Blow, 1}, {3.34, 4, Blow, 0},
                 {3.66, 4, Blow, 0}, {3.5, 5, Blow, 0},  {3.5, 4, Draw, 0}};
    for (const auto& c : cases) {
        Begin({NoteAt(0, 1, 1, 4)});
        Hold(c.time, c.column, c.dir);
        // Repeated on purpose, as a bar that was hit must not flash again.
        Hold(c.time, c.column, c.dir);
        EXPECT_EQ(InLane(4, "HitFlash").size(), c.flashes) << c.time;
        EXPECT_EQ(InLane(4, "Droplet").size(), c.flashes * 10) << c.time;
    }
}

TEST_F(Chart, ANoteBetweenTwoBarsHitsTheNearerOne) {
    Begin({NoteAt(0, 1, 0.25f, 4), NoteAt(0, 1.25f, 0.25f, 4)});  // due at 3.5 and 3.75
    // This is 0.14 late for the first bar and 0.11 early for the second, so both are within reach.
    Hold(3.64, 4);
    // Had the first bar been taken, the second would still be there to hit.
    Hold(3.7, 4);
    EXPECT_EQ(InLane(4, "HitFlash").size(), 1u);
}

TEST_F(Chart, AHitBarRunsIntoTheLineAndSplashesUntilItIsGone) {
    Begin({NoteAt(0, 0, 2, 4)});
    Hold(2.5, 4);
    // One of the two seconds has run into the line, which leaves 200 units; a missed bar would
    // reach down to 0 by now.
    EXPECT_EQ(BarsAt(3.5, 4), "100+200 ");
    EXPECT_TRUE(InLane(4, "HitFlash").empty());
    EXPECT_THAT(InLane(4, "Droplet").size(), testing::AllOf(testing::Ge(3u), testing::Le(6u)));
    EXPECT_EQ(BarsAt(4.55, 4), "");
    RunTo(5.1);
    EXPECT_TRUE(chart.lanes[4]->Object().Children().empty());
}

TEST_F(Chart, EndsTheTakeAfterTheLastNoteOrPianoStrikeAndTheTrailingSeconds) {
    EventLog<ChapterRecordedEvent> recorded;
    // The end is three seconds after the later of the note's end at 4.5 and the strike at 3.5 or
    // 6.5. The note in chapter 1 plays no part.
    for (const auto& [pianoBeat, end] : {std::pair{1.0f, 7.5}, {4.0f, 9.5}}) {
        song.pianoChart = Songs::PianoChart{.notes = {{0, pianoBeat, "C2"}}};
        Begin({NoteAt(0, 0, 2, 4), NoteAt(1, 0, 1, 4)});
        RunTo(end - 0.01);
        EXPECT_TRUE(view.ActiveSelf());
        RunTo(end + 0.01);
        EXPECT_FALSE(view.ActiveSelf());
    }
    EXPECT_EQ(recorded.size(), 2u);
}

TEST_F(Chart, TheNoteStyleSwapsShapesButNotColoursWhileBarsFall) {
    const auto sprite = [] {
        return std::make_shared<Sprite>(Sprite{std::make_shared<Texture>(Bitmap(110, 110))});
    };
    chart.blowSprite = sprite();
    chart.drawSprite = sprite();
    chart.debugNoteNumbers = chart.debugNumberShowChapter = true;
    Begin({NoteAt(0, 1, 1, 5), NoteAt(0, 0, 1, 4, Draw)});
    RunTo(2);
    Image& bar = *InLane(4, "Draw").at(0);
    EXPECT_EQ(bar.sprite, chart.drawSprite);
    EXPECT_FLOAT_EQ(bar.pixelsPerUnitMultiplier, 2);
    // The number follows the list, where this note is second, although it comes first in time.
    EXPECT_EQ(bar.Object().GetInChildren<Text>()->text, "0-2");

    ChartNoteStyle::Toggle();
    // No frame runs in between, so the toggle itself must change bars that are already falling.
    EXPECT_EQ(bar.sprite, chart.blowSprite);
    EXPECT_EQ(bar.color, chart.drawColor);
}

TEST_F(Chart, ACountdownStartsTheGuideAheadOfTheTake) {
    song.chart->notes = {NoteAt(1, 0, 1, 4)};
    Select();
    EventBus::Publish(RecordCountdownEvent{1, 1});
    Step();
    EXPECT_TRUE(view.ActiveSelf());
    // One second is left before chapter 1 starts at 10.5.
    EXPECT_EQ(chart.ChartTime(), 9.5);

    session.BeginTake(Harmonica, 1);
    EXPECT_EQ(BarsAt(13, 4), "100+200 ");
    // A negative count takes the view down.
    EventBus::Publish(RecordCountdownEvent{-1, 1});
    EXPECT_FALSE(view.ActiveSelf());
}

}  // namespace
