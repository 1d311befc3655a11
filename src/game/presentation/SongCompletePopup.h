#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Events.h"

namespace Velmora::Game {

/// Congratulates the player on a finished song, once the camera is back and no tutorial page is in
/// the way. Its own object must stay active to hear of it.
class SongCompletePopup final : public Component {
public:
    Ref<SceneObject> popup;
    Ref<Text> titleLabel;
    Ref<Text> songLabel;
    Ref<Text> messageLabel;
    Ref<Button> continueButton;
    std::string titleText = "Song complete!";
    std::string unlockedTemplate = "\"{0}\" is unlocked";  ///< {0} is the song's name
    std::string allDoneText = "You've recorded every song";
    float delaySeconds = 1.5f;  ///< real time, from the completion to the popup
    float autoHideSeconds = 0;  ///< 0 waits for the button

    static SongCompletePopup* Active();
    bool IsOpen() const { return popup && popup->ActiveSelf(); }

    void ShowDelayed(std::string songName, std::string message);
    void Show(const std::string& songName, const std::string& message);
    void Hide();

private:
    void Awake() override { Hide(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnSongCompleted(const Core::SongCompletedEvent& e);

    void Wire();
    Routine ShowRoutine(std::string songName, std::string message);
    Routine HideLater();

    RoutineHandle _routine{};
    bool _wired = false;
};

}  // namespace Velmora::Game
