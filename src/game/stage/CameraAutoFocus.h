#pragma once

#include <optional>
#include <vector>

#include "game/environment/EnvironmentChangedEvent.h"
#include "game/services/RecordingEvents.h"
#include "game/services/StageEvents.h"

namespace Velmora {
class Camera;
class Volume;
}  // namespace Velmora

namespace Velmora::Game {

/// Pulls the focus of the camera that shares its object as a hand on a real lens would: it lags,
/// hunts at the start, slips now and then, and breathes. Distances are metres and times seconds.
class CameraAutoFocus final : public Component {
public:
    Ref<SceneObject> target;
    Vec3 targetOffset{0};            ///< in world space
    Ref<Volume> volume;              ///< driven as well as every global volume
    float smoothTime = 0.25f;        ///< of the pull; 0 follows hard
    float minFocusDistance = 0.05f;  ///< every focus value is clamped to these two
    float maxFocusDistance = 30;
    bool forceBokeh = true;  ///< switches each driven depth of field on, in its bokeh mode

    bool openingHunt = true;
    float openingDuration = 4;          ///< with both pauses
    float openingStartDistance = 0.1f;  ///< where the hunt starts from
    float firstMissFactor = 0.55f;      ///< multiples of the true distance
    float secondMissFactor = 1.25f;     ///< behind the child
    float openingPause = 0.55f;         ///< after each miss

    bool performDefocus = true;      ///< drifts while the transport plays
    Vec2 defocusInterval{5, 12};     ///< the least and the most time between drifts
    float defocusAmount = 0.35f;     ///< the largest drift, as a share of the distance
    bool zoomKickDefocus = true;     ///< drifts when the recording state changes or the stage moves
    float zoomKickScale = 1.3f;      ///< of a drift while playing
    float defocusDriftTime = 0.25f;  ///< to drift out
    float defocusHoldTime = 0.3f;    ///< out of focus
    float defocusRecoverTime = 0.7f;  ///< back to sharp

    bool focusBreathing = true;
    float breathingStrength = 1.2f;  ///< degrees of view, when focused at half the distance
    float breathingMax = 2.5f;       ///< degrees
    float breathingSmoothing = 10;   ///< per second

    bool IsOpeningHunting() const { return _opening; }
    /// Ends the hunt; the next frame is sharp.
    void SkipOpeningFocus();
    void ReplayOpeningFocus();
    void SetTarget(SceneObject* newTarget, Vec3 offset);

private:
    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

    void OnTransportStarted(const Recording::TransportStartedEvent&);
    void OnTransportStopped(const Recording::TransportStoppedEvent&) { _performing = false; }
    void OnRecordingState(const Recording::RecordingStateChangedEvent&) { Kick(); }
    void OnFocusStarted(const StageFocusStartedEvent&) { Kick(); }
    void OnFocusChanged(const StageFocusChangedEvent& e);
    void OnEnvironmentChanged(const EnvironmentChangedEvent&);

    void BindVolumes();
    void WriteFocus(float distance);
    float Clamped(float distance) const;
    float TrueDistance() const;

    float Hunt(float distance);
    float Snap(float distance);
    float Follow(float distance);
    void Breathe(float distance, float focus);

    void Kick();
    void Drift(float scale);
    void ScheduleDrift();
    float AdvanceDrift();

    void PreviewInEditor();

    std::vector<Ref<Volume>> _driven;
    Ref<Camera> _cam;
    float _current = 0;
    float _velocity = 0;
    bool _snapFocus = false;
    bool _opening = false;
    float _openingT = 0;

    bool _performing = false;
    double _nextDefocusAt = 0;
    float _disturbOffset = 0;
    std::optional<float> _disturbT;  ///< while a drift runs

    float _breathOffset = 0;
    float _breathApplied = 0;
    bool _warned = false;
    bool _volumeWarned = false;
    Ref<Volume> _editorVolume;
};

}  // namespace Velmora::Game
