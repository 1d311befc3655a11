/*
 * Measures how far the camera is from the close-up as a share of the overview's distance, smooths
 * it, and sets the harmonica's volume and the ambience's gain from that one value. The two
 * reference points are read once, at the start.
 */
#include "game/stage/ListenerProximityMixer.h"

#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "game/audio/AudioManager.h"
#include "game/stage/StageDirector.h"

namespace Velmora::Audio {

void ListenerProximityMixer::Start() {
    _cam = Camera::Main();
    _ambient = FindFirst<AmbientPlayer>();
    const auto* director = Game::StageDirector::Instance();
    if (!director) {
        Log::Warning("[ProximityMixer] 场景里没有 StageDirector,无法确定近/远机位,已停用。");
        return SetEnabled(false);
    }
    _nearPoint = director->GetCloseupPose().position;
    _far = farDistance > 0 ? farDistance
                           : glm::distance(director->GetOverviewPose().position, _nearPoint);
    // Both points may coincide, and `_far` is a divisor.
    if (_far < 0.01f) _far = 1;
}

void ListenerProximityMixer::LateUpdate() {
    if (!_cam) _cam = Camera::Main();
    AudioManager* audio = AudioManager::Instance();
    if (!_cam || !audio) return;

    const float target =
        blend(Clamp01(glm::distance(_cam->Object().Position(), _nearPoint) / _far));
    // The first frame takes the target as it is, so the mix does not glide in from an arbitrary
    // value.
    _t = _t && smoothSeconds > 0 ? SmoothDamp(*_t, target, _vel, smoothSeconds, Time::GameDelta())
                                 : target;
    // Halfway, the defaults give -5 dB here and a gain of 0.675 below.
    audio->SetHarmonicaVolumeDb(Lerp(harmonicaNearDb, harmonicaFarDb, *_t));
    if (_ambient) _ambient->SetProximityGain(Lerp(ambientNearGain, ambientFarGain, *_t));
}

}  // namespace Velmora::Audio
