/*
 * Fades a graphic up and down until a song is selected, then disables it.
 */
#include "game/screens/LibraryPromptHighlight.h"

#include "game/progress/GameManager.h"

namespace Velmora::Recording::UI {

void LibraryPromptHighlight::Awake() {
    if (!highlight) highlight = Object().Get<Graphic>();
}

void LibraryPromptHighlight::OnEnable() {
    Core::EventBus::Listen(this, &LibraryPromptHighlight::OnSongChanged);
    // A song chosen before this was enabled sends no further event, so the current selection is
    // checked.
    SetDone(Game::GameManager::SelectedSong() != nullptr);
}

void LibraryPromptHighlight::Update() {
    if (_done || !highlight) return;
    const double phase = Time::Now() * speed;
    // A triangle wave: phase 0 gives 0, 0.5 gives 0.5, 1 gives 1, and 2 is back at 0.
    const double wave = 1 - std::abs(phase - 2 * std::floor(phase / 2) - 1);
    highlight->color.a = Lerp(minAlpha, maxAlpha, float(wave));
}

void LibraryPromptHighlight::SetDone(bool done) {
    _done = done;
    if (highlight) highlight->SetEnabled(!done);
}

}  // namespace Velmora::Recording::UI
