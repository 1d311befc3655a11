/*
 * Stores the choice as a preference, where 1 means hollow and anything else solid, and raises the
 * signal only after a new choice is saved.
 */
#include "game/services/ChartNoteStyle.h"

#include "engine/base/PerRun.h"
#include "engine/platform/Preferences.h"

namespace Velmora::Score::ChartNoteStyle {
namespace {
PerRun<Signal<>> changed;
}

bool HollowBlow() {
    return Preferences::GetInt(PreferenceKey) == 1;
}

void Toggle() {
    Preferences::SetInt(PreferenceKey, HollowBlow() ? 0 : 1);
    Preferences::Flush();
    changed->Raise();
}

Signal<>& Changed() {
    return *changed;
}

void ResetListeners() {
    changed->Clear();
}

}  // namespace Velmora::Score::ChartNoteStyle
