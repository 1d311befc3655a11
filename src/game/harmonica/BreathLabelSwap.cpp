/*
 * Awake sorts the objects below this one into blow and draw labels by name prefix. From then on
 * each breath event, and each enabling, activates one group and deactivates the other.
 */
#include "game/harmonica/BreathLabelSwap.h"

#include "engine/scene/World.h"

namespace Velmora::Instruments::Harmonica {

void BreathLabelSwap::Awake() {
    if (!harmonica) harmonica = FindFirst<HarmonicaController>();
    for (SceneObject* object : Object().Hierarchy(Inactive::Include)) {
        if (object->name.starts_with(blowPrefix)) {
            _blow.push_back(object);
        } else if (object->name.starts_with(drawPrefix)) {
            _draw.push_back(object);
        }
    }
}

void BreathLabelSwap::OnEnable() {
    Core::EventBus::Listen(this, &BreathLabelSwap::OnBreathChanged);
    // The breath may have changed while this was not listening, so the current one is read.
    // Without a harmonica the blow labels show.
    Apply(harmonica && harmonica->CurrentBreath() == BreathDirection::Draw);
}

void BreathLabelSwap::OnBreathChanged(const BreathModeChangedEvent& e) {
    Apply(e.Direction == BreathDirection::Draw);
}

void BreathLabelSwap::Apply(bool draw) {
    for (SceneObject* label : _blow) {
        if (label) label->SetActive(!draw);
    }
    for (SceneObject* label : _draw) {
        if (label) label->SetActive(draw);
    }
}

}  // namespace Velmora::Instruments::Harmonica
