#pragma once

#include "engine/ui/EventSystem.h"
#include "engine/ui/UiRect.h"

namespace Velmora::Recording::UI {

/// Moves the song's time with a finger. Playback waits while the finger is down.
class PlayheadScrubber final : public Component, public IPressHandler, public IDragHandler {
public:
    Ref<UiRect> track;  ///< stands for the whole song

    void OnPointerDown(const PointerEvent& pointer) override;
    void OnDrag(const PointerEvent& pointer) override { SeekToPointer(pointer); }
    void OnPointerUp(const PointerEvent& pointer) override;

    /// Every chapter has an equal share of the track, as it has of the recording bar.
    static double FractionToSongTime(float fraction);

private:
    void SeekToPointer(const PointerEvent& pointer);

    bool _wasPlaying = false;
    int _fingers = 0;
};

}  // namespace Velmora::Recording::UI
