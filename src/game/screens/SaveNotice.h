#pragma once

#include <limits>
#include <optional>
#include <string>

#include "engine/ui/Text.h"
#include "game/progress/SaveEvents.h"

namespace Velmora::Game {

/// Tells the player when their progress could not be saved, at most once in `quietSeconds` unless
/// it was saved in between, and when it is saved again; and, once the opening is over, where a save
/// that could not be read was copied. It waits for the end of a take, whose notes it would cover.
class SaveNotice final : public Component {
public:
    Ref<SceneObject> toast;
    Ref<Text> label;
    float toastSeconds = 4;
    float quietSeconds = 60;
    float setAsideSeconds = 12;

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnSaveWritten(const SaveWrittenEvent& e);
    void Show(SaveOutcome outcome);
    void Show(std::string text, float seconds);
    /// Once, when the saved game has been copied aside.
    void TellOfSetAside();
    /// Until it has been seen for `setAsideSeconds`; other notices wait for it.
    void ShowSetAside();

    std::optional<SaveOutcome> _waiting;
    bool _failureShown = false;  ///< and nothing saved since
    double _failureShownAt = -std::numeric_limits<double>::infinity();
    double _hideAt = 0;
    bool _setAsideTold = false;
    std::optional<std::string> _setAside;  ///< the text that says where the save was copied
    float _setAsideLeft = 0;
};

}  // namespace Velmora::Game
