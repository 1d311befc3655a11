#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/services/RecordingEvents.h"

namespace Velmora::Recording::UI {

/// Plays and pauses the recording. It is dimmed while there is nothing to hear.
class PlayButton final : public Component {
public:
    Ref<Button> playPauseButton;
    Ref<Image> iconImage;  ///< the button's own image, when empty
    std::shared_ptr<Sprite> playSprite;
    std::shared_ptr<Sprite> pauseSprite;
    float disabledAlpha = 0.45f;

    void OnClick();

private:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    static bool TutorialPauseBlocked();
    void OnStateChanged(const RecordingStateChangedEvent& e) { Refresh(e.State); }
    void Refresh(RecordingState state);

    Ref<CanvasGroup> _group;
    std::optional<bool> _dimApplied;
};

}  // namespace Velmora::Recording::UI
