/*
 * Turns a click into a change of the shared note style and keeps the caption matching it. The
 * click doesn't touch the text: Refresh runs on the style's change event, and on a change of
 * language.
 */
#include "game/score/ChartNoteStyleButton.h"

#include "engine/ui/Button.h"
#include "game/localization/L.h"
#include "game/localization/LocalizationSettings.h"
#include "game/services/ChartNoteStyle.h"

namespace Velmora::Score {

void ChartNoteStyleButton::OnEnable() {
    if (!label) label = Object().GetInChildren<Text>(Inactive::Include);
    Listen(Object().GetOrAdd<Button>().onClick, ChartNoteStyle::Toggle);
    Listen(ChartNoteStyle::Changed(), [this] { Refresh(); });
    Listen(Game::LocalizationSettings::SelectedLocaleChanged(), [this](const auto&) { Refresh(); });
    // The events report only later changes, so the first caption is set here.
    Refresh();
}

void ChartNoteStyleButton::Refresh() {
    if (!label) return;
    label->text =
        ChartNoteStyle::HollowBlow()
            ? L::Get("UI", "ui.chart_hollow_blow", "Switch note style\nCurrent: Hollow blow")
            : L::Get("UI", "ui.chart_solid_blow", "Switch note style\nCurrent: Solid blow");
}

}  // namespace Velmora::Score
