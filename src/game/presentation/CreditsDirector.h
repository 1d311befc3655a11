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
    std::string stageEnvironmentScene = EnvironmentScene::Grassland;
    std::shared_ptr<AudioClip> musicClip;
    float musicVolume = 0.5f;
    float musicFadeInSeconds = 1.5f;
    float whiteFadeSeconds = 1.5f;
    float thanksFadeSeconds = 0.8f;
    float thanksHoldSeconds = 3;
    float panelFadeSeconds = 0.8f;
    float panelHoldSeconds = 2.5f;
    float endHoldSeconds = 2;
    float endEpsilonSeconds = 0.5f;  ///< a playback that stops this near the end was heard out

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
