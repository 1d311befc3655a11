#pragma once

#include "engine/ui/Text.h"

namespace Velmora::Tutorial {

/// Keeps its rectangle, a pointer, just after the first song's name in the open song list.
class AndroidSongSelectionHint final : public Component {
public:
    static constexpr float Gap = 24;
    /// How far up its left edge the pointer's tip is.
    static constexpr float TipHeight = 0.5466667f;

    static void Align(UiRect& hint, Text& label);

private:
    void LateUpdate() override;

    Ref<Text> _label;
    std::string _text;
};

}  // namespace Velmora::Tutorial
