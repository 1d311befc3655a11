#pragma once

#include "engine/ui/Graphic.h"
#include "game/core/Events.h"

namespace Velmora::Recording::UI {

/// Pulses, inviting the player into the library, until a song has been chosen.
class LibraryPromptHighlight final : public Component {
public:
    Ref<Graphic> highlight;  ///< the one on its own object, when empty
    float minAlpha = 0.15f;
    float maxAlpha = 1;
    float speed = 2.5f;  ///< rises or falls a second

private:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void OnSongChanged(const Core::SongChangedEvent&) { SetDone(true); }
    void SetDone(bool done);

    bool _done = false;
};

}  // namespace Velmora::Recording::UI
