/*
 * Runs the help screens on the tutorial's panel. PrepareHelp wires the buttons and hides the
 * pages, so it has to come first; ShowHelp then opens the menu and freezes the transport,
 * OpenHelpPage swaps one page for another, and CloseHelp hides everything and releases the
 * transport. They share `_helpPage`, the page on show, which is null while help is closed and
 * makes the later steps do nothing.
 */
#include "game/localization/LocalizedText.h"
#include "game/screens/Controls.h"
#include "game/tutorial/TutorialDirector.h"

namespace Velmora::Tutorial {

using namespace Recording::UI;

namespace {

constexpr float LeastTitleWidth = 1000;

Button* ButtonIn(SceneObject* object) {
    return object ? object->GetInChildren<Button>(Inactive::Include) : nullptr;
}

}  // namespace

void TutorialDirector::PrepareHelp() {
    for (const HelpEntry& entry : helpEntries) {
        if (!entry.page) continue;
        if (Button* button = ButtonIn(entry.button)) {
            // `page` is copied into the handler, because the loop's `entry` is out of scope by the
            // time of a click.
            button->onClick.Add(*this, [this, page = entry.page] { OpenHelpPage(page); });
        }
        PreparePage(entry.page, &TutorialDirector::BackToHelpMenu);
        entry.page->SetActive(false);
    }
    Wire(ButtonIn(helpMenuCloseButton), this, &TutorialDirector::CloseHelp);
    if (helpMenuPage) PreparePageGraphics(*helpMenuPage);
    SetShown(helpMenuPage, false);
}

void TutorialDirector::ShowHelp() {
    if (TutorialGates::IsInputRestricted() || TutorialGates::IsPlaybackProtected()) return;
    // `ConfigureHelpMenuTitle` uses `helpMenuPage` unchecked, so it must be tested before that
    // call.
    if (IsShowing() || !panel || !helpMenuPage) return;
    ConfigureHelpMenuTitle();
    _helpPage = helpMenuPage;
    ShowPage();
    panel->SetActive(true);
    helpMenuPage->SetActive(true);
    FreezeTransport();
}

void TutorialDirector::ConfigureHelpMenuTitle() {
    for (SceneObject* child : helpMenuPage->Children()) {
        auto* binding = child->Get<Game::LocalizedText>();
        const Text* label = child->Get<Text>();
        if (!binding || !label) continue;
        Game::Phrase& title = binding->phrase;
        // Both keys match, so a title that an earlier call has already changed is still found and
        // refreshed.
        if (title.key != "ui.tutorial" && title.key != "ui.tutorial_settings") continue;

        title = {"ui.tutorial_settings", title.english};
        binding->Refresh();
        UiRect& rect = label->GetRect();
        // Widens but does not narrow: 800 becomes 1000, while 1200 stays.
        rect.SetSize({std::max(rect.Size().x, LeastTitleWidth), rect.Size().y});
    }
}

void TutorialDirector::OpenHelpPage(SceneObject* page) {
    // Asking for the page already on show is refused, or it would be switched off and on again.
    if (!_helpPage || !page || page == _helpPage) return;
    _helpPage->SetActive(false);
    page->SetActive(true);
    _helpPage = page;
}

void TutorialDirector::BackToHelpMenu() {
    if (!_helpPage) return;
    if (!helpMenuPage) return CloseHelp();
    ConfigureHelpMenuTitle();
    OpenHelpPage(helpMenuPage);
}

void TutorialDirector::CloseHelp() {
    if (!_helpPage) return;
    // The field is null before the calls below run, so help already counts as closed when
    // `ShowPending` is reached.
    std::exchange(_helpPage, nullptr)->SetActive(false);
    SetShown(helpMenuPage, false);
    SetShown(panel, false);
    ReleaseTransport();
    ShowPending();
}

}  // namespace Velmora::Tutorial
