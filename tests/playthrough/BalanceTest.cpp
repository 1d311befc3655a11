#include "game/progress/GameManager.h"
#include "game/recording/ChordAccompanist.h"
#include "game/services/SongAssets.h"
#include "game/stage/AmbientPlayer.h"
#include "music/tracks/ChartTrackBaker.h"
#include "support/Listening.h"
#include "support/Playthrough.h"

namespace Velmora::Testing {
namespace {

using namespace Recording;

class Balance : public Playthrough {
protected:
    enum class Part { Harmonica, Piano };

    /// One part of the opening of a perfect recording of that song, heard from the overview.
    float LevelInPlayback(int index, Part part) {
        game.StartAsRegular(
            R"("completed":["happy_birthday","twinkle_twinkle","ode_to_joy","jasmine_flower"])");
        Game::GameManager& manager = *Game::GameManager::Instance();
        Songs::SongDefinition& song = *manager.Library()->At(index);
        const auto layout = Songs::SongAssets::Layout();
        if (part == Part::Piano) layout->eventPrefix = "Unheard_";
        manager.SavedGame()->SaveTrack(
            song.id,
            ChartTrackBaker::BakeTrack(song, layout.get(), RecordingServices::IntroOutroSeconds()));
        manager.SelectSong(&song);
        FindFirst<Audio::ChordAccompanist>()->SetEnabled(part == Part::Piano);
        Ref(FindFirst<Audio::AmbientPlayer>())->SetDucked(true);
        RecordingServices::Session()->PlayAll();
        game.Wait(2);
        return LevelOf(game.Hear([&] { game.Wait(15); }));
    }
};

TEST_F(Balance, ThePianoIsAboutSixDecibelsBehindTheHarmonica) {
    for (int song = 0; song < 5; ++song) {
        const float harmonica = LevelInPlayback(song, Part::Harmonica);
        EXPECT_NEAR(harmonica - LevelInPlayback(song, Part::Piano), 6, 3) << "song " << song;
    }
}

}  // namespace
}  // namespace Velmora::Testing
