/*
 * Turns live note events into a take. A start appends a note of no length and files its index
 * under the playing id; the matching stop, or ClampOpenNotes at the end, fills in the length.
 */
#include "game/recording/TrackRecorder.h"

#include <algorithm>

namespace Velmora::Recording {

using namespace Core;

TrackRecorder::TrackRecorder(const IMusicClock& clock) : _clock(clock) {
    EventBus::Subscribe(this, &TrackRecorder::OnNote);
}

void TrackRecorder::OnNote(const PerformanceNoteEvent& e) {
    if (e.Source != NoteSource::Live) return;
    if (e.Phase == NotePhase::Start) {
        _open[e.PlayingId] = _take.size();
        _take.push_back({_clock.SongTime(), e.AudioEvent, e.InputId, 0, e.Velocity});
    } else if (const auto open = _open.extract(e.PlayingId)) {
        Close(open.mapped(), _clock.SongTime());
    }
}

void TrackRecorder::ClampOpenNotes(double boundary) {
    for (const auto& [id, index] : _open) Close(index, boundary);
    _open.clear();
}

void TrackRecorder::Detach() {
    EventBus::Unsubscribe(this, &TrackRecorder::OnNote);
}

void TrackRecorder::Close(size_t index, double time) {
    // A boundary before the note's start gives 0, not a negative length.
    _take[index].Duration = std::max(0.0, time - _take[index].Time);
}

}  // namespace Velmora::Recording
