/*
 * Checks rules that must hold however the game is played, and throws at the first breach. Event
 * handlers note which notes are sounding and which takes were recorded; CheckFrame compares the
 * notes with the pressed pointers, and CheckSave compares the file on disk with the save it saw
 * before. The takes and the sight of the delete dialog gathered between two save checks explain
 * which losses are legitimate, so they are reset only after the comparison. Attach has to run
 * again after each start of the game, while the remembered save carries over from one start to the
 * next.
 */
#include "playthrough/Watchdog.h"

#include <nlohmann/json.hpp>

#include "engine/sound/AudioSource.h"
#include "game/audio/AudioManager.h"
#include "game/progress/GameManager.h"
#include "game/services/RecordingServices.h"
#include "game/stage/AmbientPlayer.h"
#include "music/tracks/ChapterTiming.h"
#include "support/Listening.h"

namespace Velmora::Testing {

using namespace Core;
using namespace Game;
using namespace Recording;

namespace {

constexpr double DyingAwaySeconds = 3;
constexpr float SilenceDb = -60;

// The format string is checked at compile time and formatted only on a breach, but the arguments
// are evaluated on every call, so they must be valid even when the rule holds.
template <class... Args>
void Require(bool holds, fmt::format_string<Args...> breach, Args&&... args) {
    if (!holds) throw std::runtime_error(fmt::format(breach, std::forward<Args>(args)...));
}

// Returns null if the song has no track. The pointer leads into the given save and is valid only
// while its tracks stay unchanged.
const SavedTrack* TrackOf(const SaveData& save, const std::string& songId) {
    const auto track = std::ranges::find(save.tracks, songId, &SavedTrack::songId);
    return track == save.tracks.end() ? nullptr : &*track;
}

// Exactly one, so that a chapter stored twice is a breach just like a missing one.
bool HasChapter(const SavedTrack* track, int chapter) {
    return track && std::ranges::count(track->chapters, chapter, &SavedChapter::index) == 1;
}

bool MusicIsPlaying() {
    return RecordingServices::Clock()->IsPlaying() ||
           std::ranges::any_of(FindAll<AudioSource>(), &AudioSource::IsPlaying);
}

}  // namespace

void Watchdog::Attach() {
    // Notes from before a restart get no end event any more and would seem to sound for ever.
    _sounding.clear();
    EventBus::Subscribe(this, &Watchdog::OnNote);
    EventBus::Subscribe(this, &Watchdog::OnChapterRecorded);
}

void Watchdog::OnNote(const PerformanceNoteEvent& e) {
    if (e.Phase == NotePhase::Start) {
        _sounding[e.PlayingId] = e.Source;
    } else {
        _sounding.erase(e.PlayingId);
    }
}

// Needs a selected song. The infinity behind the last start leaves the last chapter open-ended:
// with starts at 0 and 8 s, chapter 1 covers everything from 8 s on.
void Watchdog::OnChapterRecorded(const ChapterRecordedEvent& e) {
    const Songs::SongDefinition& song = *GameManager::SelectedSong();
    std::vector<double> starts = ChapterStarts(song.SegmentSeconds());
    starts.push_back(INFINITY);
    _newTakes.push_back(
        {song.id, e.ChapterIndex, starts.at(e.ChapterIndex), starts.at(e.ChapterIndex + 1)});
    ++takes;
}

void Watchdog::CheckFrame() {
    for (const std::string& failure : _game.log.Failures()) Require(false, "Logged: {}", failure);
    _game.log.Clear();

    const bool playback = RecordingServices::Is(RecordingState::Playing) ||
                          RecordingServices::Is(RecordingState::Paused);
    const auto sounding = [&](NoteSource source) {
        return std::ranges::count_if(_sounding, [&](auto& note) { return note.second == source; });
    };
    // An upper bound, since a pointer may be pressed without playing: two fingers allow two live
    // notes at most, and a third is a breach.
    const auto pointers =
        std::ranges::count_if(Input::Touches(), &Pointer::pressed) + Input::Mouse().pressed;
    Require(sounding(NoteSource::Live) <= pointers, "A note outlasts its finger.");
    Require(playback || sounding(NoteSource::Playback) == 0, "A note outlasts its playback.");
    // Stays true until the next CheckSave, because the dialog may be closed again by then.
    _deletionOffered |= _game.TryFind("Delete Dialog") != nullptr;
}

void Watchdog::CheckSave() {
    const std::string file = Files::Read(_game.device.dataFolder / "preferences.json").value_or("");
    // Remembers the new text and compares it with the old one, so an unchanged file is not parsed
    // again.
    if (file != std::exchange(_saveFile, file)) {
        // The save is JSON kept as a string inside the JSON of the preferences, hence the two
        // rounds of parsing.
        const std::string text = nlohmann::json::parse(file).value("Tolvane.Save", "{}");
        const SaveData now = SaveData::FromJson(text).value();
        // Must come before _save is replaced and _newTakes is emptied. Without the takes, the old
        // notes of a chapter that was recorded over would count as lost.
        for (const SavedTrack& track : _save.tracks) CheckKept(track, now);
        for (const std::string& id : _save.completed) {
            Require(std::ranges::count(now.completed, id) == 1, "{} is no longer completed.", id);
        }
        _save = now;
    }
    // Runs even if the file did not change, so that the first take of a chapter is missed if it
    // was not written.
    for (const Take& take : std::exchange(_newTakes, {})) {
        Require(HasChapter(TrackOf(_save, take.songId), take.chapter),
                "Chapter {} of {} was recorded but not saved.", take.chapter, take.songId);
    }
    // A dialog that is still open may yet lead to a deletion, so it counts for the next period
    // too.
    _deletionOffered = _game.TryFind("Delete Dialog") != nullptr;

    const Songs::SongDefinition* song = GameManager::SelectedSong();
    if (const SavedTrack* track = song ? TrackOf(_save, song->id) : nullptr) {
        const size_t held = RecordingServices::Session()->GetNotes(InstrumentId::Harmonica).size();
        Require(held == track->notes.size(), "{} has {} notes, but {} are saved.", song->id, held,
                track->notes.size());
    }
}

void Watchdog::CheckKept(const SavedTrack& before, const SaveData& now) const {
    const std::string& id = before.songId;
    const SavedTrack* after = TrackOf(now, id);
    if (!after) {
        // A whole track may vanish only if the delete dialog was seen and the song itself is gone
        // as well.
        const bool deleted = _deletionOffered && !GameManager::Instance()->FindSong(id);
        return Require(deleted, "The recording of {} is gone.", id);
    }
    for (const SavedChapter& chapter : before.chapters) {
        Require(HasChapter(after, chapter.index), "Chapter {} of {} is gone.", chapter.index, id);
    }
    for (const SavedNote& note : before.notes) {
        const auto replaces = [&](const Take& take) {
            // The end is exclusive: a take from 8 to 16 s accounts for an old note at 8 s, but not
            // for one at 16 s, which belongs to the next chapter.
            return take.songId == id && note.time >= take.from && note.time < take.to;
        };
        // Exact comparison of the times works because both notes were read back from the saved
        // file.
        const auto isSame = [&](const SavedNote& other) {
            return other.time == note.time && other.duration == note.duration &&
                   other.audioEvent == note.audioEvent;
        };
        Require(
            std::ranges::any_of(after->notes, isSame) || std::ranges::any_of(_newTakes, replaces),
            "The note at {} s of {} is gone.", note.time, id);
    }
}

void Watchdog::CheckSilence() {
    // An emitter's own value outranks the one that the ambience sets for all.
    SoundEmitter& room = *Ref(Audio::AudioManager::Instance()->Object().Get<SoundEmitter>());
    Sound::SetParameter(Ref(FindFirst<Audio::AmbientPlayer>())->volumeRtpc, 0, room);

    const double end = Time::Now() + DyingAwaySeconds;
    // The deadline is part of the condition, so that three quiet seconds end the wait normally and
    // music ends it early.
    _game.WaitUntil([&] { return MusicIsPlaying() || Time::Now() >= end; });
    if (MusicIsPlaying()) return;
    const float level = LevelOf(_game.Hear([&] { _game.Step(); }));
    // Asked again because music may have started during the step that was just heard, and then the
    // level proves nothing.
    Require(MusicIsPlaying() || level < SilenceDb, "Something still sounds, at {:.0f} dB.", level);
}

}  // namespace Velmora::Testing
