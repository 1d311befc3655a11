/*
 * Plays the closing credits as one long coroutine. While a playback is on, Update keeps copying
 * the clock; when the state falls back to idle, OnState asks ShouldTrigger whether those last
 * readings amount to a finished song. Run then works behind a white curtain twice, once to swap
 * the stage and once to put it back, with the music and the panels in between. The _running flag
 * bars a second show while one is under way.
 */
#include "game/presentation/CreditsDirector.h"

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/platform/Device.h"
#include "game/environment/EnvironmentSwitcher.h"
#include "game/progress/GameManager.h"
#include "game/services/RecordingServices.h"
#include "game/stage/CameraRig.h"

namespace Velmora::Game {

using namespace Recording;
using namespace Sequence;

void CreditsDirector::Awake() {
    if (highlightGroup) highlightGroup->alpha = 0;
    std::vector groups = namePanels;
    groups.insert(groups.end(), {highlightGroup, thanksGroup});
    for (CanvasGroup* group : groups) {
        if (group) group->Object().SetActive(false);
    }
}

void CreditsDirector::OnEnable() {
    Core::EventBus::Listen(this, &CreditsDirector::OnState);
}

void CreditsDirector::OnDisable() {
    _cameraGestures.Release();
    StopMusicNow();
    _ambient.Release();
}

// By the time the session reports that playback is over, the clock is back at 0.
void CreditsDirector::Update() {
    if (!_playing || !RecordingServices::Ready()) return;
    _lastTime = RecordingServices::Clock()->SongTime();
    _lastLength = RecordingServices::Clock()->SongLength();
}

void CreditsDirector::OnState(const RecordingStateChangedEvent& e) {
    // A pause leaves _playing alone, so a playback that is paused and then stopped still counts as
    // one that has ended.
    if (e.State == RecordingState::Paused) return;
    const bool wasPlaying = std::exchange(_playing, e.State == RecordingState::Playing);
    if (e.State == RecordingState::Idle && wasPlaying && !_running && ShouldTrigger()) {
        StartRoutine(Run());
    }
}

bool CreditsDirector::ShouldTrigger() const {
    const GameManager* game = GameManager::Instance();
    if (!highlightGroup || !game || !game->Library() || !game->Progress()) return false;
    const Songs::SongDefinition* song = game->CurrentSong();
    const auto& songs = game->Library()->songs;
    // With a length of 180 and the default 0.5, a last reading of 179.5 passes and 179.4 does not.
    // The length must be above 0 because two readings of 0 would otherwise pass, 0 being more than
    // -0.5.
    return song && !song->isCustomize && !songs.empty() && songs.back().get() == song &&
           game->IsCompleted(song) && !game->Progress()->CreditsSeen() && _lastLength > 0 &&
           _lastTime >= _lastLength - endEpsilonSeconds;
}

Routine CreditsDirector::Run() {
    _running = true;
    // Playback may have been stopped for a take, which must not run, and be stored, unseen.
    co_await NextFrame();
    co_await WaitForTutorial();
    // Screens hidden during a move would miss the camera's arrival, and the move's input blocker
    // would be put back for good.
    for (const Ref<CameraRig> rig = FindFirst<CameraRig>(); rig && rig->IsMoving();) {
        co_await NextFrame();
    }
    // A take may have begun during the waits above. Nothing is hidden, locked or ducked yet, so
    // only the flag has to be put back.
    if (RecordingServices::Is(RecordingState::Recording)) {
        _running = false;
        co_return;
    }
    for (SceneObject* object : hideDuringCredits) _hidden.Hide(object);
    _cameraGestures.Lock();
    _ambient.Duck();

    highlightGroup->Object().SetActive(true);
    highlightGroup->blocksRaycasts = true;
    co_await Fade(highlightGroup, 0, 1, whiteFadeSeconds);
    const EnvironmentSwitcher* switcher = EnvironmentSwitcher::Instance();
    // -1 stands for no environment to go back to, and VisitEnvironment ignores it. The index has
    // to be read before the switch below.
    const int previous = switcher ? switcher->CurrentIndex() : -1;
    if (switcher) co_await VisitEnvironment(switcher->IndexOf(stageEnvironmentScene));
    co_await NextFrame();
    co_await NextFrame();

    StartMusic();
    co_await Fade(highlightGroup, 1, 0, whiteFadeSeconds);
    co_await Present(thanksGroup, thanksFadeSeconds, thanksHoldSeconds, thanksFadeSeconds);
    // A panel takes 0.8 + 2.5 + 0.8 = 4.1 seconds by default, and the next starts only when it is
    // gone. Present passes over an empty entry at once.
    for (size_t i = 0; i < namePanels.size(); ++i) {
        co_await Present(namePanels[i], panelFadeSeconds, panelHoldSeconds, panelFadeSeconds);
    }
    co_await Hold(endHoldSeconds);

    // Not awaited: the music sinks while the curtain closes, over the same number of seconds.
    FadeOutMusic(whiteFadeSeconds);
    co_await Fade(highlightGroup, 0, 1, whiteFadeSeconds);
    // The old stage and the hidden objects come back while the curtain is opaque, so the change is
    // not seen.
    co_await VisitEnvironment(previous);
    _hidden.Restore();
    _ambient.Release();
    co_await Fade(highlightGroup, 1, 0, whiteFadeSeconds);
    highlightGroup->blocksRaycasts = false;
    highlightGroup->Object().SetActive(false);

    _cameraGestures.Release();
    // ShouldTrigger reads this mark, so it is set only after the whole show has run.
    if (IProgressStore* save = GameManager::SavedGame()) save->MarkCreditsSeen();
    _running = false;
}

void CreditsDirector::StartMusic() {
    // Without a clip the credits go on in silence, and FadeOutMusic later finds no playing source
    // and returns.
    if (!musicClip) {
        return Log::Warning(
            "[Credits] 结尾音乐未接线(musicClip 为空)—— 重跑 Tolvane > Wire Credits Director "
            "并保存场景。");
    }
    if (!_musicSource) _musicSource = Object().Add<AudioSource>();
    if (!FindFirst<SoundListener>()) {
        if (Camera* camera = Camera::Main()) {
            camera->Object().Add<SoundListener>();
        } else {
            Log::Warning(
                "[Credits] There is no listener and no main camera: the music is not heard.");
        }
    }
    const int sampleRate = Sound::IsInitialized() ? SampleRate : 0;
    if (sampleRate == 0) Log::Warning("[Credits] Sound is not initialised; start the game again.");

    _musicSource->clip = musicClip;
    // Silent before it plays, so that the fade below brings it up from nothing.
    _musicSource->SetVolume(0);
    _musicSource->Play();
    Log::Info(
        "[Credits] BGM 启动:clip={}({}s) isPlaying={} "
        "引擎 sampleRate={} 目标音量={}(另注意 Game 视图的 Mute Audio 按钮)",
        musicClip->name, FormatNumber(musicClip->length, "0.#"),
        _musicSource->IsPlaying() ? "True" : "False", sampleRate, musicVolume);
    if (!_musicSource->IsPlaying()) {
        Log::Warning("[Credits] The music did not start; most likely sound is not initialised.");
    }
    // Two fades at once would both write the volume, so the old one ends before a new one starts.
    StopRoutine(_musicFade);
    _musicFade = StartRoutine(FadeMusic(0, musicVolume, musicFadeInSeconds, false));
}

void CreditsDirector::FadeOutMusic(float seconds) {
    if (!_musicSource || !_musicSource->IsPlaying()) return;
    StopRoutine(_musicFade);
    // Starts from the present volume rather than musicVolume, so a fade in that is still under way
    // turns round without a jump.
    _musicFade = StartRoutine(FadeMusic(_musicSource->Volume(), 0, seconds, true));
}

void CreditsDirector::StopMusicNow() {
    StopRoutine(_musicFade);
    if (_musicSource) _musicSource->Stop();
}

Routine CreditsDirector::FadeMusic(float from, float to, float seconds, bool stopAtEnd) {
    return Ramp(seconds, [=, source = _musicSource](float share) {
        if (!source) return;
        source->SetVolume(Lerp(from, to, share));
        // The exact comparison holds because Ramp finishes with a literal 1.
        if (stopAtEnd && share == 1) source->Stop();
    });
}

}  // namespace Velmora::Game
