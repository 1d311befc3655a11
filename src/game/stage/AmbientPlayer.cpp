/*
 * Decides each frame which loop should sound and moves one volume level towards its target. A
 * change of loop takes several frames: the level fades to zero, the old loop stops, and the new
 * one is posted and fades in. Ducking and recording only lower the level, so the loop runs on
 * silently and returns without a restart.
 */
#include "game/stage/AmbientPlayer.h"

#include "game/audio/AudioManager.h"
#include "game/environment/EnvironmentSwitcher.h"
#include "game/services/RecordingServices.h"

namespace Velmora::Audio {

using namespace Recording;

void AmbientPlayer::OnEnable() {
    Core::EventBus::Listen(this, &AmbientPlayer::OnEnvironmentChanged);
}

void AmbientPlayer::OnDestroy() {
    if (_id != 0 && AudioManager::HasInstance()) AudioManager::Instance()->Stop(_id, 300);
}

void AmbientPlayer::OnEnvironmentChanged(const EnvironmentChangedEvent& e) {
    // No scene is stored as an empty name, which still counts as announced. Unset would instead
    // leave the running loop alone.
    _envScene = e.Scene ? e.Scene->Name() : "";
}

std::string AmbientPlayer::EventFor(std::string_view sceneName) const {
    const auto row = std::ranges::find(environments, sceneName, &EnvironmentAmbience::sceneName);
    return row == environments.end() ? "" : row->eventName;
}

std::optional<std::string> AmbientPlayer::WantedEvent() const {
    if (!EnvironmentSwitcher::Instance()) return eventName;
    if (!_envScene) return std::nullopt;
    return EventFor(*_envScene);
}

void AmbientPlayer::Update() {
    AudioManager* audio = AudioManager::Instance();
    if (!audio) return;

    const std::optional<std::string> wanted = WantedEvent();
    bool swapPending = _id != 0 && wanted && *wanted != _activeEvent;
    // The old loop stops only once its fade has reached zero, so it is never cut off while
    // audible.
    if (swapPending && Approximately(_current, 0)) {
        audio->Stop(std::exchange(_id, 0), 0);
        _activeEvent.clear();
        swapPending = false;
    }
    // Runs again every frame while nothing plays, so a loop whose banks are not ready yet starts
    // later by itself.
    if (_id == 0 && !StartLoop(*audio, wanted.value_or(""))) {
        _current = 0;
        return;
    }

    const auto* switcher = EnvironmentSwitcher::Instance();
    const float target = TargetVolume(switcher && switcher->IsSwitching(), swapPending);
    const float seconds = target > _current ? fadeInSeconds : fadeOutSeconds;
    // The rate is for a whole fade: 100 over 1.2 seconds is about 83 per second, and a fade from
    // half level takes half the time.
    const float rate = seconds > 0.0001f ? maxValue / seconds : maxValue * 1000;
    _current = MoveTowards(_current, target, rate * Time::GameDelta());
    PushRtpc(*audio);
}

bool AmbientPlayer::StartLoop(AudioManager& audio, const std::string& event) {
    if (event.empty() || !audio.BanksReady()) return false;
    _id = audio.Post(event, IfMissing::Quiet);
    if (_id == 0) return false;
    _activeEvent = event;
    PushRtpc(audio);
    return true;
}

float AmbientPlayer::TargetVolume(bool switching, bool swapPending) const {
    const bool recording = RecordingServices::Is(RecordingState::Recording);
    return switching || swapPending || _ducked || recording ? 0 : maxValue;
}

void AmbientPlayer::PushRtpc(AudioManager& audio) {
    const float value = _current * _proximityGain;
    // `_pushed` is unset until the first send, so that one always goes out.
    if (_pushed && Approximately(value, *_pushed)) return;
    _pushed = value;
    audio.SetRtpc(volumeRtpc, value);
}

}  // namespace Velmora::Audio
