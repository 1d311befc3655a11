/*
 * Holds the game's progress in memory and writes all of it back as one JSON text after a change.
 * Loading fills `_data`, and from it the constructor builds a set of completed ids and a map from
 * song id to a place in `_data.tracks`. Both must agree with `_data` before a write, so changes to
 * completed songs go through `PersistCompleted`, and changes to tracks call `RebuildTracks` before
 * `Persist`. `Persist` is the one way to storage: it first settles a damaged save that still has
 * no copy, then writes, then publishes the outcome.
 */
#include "game/progress/PreferenceProgressStore.h"

#include <algorithm>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "game/progress/SaveEvents.h"

namespace Velmora::Game {

using Recording::InstrumentTrack;
using Recording::PerformanceNote;

namespace {

/// Where the damaged text is kept in the data folder, where what it holds can still be rescued;
/// nothing when it could not be copied there.
std::optional<Path> KeepDamagedSave(const std::string& text, std::error_code& failure) {
    const Path save = Device::Current().DataFolder() / "save.json";
    // A copy already found for this text is used again, so a save that stays damaged over several
    // starts does not leave a new file each time.
    if (const auto copy = Files::FindDamagedCopy(save, text)) {
        Log::Warning("[PreferenceProgressStore] The saved game is damaged; it is kept as {}.",
                     copy->string());
        return copy;
    }
    const Path copy = Files::DamagedName(save);
    try {
        Files::WriteAtomically(copy, text);
        Log::Warning("[PreferenceProgressStore] The saved game is damaged; it was copied to {}.",
                     copy.string());
        return copy;
    } catch (const std::system_error& error) {
        Log::Error(
            "[PreferenceProgressStore] The saved game is damaged and was not copied, so it is not "
            "written over, and play goes on from memory: {}",
            error.what());
        // Handed back so that `Persist` can tell the player's side why nothing was written;
        // `LoadSave` only needs to know that there is no copy.
        failure = error.code();
        return std::nullopt;
    }
}

// Joins at most six names, so that a badly damaged save cannot flood the log: nine names give the
// first six and then "and 3 more".
std::string Listed(const std::vector<std::string>& names) {
    constexpr size_t MostNamed = 6;
    std::string list;
    for (size_t i = 0; i < std::min(names.size(), MostNamed); ++i) {
        list += (i ? ", " : "") + names[i];
    }
    if (names.size() > MostNamed) list += fmt::format(" and {} more", names.size() - MostNamed);
    return list;
}

/// Sets `setAside` when the text could not be read whole, and `unkept` to the text when it could
/// not be kept either.
SaveData LoadSave(std::string& unkept, std::optional<SetAsideSave>& setAside) {
    std::string text = Preferences::GetString(PreferenceProgressStore::SaveKey);
    const bool isText = !text.empty();
    if (!isText) {
        // Some other kind of value in place of the text: not a save that can be done without.
        const auto other = Preferences::GetJson(PreferenceProgressStore::SaveKey);
        // Neither a text nor another value is stored, or the text is empty: a first run, which
        // starts from defaults and is not reported as damage.
        if (!other || *other == R"("")") return {};
        text = *other;
        Log::Warning("[PreferenceProgressStore] The saved game is not stored as a text but as {}.",
                     text.size() > 40 ? text.substr(0, 40) + "..." : text);
    }
    std::vector<std::string> unread;
    std::optional<SaveData> data = SaveData::FromJson(text, &unread);
    // The one way past the copying below. A value that was not a text is copied even if every
    // field could be read, because the next write puts a text in its place.
    if (data && isText && unread.empty()) return std::move(*data);
    if (data && !unread.empty()) {
        Log::Warning(
            "[PreferenceProgressStore] Some of the saved game cannot be read, and the rest is "
            "loaded: {}.",
            Listed(unread));
    }
    std::error_code failure;
    const auto copy = KeepDamagedSave(text, failure);
    // An empty path marks a copy still to be made; `Persist` fills it in later. `nothingRead` is
    // true only when `FromJson` gave no data at all.
    setAside = SetAsideSave{copy.value_or(Path()), !data};
    if (!copy) unkept = std::move(text);
    return data ? std::move(*data) : SaveData();
}

SaveOutcome OutcomeOf(std::error_code failure) {
    if (!failure) return SaveOutcome::Saved;
    // Asked before the codes are compared, so a fault in the folder is reported as such whatever
    // code the failed write left.
    if (Files::FindFolderFault(Device::Current().DataFolder())) return SaveOutcome::FolderFault;
    // `std::errc` has no name for an exceeded disk quota, hence the raw `EDQUOT`.
    if (failure == std::errc::no_space_on_device || failure == std::errc::file_too_large ||
        failure.value() == EDQUOT) {
        return SaveOutcome::DiskFull;
    }
    if (failure == std::errc::read_only_file_system || failure == std::errc::permission_denied ||
        failure == std::errc::operation_not_permitted) {
        return SaveOutcome::ReadOnly;
    }
    return SaveOutcome::Failed;
}

}  // namespace

// `LoadSave` fills `_unkeptDamage` and `_setAside` while `_data` is being initialised. Were they
// declared after `_data`, their own construction would follow and wipe what it had set.
PreferenceProgressStore::PreferenceProgressStore() : _data(LoadSave(_unkeptDamage, _setAside)) {
    _completed.insert(_data.completed.begin(), _data.completed.end());
    _completed.erase("");
    // If a song is listed twice, the later track wins; the earlier one stays in `_data.tracks`,
    // unnamed, until the next `RebuildTracks`.
    for (size_t i = 0; i < _data.tracks.size(); ++i) _tracks[_data.tracks[i].songId] = i;
    _tracks.erase("");
    if (_completed.empty()) MergeLegacyCompleted();
}

// Runs only when the save lists no completed song. "a;;b" yields a and b. Once they are written
// into the save, the next start finds them there and does not come here.
void PreferenceProgressStore::MergeLegacyCompleted() {
    std::istringstream ids(Preferences::GetString(Key));
    for (std::string id; std::getline(ids, id, ';');) {
        if (!id.empty()) _completed.insert(id);
    }
    if (!_completed.empty()) PersistCompleted();
}

bool PreferenceProgressStore::IsCompleted(const std::string& songId) const {
    return _completed.contains(songId);
}

void PreferenceProgressStore::MarkCompleted(const std::string& songId) {
    // `insert` reports false for an id already in the set, so marking a song again writes nothing.
    if (!songId.empty() && _completed.insert(songId).second) PersistCompleted();
}

void PreferenceProgressStore::MarkTutorialChapterDone(int chaptersDone) {
    if (_data.tutorialChapterDone >= chaptersDone) return;
    _data.tutorialChapterDone = chaptersDone;
    // `chaptersDone` is a count and the page's chapter an index: with 3 done, a page in chapter 2
    // is forgotten and one in chapter 3 is kept.
    if (_data.tutorialPageChapter < chaptersDone) _data.tutorialPageChapter = -1;
    Persist();
}

void PreferenceProgressStore::SaveTutorialPage(int chapter, int page) {
    if (_data.tutorialPageChapter == chapter && _data.tutorialPageIndex == page) return;
    _data.tutorialPageChapter = chapter;
    _data.tutorialPageIndex = page;
    Persist();
}

void PreferenceProgressStore::MarkOpeningSeen() {
    // Sets the flag and tests its old value in one step, so only the first call writes.
    if (!std::exchange(_data.openingSeen, true)) Persist();
}

void PreferenceProgressStore::MarkCreditsSeen() {
    if (!std::exchange(_data.creditsSeen, true)) Persist();
}

void PreferenceProgressStore::SetLastSong(const std::string& songId) {
    if (_data.lastSongId == songId) return;
    _data.lastSongId = songId;
    Persist();
}

// Counts on from the stored number until an id is free of both songs and tracks. With the counter
// at 0, custom_1 listed and a track left for custom_2, the result is custom_3. The raised counter
// is stored by the caller's `Persist`.
std::string PreferenceProgressStore::NextCustomSongId() {
    // A save whose counter was lost must not hand one song's id, and so its track, to another.
    for (;;) {
        const std::string id = "custom_" + std::to_string(++_data.customSongSeq);
        const bool listed = std::ranges::count(_data.customSongs, id, &SavedCustomSong::id) > 0;
        if (!listed && !_tracks.contains(id)) return id;
    }
}

const SavedCustomSong& PreferenceProgressStore::AddCustomSong(
    std::string displayName, float bpm, std::vector<SavedChartNote> chartNotes) {
    // Braced values are evaluated from left to right, so `chartNotes` is tested for emptiness
    // before it is moved from.
    _data.customSongs.push_back({NextCustomSongId(), std::move(displayName),
                                 chartNotes.empty() ? 0 : bpm, std::move(chartNotes)});
    Persist();
    return _data.customSongs.back();
}

void PreferenceProgressStore::RemoveCustomSong(const std::string& songId) {
    if (songId.empty()) return;
    const std::string id = songId;  // the argument may be the record's own
    const bool hadRecord = std::erase_if(
        _data.customSongs, [&](const SavedCustomSong& song) { return song.id == id; });
    // Erasing the map entry only unnames the track; `RebuildTracks` then takes it out of `_data`.
    // `customSongSeq` is left as it is, so the id is not handed out again.
    const bool hadTrack = _tracks.erase(id);
    if (hadTrack) RebuildTracks();
    if (hadRecord || hadTrack) Persist();
}

bool PreferenceProgressStore::LoadTrack(const std::string& songId, InstrumentTrack& into) const {
    const auto found = _tracks.find(songId);
    if (found == _tracks.end()) return false;
    const SavedTrack& saved = _data.tracks[found->second];

    std::vector<PerformanceNote> notes;
    for (const SavedNote& note : saved.notes) {
        notes.push_back({note.time, note.audioEvent, note.inputId, note.duration, note.velocity});
        // `SaveTrack` stores the sounding velocity too, so the field holds the same kind of value
        // on both ways.
        notes.back().Velocity = notes.back().SoundingVelocity();
    }
    std::vector<std::pair<int, double>> chapters;
    for (const SavedChapter& chapter : saved.chapters) {
        chapters.emplace_back(chapter.index, chapter.duration);
    }
    into.LoadFrom(std::move(notes), chapters);
    return true;
}

void PreferenceProgressStore::SaveTrack(const std::string& songId, const InstrumentTrack& track) {
    if (songId.empty()) return;
    SavedTrack saved{songId};
    for (const PerformanceNote& note : track.Notes) {
        saved.notes.push_back(
            {note.Time, note.AudioEvent, note.InputId, note.Duration, note.SoundingVelocity()});
    }
    for (const auto& [index, duration] : track.ChapterDurations()) {
        saved.chapters.push_back({index, duration});
    }
    // The size before the push is the new track's place. Saving A over [A, B] points A at place 2,
    // the push gives [A, B, new A], and rebuilding leaves [new A, B].
    _tracks[songId] = _data.tracks.size();
    _data.tracks.push_back(std::move(saved));
    RebuildTracks();
    Persist();
}

std::optional<SetAsideSave> PreferenceProgressStore::SetAside() const {
    // Damage that is still waiting for its copy is not reported; the answer changes once `Persist`
    // has managed to make one.
    if (!_setAside || _setAside->copy.empty()) return std::nullopt;
    return _setAside;
}

void PreferenceProgressStore::PersistCompleted() {
    // The set is what the game changes and asks; the list in `_data` is only refreshed here,
    // sorted and without duplicates.
    _data.completed.assign(_completed.begin(), _completed.end());
    Persist();
}

// Moves each named track into a new list in song id order and corrects its place as it goes. Two
// ids must never share a place, or the second would receive a track already moved from.
void PreferenceProgressStore::RebuildTracks() {
    std::vector<SavedTrack> kept;
    for (auto& [songId, place] : _tracks) {
        kept.push_back(std::move(_data.tracks[place]));
        place = kept.size() - 1;
    }
    _data.tracks = std::move(kept);
}

void PreferenceProgressStore::Persist() {
    std::error_code failure;
    if (!_unkeptDamage.empty()) {
        // Tries the copy again on each change. If it succeeds, the write below follows in the same
        // call; if not, the stored text is left untouched and `failure` says why. `LoadSave` sets
        // `_setAside` whenever it sets `_unkeptDamage`, so it has a value here.
        if (const auto copy = KeepDamagedSave(_unkeptDamage, failure)) {
            _unkeptDamage.clear();
            _setAside->copy = *copy;
        }
    }
    // Failures are logged; play goes on from memory and the next change writes it all.
    if (_unkeptDamage.empty()) {
        Preferences::SetString(SaveKey, _data.ToJson());
        if (!Preferences::Flush()) failure = Preferences::LastFailure();
    }
    Core::EventBus::Publish(SaveWrittenEvent{OutcomeOf(failure)});
}

}  // namespace Velmora::Game
