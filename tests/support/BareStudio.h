#pragma once

#include "game/progress/GameManager.h"
#include "game/recording/RecordingSession.h"
#include "support/BareWorld.h"
#include "support/EventLog.h"
#include "support/SmallSong.h"

namespace Velmora::Testing {

/// A game manager, a clock and a session, and one song to change before it is selected.
class BareStudio : public BareWorld {
protected:
    static constexpr auto Harmonica = Core::InstrumentId::Harmonica;

    BareStudio() {
        game.library = std::make_shared<Songs::SongLibrary>(Songs::SongLibrary{{_song}});
        Step();
    }

    void Select() { game.SelectSong(&song); }
    /// Runs frames until the clock reads `songTime`, or has stopped.
    void RunTo(double songTime) {
        while (clock.IsPlaying() &&
               clock.SongTime() < std::min(songTime, clock.SongLength()) - 1e-9) {
            world.Step(std::min(0.05, songTime - clock.SongTime()));
        }
    }

    /// A live note begins at that song time. Returns its start, for `Release`.
    Core::PerformanceNoteEvent Hold(double songTime, int column,
                                    BreathDirection dir = BreathDirection::Blow) {
        RunTo(songTime);
        const Core::PerformanceNoteEvent e{"Play_Harmonica_C5", InputAt(column, dir), ++_lastId};
        Core::EventBus::Publish(e);
        return e;
    }
    void Release(double songTime, Core::PerformanceNoteEvent e) {
        RunTo(songTime);
        e.Phase = Core::NotePhase::Stop;
        Core::EventBus::Publish(e);
    }
    void Play(double songTime, int column, double seconds = 0.1) {
        Release(songTime + seconds, Hold(songTime, column));
    }

    /// As if recorded in an earlier run. Selects the song.
    void Load(std::vector<Recording::PerformanceNote> notes,
              const std::vector<std::pair<int, double>>& chapters) {
        Recording::InstrumentTrack track;
        track.LoadFrom(std::move(notes), chapters);
        game.Progress()->SaveTrack(song.id, track);
        Select();
    }
    Recording::InstrumentTrack Saved() const {
        Recording::InstrumentTrack track;
        game.Progress()->LoadTrack(song.id, track);
        return track;
    }

private:
    std::shared_ptr<Songs::SongDefinition> _song =
        std::make_shared<Songs::SongDefinition>(SmallSong());
    uint32_t _lastId = 0;

protected:
    Songs::SongDefinition& song = *_song;
    Game::GameManager& game = NewObject("Game").Add<Game::GameManager>();
    Audio::MusicTransport& clock = NewObject("Clock").Add<Audio::MusicTransport>();
    Recording::RecordingSession& session = NewObject("Session").Add<Recording::RecordingSession>();
};

}  // namespace Velmora::Testing
