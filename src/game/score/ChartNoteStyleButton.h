#pragma once

#include "engine/ui/Text.h"

namespace Velmora::Score {

/// Makes the button on its object switch the note style, and say which is in use.
class ChartNoteStyleButton final : public Component {
public:
    Ref<Text> label;  ///< the first text below it when empty

    void Refresh();

private:
    void OnEnable() override;
};

}  // namespace Velmora::Score
