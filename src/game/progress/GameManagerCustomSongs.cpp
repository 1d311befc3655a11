/*
 * Creates, loads, imports and deletes the player's own songs. Each loaded one has a saved record
 * in the progress store and a definition owned by `_customSongs`, built from that record by
 * `MakeCustomSong` both at loading and at creation. Creating and importing add the song, then try
 * to save a performance for it, and select it last, so listeners to the selection come after the
 * save. Deleting removes the record and the definition and, if need be, moves the selection.
 */
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "game/progress/GameManager.h"
#include "game/progress/HumChartFeature.h"
#include "game/services/ILayoutSource.h"
#include "game/services/RecordingServices.h"
#include "game/songcode/SongShare.h"
#include "music/tracks/ChartTrackBaker.h"
#include "music/voice/HumTranscription.h"

namespace Velmora::Game {

using namespace Recording;
using namespace Songs;

namespace {

constexpr float SpareSeconds = 5;  ///< left after the end of a chart or an imported take
constexpr float ShortestNoteBeats = 0.5f;

// `chart` stays empty for a record without notes or a tempo, and callers test it to see which kind
// of song they got.
std::unique_ptr<SongDefinition> MakeCustomSong(const SavedCustomSong& record) {
    auto song = std::make_unique<SongDefinition>();
    song->id = record.id;
    // Whatever an earlier version let into a name.
    const std::string name(Utf8::Trim(Utf8::OneLine(record.displayName)));
    song->displayName = name.empty() ? "Custom" : name;
    song->isCustomize = true;
    if (record.chartNotes.empty() || record.bpm <= 0) return song;

    song->bpm = record.bpm;
    song->tempoChanges = {{0, 0, GameManager::CustomChartRecordBpm}};
    song->chart.emplace();
    float endBeat = 0;
    for (const SavedChartNote& note : record.chartNotes) {
        // A saved hole outside the octave is moved to the nearest end of the range.
        const int hole = Clamp(note.hole, 0, HarmonicaLayoutSO::HolesPerOctave - 1);
        song->chart->notes.push_back(
            {0, note.beat, note.beats, Octave(note.octave), hole, BreathDirection(note.dir)});
        // A note on beat 7 lasting 0.25 beats counts as ending at 7.5. The maximum is needed
        // because a long early note can end after the last one begins.
        endBeat = std::max(endBeat, note.beat + std::max(note.beats, ShortestNoteBeats));
    }
    // At one beat a second, a chart ending on beat 12 takes 12 seconds, plus the intro, the
    // trailing time and the 5 spare seconds.
    song->customizeSeconds = song->trailingSeconds + song->IntroSeconds() +
                             float(song->ChapterBeatSeconds(0, endBeat)) + SpareSeconds;
    return song;
}

/// That of the scene's session, woken or not.
float IntroOutroSeconds() {
    const auto* session = FindFirst<IRecordingService>(Inactive::Include);
    return session ? session->IntroOutroSeconds() : DefaultIntroOutroSeconds;
}

// Null when the scene has no layout source or the source has no layout; the song is then kept
// without a generated or imported performance.
const HarmonicaLayoutSO* FindLayout() {
    const auto* controller = FindFirst<Instruments::Harmonica::ILayoutSource>(Inactive::Include);
    return controller ? controller->Layout() : nullptr;
}

std::string SecondsOf(const InstrumentTrack& track) {
    return FormatNumber(track.GetChapterDuration(0), "0.0");
}

}  // namespace

std::vector<SongDefinition*> GameManager::CustomSongs() const {
    std::vector<SongDefinition*> songs;
    for (const auto& song : _customSongs) songs.push_back(song.get());
    return songs;
}

void GameManager::LoadCustomSongs() {
    _customSongs.clear();
    for (const SavedCustomSong& record : _progress->CustomSongs()) {
        // A record without an id is passed over. Those beyond the limit are not loaded, but they
        // stay in the store.
        if (!record.id.empty() && CanAddCustomSong())
            _customSongs.push_back(MakeCustomSong(record));
    }
}

SongDefinition* GameManager::CreateCustomSong(std::string_view displayName,
                                              const Voice::HumTranscription* hummed) {
    const std::string line = Utf8::OneLine(displayName);
    // `name` is a view into `line`, which must therefore outlive it.
    const std::string_view name = Utf8::Trim(line);
    if (name.empty() || !CanAddCustomSong() || !_progress) return nullptr;

    // Held by `Ref` because `SelectSong` runs listeners, and a custom song can be deleted at any
    // time. Without a hummed tune, or with the feature off, a tempo of 0 and no notes make a song
    // without a chart, to be recorded by hand.
    const Ref<SongDefinition> song = hummed && Voice::HumChartFeature::Enabled
                                         ? AddCustomSong(name, hummed->bpm, hummed->notes)
                                         : AddCustomSong(name, 0, {});
    if (song->chart) BakeHummedTrack(*song);
    SelectSong(song);
    return song;
}

SongDefinition* GameManager::ImportSharedSong(const Share::SharedSong& shared) {
    if (!shared.HasNotes() || !CanAddCustomSong() || !_progress) return nullptr;
    // A stranger's name, which could otherwise break lines and turn the text around it.
    const std::string line = Utf8::OneLine(shared.name);
    std::string_view name = Utf8::Trim(line);
    if (name.empty()) name = "Shared Song";

    // A shared song with a tempo becomes a chart and its performance is baked from that; one
    // without keeps its notes as a take.
    const Ref<SongDefinition> song = shared.bpm > 0
                                         ? AddCustomSong(name, shared.bpm, shared.ToChartNotes())
                                         : AddCustomSong(name, 0, {});
    // This asks the finished song, not the shared tempo, so a tempo whose notes give an empty
    // chart also ends up as a take.
    if (song->chart) {
        BakeHummedTrack(*song);
    } else {
        SaveSharedTake(*song, shared);
    }
    SelectSong(song);
    return song;
}

SongDefinition& GameManager::AddCustomSong(std::string_view name, float bpm,
                                           const std::vector<Score::ChartNote>& chart) {
    std::vector<SavedChartNote> notes;
    for (const Score::ChartNote& note : chart) {
        // Octave and direction are saved as plain integers; `MakeCustomSong` turns them back.
        notes.push_back({note.beat, note.beats, int(note.octave), note.hole, int(note.dir)});
    }
    const SavedCustomSong& record =
        _progress->AddCustomSong(std::string(name), bpm, std::move(notes));
    // The definition is on the heap, so the returned reference stays good when the vector grows,
    // until the song is deleted.
    return *_customSongs.emplace_back(MakeCustomSong(record));
}

void GameManager::BakeHummedTrack(const SongDefinition& song) {
    const HarmonicaLayoutSO* layout = FindLayout();
    // The caller still selects the song; it just has no performance yet.
    if (!layout) {
        return Log::Warning(
            "[GameManager] 场景里没有 "
            "HarmonicaController/Layout,哼唱歌不能自动生成演奏(仍可手动录)。");
    }
    const InstrumentTrack track = ChartTrackBaker::BakeTrack(song, layout, IntroOutroSeconds());
    _progress->SaveTrack(song.id, track);
    Log::Info("[GameManager] 哼唱歌 \"{}\":已按识别谱面生成演奏({} 音,{}s),按 ▶ 试听。",
              song.displayName, track.Notes.size(), SecondsOf(track));
}

void GameManager::SaveSharedTake(SongDefinition& song, const Share::SharedSong& shared) {
    const HarmonicaLayoutSO* layout = FindLayout();
    if (!layout) {
        return Log::Warning(
            "[GameManager] 场景里没有 HarmonicaController/Layout,"
            "分享来的演奏存不进来(曲子还在,可以自己重录)。");
    }
    const InstrumentTrack track = Share::SongShare::ToTrack(shared, *layout);
    // An empty take is not saved, and the song keeps its length.
    if (track.Notes.empty()) return;

    // The song is only ever lengthened: with 30 seconds set, a 42-second take makes it 47, while a
    // 20-second one leaves it at 30.
    song.customizeSeconds =
        std::max(song.customizeSeconds, float(track.GetChapterDuration(0)) + SpareSeconds);
    _progress->SaveTrack(song.id, track);
    Log::Info("[GameManager] 导入「{}」:{} 音 / {}s,按 ▶ 试听。", song.displayName,
              track.Notes.size(), SecondsOf(track));
}

bool GameManager::DeleteCustomSong(const SongDefinition* song) {
    // Comparing addresses means that a library song or null is not found, so neither can be
    // deleted here.
    const auto owned = std::ranges::find(_customSongs, song, &std::unique_ptr<SongDefinition>::get);
    if (owned == _customSongs.end()) return false;

    // Asked before the erase, which destroys the definition that `song` points to. The id for the
    // store is read before it too.
    const bool wasCurrent = song == CurrentSong();
    _progress->RemoveCustomSong(song->id);
    _customSongs.erase(owned);
    if (wasCurrent) {
        // Cleared first, so that the deleted id is not left behind when there is no library;
        // otherwise `SelectSong` saves the new one.
        _progress->SetLastSong("");
        if (library) SelectSong(library->At(0));
    }
    return true;
}

}  // namespace Velmora::Game
