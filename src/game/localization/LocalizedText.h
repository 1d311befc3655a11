#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace Velmora::Game {

/// A text of the string tables with its English, or a text that is the same in every language.
struct Phrase {
    Phrase() = default;
    Phrase(const char* text) : english(text) {}
    Phrase(std::string text) : english(std::move(text)) {}
    Phrase(std::string key, std::string english, std::string table = "UI")
        : key(std::move(key)), english(std::move(english)), table(std::move(table)) {}

    std::string key;
    std::string english;
    std::string table;

    /// In the selected language.
    std::string Get() const;
};

/// Keeps the label on its object in the selected language, while enabled.
class LocalizedText final : public Component {
public:
    Phrase phrase;

    void Refresh();

private:
    void OnEnable() override;
};

/// Fills a text field of `owner` now, and again whenever the language changes.
void Localize(const Component& owner, std::string& field, Phrase phrase);

}  // namespace Velmora::Game
