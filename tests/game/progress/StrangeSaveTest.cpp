/*
 * Starts the whole game from saves whose numbers are extreme and checks that songs can still be
 * selected, played back and recorded. SaveFullOf builds the save around one number given as text,
 * and the parameterized test repeats the same round for each such number.
 */
#include <fmt/core.h>

#include "game/progress/GameManager.h"
#include "game/services/RecordingServices.h"
#include "support/Playthrough.h"

namespace Velmora::Testing {
namespace {

using Recording::RecordingState;

/// A library song, a charted song and a free one, with `number` wherever a number can stand.
std::string SaveFullOf(std::string_view number) {
    // Doubled braces are literal ones for fmt. One of the two notes starts at 0, and the other
    // starts at the extreme number itself.
    const auto track = [&](std::string_view song) {
        return fmt::format(
            R"({{"songId":"{1}","chapters":[{{"index":0,"duration":{0}}},{{"index":{0},"duration":5}}],
            "notes":[{{"time":0,"audioEvent":"Play_Harmonica_C5","inputId":"99:{0}:7","duration":{0},"velocity":{0}}},
                     {{"time":{0},"audioEvent":"Play_Harmonica_E5","inputId":"1:1:0","duration":1}}]}})",
            number, song);
    };
    // The result is a list of members without enclosing braces, so it is not a complete JSON
    // document.
    return fmt::format(
        R"("tracks":[{1},{2},{3}],"customSongSeq":{0},"customSongs":[{{"id":"free"}},
        {{"id":"chart","bpm":{0},"chartNotes":[{{}},{{"beat":{0},"beats":{0},"octave":{0},"hole":{0},"dir":{0}}}]}}])",
        number, track("happy_birthday"), track("free"), track("chart"));
}

class StrangeSave : public Playthrough, public testing::WithParamInterface<const char*> {};

TEST_P(StrangeSave, EverySongCanStillBePlayedBackAndRecorded) {
    game.StartAsRegular(SaveFullOf(GetParam()));
    auto& manager = *Game::GameManager::Instance();
    auto& session = *Recording::RecordingServices::Session();

    for (const char* id : {"happy_birthday", "free", "chart"}) {
        manager.SelectSong(manager.FindSong(id));
        ASSERT_EQ(manager.CurrentSong()->id, id);
        // Strange values must be corrected and not dropped: both notes have to survive.
        ASSERT_EQ(session.GetNotes(Core::InstrumentId::Harmonica).size(), 2u);
        session.PlayAll();
        game.Wait(0.5);
        session.StopPlayback();
        session.BeginTake(Core::InstrumentId::Harmonica, 0);
        game.Wait(0.5);
        EXPECT_EQ(session.State(), RecordingState::Recording);
        // Cancelling keeps the stored notes and leaves the session idle for the next song.
        session.CancelTake();
    }
}

// The first two lie far outside the range of a float. The third is positive, but dividing 60 by it
// overflows a float, so a check for zero would not catch it.
INSTANTIATE_TEST_SUITE_P(Numbers, StrangeSave, testing::Values("1e300", "-1e300", "1e-44"));

}  // namespace
}  // namespace Velmora::Testing
