/*
 * Passes clicks on two arrows to the environment switcher and hides the arrows while the song
 * selector is open. Visibility is polled in Update, not driven by events.
 */
#include "game/screens/EnvironmentSwitchUi.h"

#include "engine/ui/Button.h"
#include "game/environment/EnvironmentSwitcher.h"
#include "game/screens/SongSelector.h"

namespace Velmora {
namespace {

bool IsWithin(const SceneObject* target, const Button* button) {
    return target && button && target->IsWithin(button->Object());
}

}  // namespace

bool EnvironmentSwitchUi::IsSwitchButton(const SceneObject* target) const {
    // A touch can land on a child of a button, such as its icon, so ancestry is tested rather than
    // equality.
    return IsWithin(target, previousButton) || IsWithin(target, nextButton);
}

void EnvironmentSwitchUi::OnPrevious() {
    if (auto* switcher = EnvironmentSwitcher::Instance()) switcher->Previous();
}

void EnvironmentSwitchUi::OnNext() {
    if (auto* switcher = EnvironmentSwitcher::Instance()) switcher->Next();
}

void EnvironmentSwitchUi::Awake() {
    if (previousButton) previousButton->onClick.Add(*this, [this] { OnPrevious(); });
    if (nextButton) nextButton->onClick.Add(*this, [this] { OnNext(); });
}

void EnvironmentSwitchUi::Update() {
    const auto* selector = Recording::UI::SongSelector::Active();
    // Without an active selector the arrows stay visible.
    const bool shown = !selector || !selector->IsOpen();
    for (const Button* button : {previousButton.Get(), nextButton.Get()}) {
        // Comparing first limits SetActive to real changes instead of calling it each frame.
        if (button && button->Object().ActiveSelf() != shown) button->Object().SetActive(shown);
    }
}

}  // namespace Velmora
