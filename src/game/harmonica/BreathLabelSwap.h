#pragma once

#include "game/harmonica/HarmonicaController.h"

namespace Velmora::Instruments::Harmonica {

/// Of the labels below it, shows those of the current breath. It tells them by their names.
class BreathLabelSwap final : public Component {
public:
    std::string blowPrefix = "B_HoleLabel";
    std::string drawPrefix = "D_HoleLabel";
    Ref<HarmonicaController> harmonica;  ///< the first in the scene when empty

    void Apply(bool draw);

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { Apply(false); }
    void OnBreathChanged(const BreathModeChangedEvent& e);

    std::vector<Ref<SceneObject>> _blow;
    std::vector<Ref<SceneObject>> _draw;
};

}  // namespace Velmora::Instruments::Harmonica
