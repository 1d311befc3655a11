#pragma once

#include <map>

#include "engine/sound/PlayingId.h"
#include "game/services/RecordingServices.h"

namespace Velmora::Recording {

/// Writes down every live note at the clock's time, from its making until it is detached.
class TrackRecorder final : public Tracked {
public:
    explicit TrackRecorder(const IMusicClock& clock);
    TrackRecorder(const TrackRecorder&) = delete;
    ~TrackRecorder() { Detach(); }

    /// In the order the notes started.
    const std::vector<PerformanceNote>& Take() const { return _take; }

    void OnNote(const Core::PerformanceNoteEvent& e);
    /// Ends the notes that are still held at `boundary`.
    void ClampOpenNotes(double boundary);
    void Detach();

private:
    void Close(size_t index, double time);

    const IMusicClock& _clock;
    std::vector<PerformanceNote> _take;
    std::map<PlayingId, size_t> _open;  ///< playing id to index in `_take`
};

}  // namespace Velmora::Recording
