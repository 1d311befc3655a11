#pragma once

#include "engine/sound/AudioSource.h"
#include "game/environment/EnvironmentScenes.h"
#include "game/presentation/Sequence.h"
#include "game/services/RecordingEvents.h"

namespace Velmora::Game {

/// Rolls the credits, once in a saved game: when the library's last song is complete and has been
/// heard to its end.
class CreditsDirector final : public Component {
public:
    Ref<CanvasGroup> highlightGroup;  ///< the white curtain; without it there are no credits
    Ref<CanvasGroup> thanksGroup;
    std::vector<Ref<CanvasGroup>> namePanels;
    std::vector<Ref<SceneObject>> hideDuringCredits;
    /// Switched to behind the curtain, and back afterwards.
    std::string stageEnvironmentScene = EnvironmentScene::Grassland;
    std::shared_ptr<AudioClip> musicClip;
    float musicVolume = 0.5f;         ///< 0 to 1, of the music alone
    float musicFadeInSeconds = 1.5f;  ///< as the curtain lifts
    float whiteFadeSeconds = 1.5f;    ///< of the curtain, in and out, and of the music out
    float thanksFadeSeconds = 0.8f;   ///< in, and again out
    float thanksHoldSeconds = 3;      ///< with the thanks whole
    float panelFadeSeconds = 0.8f;    ///< in, and again out, for each
    float panelHoldSeconds = 2.5f;    ///< with each panel whole
    float endHoldSeconds = 2;         ///< after the last panel, before the closing fade to white
    float endEpsilonSeconds = 0.5f;   ///< a playback that stops this near the end was heard out

private:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnState(const Recording::RecordingStateChangedEvent& e);

    bool ShouldTrigger() const;
    Routine Run();

    void StartMusic();
    void FadeOutMusic(float seconds);
    void StopMusicNow();
    Routine FadeMusic(float from, float to, float seconds, bool stopAtEnd);

    bool _playing = false;  ///< a playback has begun and not ended
    double _lastTime = 0;
    double _lastLength = 0;
    bool _running = false;
    Sequence::HiddenObjects _hidden;
    Sequence::GestureLock _cameraGestures;
    Ref<AudioSource> _musicSource;
    RoutineHandle _musicFade{};
    Sequence::AmbienceDuck _ambient;
};

}  // namespace Velmora::Game
