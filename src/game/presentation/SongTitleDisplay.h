#pragma once

#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/core/Events.h"
#include "game/services/RecordingEvents.h"

namespace Velmora::Game {

/// Shows the song's name for a few seconds at the start of each playback, like a film's caption.
class SongTitleDisplay final : public Component {
public:
    Ref<CanvasGroup> titleGroup;
    Ref<Text> titleText;
    float fadeInSeconds = 0.8f;
    float fadeOutSeconds = 0.8f;
    float showDelaySeconds = 0.3f;    ///< after playback starts; 0 is at once
    float holdSeconds = 3;            ///< whole, before it fades out by itself
    bool showWhileRecording = false;  ///< shows during a take too
    float titleDefocusMeters = 2;     ///< how far behind the caption its depth stamp lies

    void PreviewShow();
    void PreviewHide() { Hide(false); }

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStateChanged(const Recording::RecordingStateChangedEvent& e) { Apply(e.State, false); }
    void OnSongChanged(const Core::SongChangedEvent& e);

    void Apply(Recording::RecordingState state, bool instant);
    /// An instant one counts the caption as shown already.
    void Show(bool instant);
    void Hide(bool instant);
    void Vanish();
    void SetText(const std::string& name);
    const std::string& CurrentSongName();

    /// In place of the one that runs.
    void StartRoutine(Routine routine);
    Routine ShowRoutine();
    Routine FadeOutRoutine();

    std::string _songName;
    bool _shown = false;  ///< for this playback
    RoutineHandle _routine{};
};

}  // namespace Velmora::Game
