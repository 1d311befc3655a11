#pragma once

#include <limits>

#include "engine/ui/Text.h"
#include "game/progress/SaveEvents.h"

namespace Velmora::Game {

/// Tells the player when their progress could not be saved, at most once in `quietSeconds`, and
/// when it is saved again. It waits for the end of a take, whose notes it would cover.
class SaveNotice final : public Component {
public:
    Ref<SceneObject> toast;
    Ref<Text> label;
    float toastSeconds = 4;
    float quietSeconds = 60;

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnSaveWritten(const SaveWrittenEvent& e);
    void Show(SaveOutcome outcome);

    std::optional<SaveOutcome> _waiting;
    bool _failureShown = false;  ///< and nothing saved since
    double _failureShownAt = -std::numeric_limits<double>::infinity();
    double _hideAt = 0;
};

}  // namespace Velmora::Game
