#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/services/RecordingEvents.h"

// What is pressed, and what shows, while a take runs. Pausing a take only freezes the clock: the
// session goes on recording.
namespace Velmora::Recording::UI {

/// Makes the button on its object pause and resume a take. It is there only during one.
class RecordPauseButton final : public Component {
public:
    Ref<Image> iconImage;  ///< the button's own image, when empty
    // The recording bar's, when empty.
    std::shared_ptr<Sprite> stopRecordingSprite;  ///< while the take runs
    std::shared_ptr<Sprite> recordSprite;         ///< while it is paused
    float disabledAlpha = 0.45f;                  ///< while the tutorial forbids pausing

    void OnClick();

private:
    enum class Look { Hidden, Running, Paused };

    void Awake() override;
    void OnEnable() override;
    void Update() override { Refresh(); }
    void Refresh();

    Ref<Button> _button;
    Ref<CanvasGroup> _group;
    std::optional<std::pair<Look, bool>> _applied;  ///< and whether it could be pressed
};

/// Makes the button on its object start a paused take again. It is there only during one.
class RecordRetryButton final : public Component {
public:
    void OnClick();

private:
    void Awake() override;
    void OnEnable() override;
    void Update() override { Refresh(); }
    void Refresh();

    Ref<CanvasGroup> _group;
    std::optional<bool> _applied;
};

/// Blinks while a take is running, and goes out while it is paused.
class RecordingDot final : public Component {
public:
    Ref<Image> dot;
    float period = 0.8f;     ///< seconds, bright to dark to bright
    float minAlpha = 0.15f;  ///< 0 to 1, at the dark end
    float maxAlpha = 1;      ///< 0 to 1, at the bright end

    bool Lit() const;

private:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    void OnState(const RecordingStateChangedEvent& e);
    void Apply(bool recording);

    bool _recording = false;
};

/// Hides its object, and keeps presses from it, at the times chosen.
class RecordingVisibility final : public Component {
public:
    bool hideDuringCountdown = true;
    bool hideDuringRecording = false;
    bool showWhilePaused = false;  ///< during a take
    bool hideDuringPlayback = false;

private:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void OnCountdown(const Core::RecordCountdownEvent& e);
    void OnState(const RecordingStateChangedEvent& e);
    void Apply();

    Ref<CanvasGroup> _group;
    bool _counting = false;
    bool _recording = false;
    bool _playing = false;
    bool _paused = false;
};

}  // namespace Velmora::Recording::UI
