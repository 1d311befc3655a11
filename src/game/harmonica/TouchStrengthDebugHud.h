#pragma once

#include <deque>

#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/core/Events.h"

namespace Velmora::Instruments::Harmonica {

/// Shows a developer what the device reports of each contact, and what is made of it.
class TouchStrengthDebugHud final : public Component {
public:
    bool show = true;
    float fontScale = 18;   ///< the font's size on a screen 1000 pixels high
    int historyCount = 10;  ///< the live velocities it remembers

private:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    void OnPerformanceNote(const Core::PerformanceNoteEvent& e);
    void Build();
    void LayOut();
    std::string Report() const;

    std::deque<float> _history;  ///< the latest live velocities
    Ref<Canvas> _canvas;
    Ref<Image> _box;
    Ref<Text> _text;
    Ref<Image> _button;
    Ref<Text> _caption;
};

}  // namespace Velmora::Instruments::Harmonica
