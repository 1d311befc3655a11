/*
 * Resolves phrases and writes them into labels or plain fields, once at the start and again on
 * each change of language.
 */
#include "game/localization/LocalizedText.h"

#include "engine/ui/Text.h"
#include "game/localization/L.h"
#include "game/localization/LocalizationSettings.h"

namespace Velmora::Game {

std::string Phrase::Get() const {
    return key.empty() ? english : L::Get(table, key, english);
}

void LocalizedText::Refresh() {
    if (Text* label = Object().Get<Text>()) label->text = phrase.Get();
}

void LocalizedText::OnEnable() {
    Listen(LocalizationSettings::SelectedLocaleChanged(),
           [this](const std::string&) { Refresh(); });
    // Catches up with a change made while the component was disabled.
    Refresh();
}

void Localize(const Component& owner, std::string& field, Phrase phrase) {
    field = phrase.Get();
    // The listener keeps a reference to `field`, which must therefore live as long as the
    // subscription made for `owner`.
    LocalizationSettings::SelectedLocaleChanged().Add(
        owner, [&field, phrase = std::move(phrase)](const std::string&) { field = phrase.Get(); });
}

}  // namespace Velmora::Game
