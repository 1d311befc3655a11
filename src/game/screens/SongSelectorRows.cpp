/*
 * Builds the song list's rows and handles presses on them. Populate clears the old rows, makes one
 * from optionTemplate for each song, adds the trailing rows and ends by colouring the current
 * song's row. A click on a song goes through Choose, which selects it, recolours the list and
 * starts the delayed close. The rows in _options also hold the look that the template gave them,
 * and SetSelected relies on it to undo a highlight.
 */
#include <fmt/core.h>

#include "engine/base/PerRun.h"
#include "game/localization/L.h"
#include "game/progress/GameManager.h"
#include "game/screens/Controls.h"
#include "game/screens/LongPressDetector.h"
#include "game/screens/SongSelector.h"
#include "game/songcode/SongShare.h"

namespace Velmora::Recording::UI {

using namespace Songs::Share;
using Game::GameManager;

namespace {

constexpr float DisabledAlpha = 0.45f;
constexpr float SelectedTintAlpha = 0.28f;

// Filled by the first call of RoundedFillSprite and then shared by the trailing rows.
PerRun<std::shared_ptr<Sprite>> roundedFill;

Text* ChildText(SceneObject& row, std::string_view name) {
    const SceneObject* child = row.FindChild(name);
    return child ? child->Get<Text>() : nullptr;
}

// A template without a child of that name still works: the first text found in the row, shown or
// not, serves as its name.
Text* NameLabelOf(SceneObject& row) {
    Text* label = ChildText(row, SongSelector::NameLabel);
    return label ? label : row.GetInChildren<Text>(Inactive::Include);
}

void DestroyRow(const Button* row) {
    if (row) row->Object().Destroy();
}

}  // namespace

// A null song matches no row, not even one whose own reference is null.
Button* SongSelector::OptionButtonOf(const SongDefinition* song) const {
    for (const Opt& option : _options) {
        if (song && option.song == song) return option.button;
    }
    return nullptr;
}

void SongSelector::Populate() {
    // The members are emptied before the early return below, so that no reference to a destroyed
    // row stays behind when the list cannot be rebuilt.
    for (const Opt& option : std::exchange(_options, {})) DestroyRow(option.button);
    DestroyRow(std::exchange(_addOption, nullptr));
    DestroyRow(std::exchange(_importOption, nullptr));
    const GameManager* game = GameManager::Instance();
    if (!game || !popupContent || !optionTemplate) return;

    for (SongDefinition* song : game->AllSongs()) {
        if (song) AddSongRow(*song, game->IsUnlocked(song));
    }

    // At the limit for custom songs both trailing rows stay in the list, but greyed, unpressable
    // and marked as full.
    const bool enabled = game->CanAddCustomSong();
    const std::string suffix = enabled ? "" : L::Get("UI", "ui.full_suffix", fullSuffix);
    _addOption = MakeTrailingOption(L::Get("UI", "ui.new_song", addSongText) + suffix, "+", enabled,
                                    &SongSelector::OpenNamePopup,
                                    {addIcon, addIconColor, addIconSize, addIconPreserveAspect});
    _addOption->Object().name = "New Song";
    if (SongShare::Enabled) {
        _importOption = MakeTrailingOption(
            L::Get("UI", "ui.import", importSongText) + suffix, "↓", enabled,
            &SongSelector::BeginImport,
            {importIcon, importIconColor, importIconSize, importIconPreserveAspect});
        _importOption->Object().name = "Import";
    }
    // Fresh rows have the template's colours until this runs.
    HighlightCurrent();
}

void SongSelector::AddSongRow(SongDefinition& song, bool unlocked) {
    Button& button = optionTemplate(popupContent->Object());
    SceneObject& row = button.Object();
    // This reference holds only until the next emplace_back, which may move the rows. The handlers
    // below therefore capture the song and not the option.
    Opt& option =
        _options.emplace_back(Opt{button, ImageOf(&button), NameLabelOf(row), song, unlocked});
    // Saved before SetSelected first changes the background, since it restores these values when
    // the row is no longer selected.
    if (option.bg) {
        option.normalBgColor = option.bg->color;
        option.normalSprite = option.bg->sprite;
        option.normalPixelsPerUnit = option.bg->pixelsPerUnitMultiplier;
    }
    // The row is already in _options, so its size is the number counted from one: the first song
    // gets "01", the twelfth "12".
    const std::string number = fmt::format("{:02}", _options.size());
    row.name = "Song " + number;
    SetText(option.label, RowText(option));
    SetText(ChildText(row, NumberLabel), number);
    button.interactable = unlocked;

    Ref<LongPressDetector> longPress;
    // Other rows get no detector, and their clicks always choose the song.
    if (unlocked && song.isCustomize) {
        longPress = row.Add<LongPressDetector>();
        longPress->holdSeconds = longPressSeconds;
        longPress->OnLongPress = [self = Ref(this), song = option.song] {
            if (!self) return;
            SongShare::Enabled ? self->OpenActionPopup(song) : self->OpenDeletePopup(song);
        };
    }
    // A click that comes after the long press has fired is dropped, so that holding a row opens
    // its dialog without also choosing the song.
    button.onClick.Add(*this, [this, longPress, song = option.song] {
        if (!longPress || !longPress->Fired()) Choose(song);
    });
}

std::string SongSelector::RowText(const Opt& option) const {
    return L::SongName(option.song) +
           (option.unlocked ? "" : L::Get("UI", "ui.locked_suffix", lockedSuffix));
}

Button& SongSelector::MakeTrailingOption(std::string text, std::string number, bool enabled,
                                         void (SongSelector::*click)(), RowIcon icon) {
    Button& button = optionTemplate(popupContent->Object());
    SceneObject& row = button.Object();
    if (Image* background = ImageOf(&button)) {
        background->sprite = addBackground ? addBackground : RoundedFillSprite();
        // The generated fill has to be sliced, or its round corners would stretch with the row. A
        // sprite set in addBackground keeps the template's image type.
        if (!addBackground) background->type = Image::Type::Sliced;
        background->color = addBackgroundColor;
        background->pixelsPerUnitMultiplier = addBackgroundPixelsPerUnitMultiplier;
    }

    // White leaves the hue alone, so only alpha is scaled: the default text alpha of 0.5 becomes
    // 0.5 * 0.45 = 0.225 on a disabled row.
    const Color dimming = Colors::White.WithAlpha(enabled ? 1 : DisabledAlpha);
    const auto write = [&](Text* label, std::string words) {
        if (!label) return;
        label->text = std::move(words);
        label->color = addSongTextColor * dimming;
    };
    write(NameLabelOf(row), std::move(text));
    Text* slot = ChildText(row, NumberLabel);
    // The icon takes the place of the number label. Without a sprite, the label shows the sign
    // passed in as number.
    if (icon.sprite) {
        SetShown(slot, false);
        icon.color = icon.color * dimming;
        MakeRowIcon(row, slot ? &slot->GetRect() : nullptr, icon);
    } else {
        write(slot, std::move(number));
    }

    button.interactable = enabled;
    Wire(&button, this, click);
    return button;
}

void SongSelector::MakeRowIcon(SceneObject& row, const UiRect* slot, const RowIcon& icon) {
    UiRect& rect = AddRect(row, "Icon").SetSizeDelta(icon.size);
    // Copying the slot's anchors, pivot and position puts the icon where the number would have
    // been. A row without a slot gets it near the left edge, at mid height.
    if (slot) {
        rect.SetAnchors(slot->AnchorMin(), slot->AnchorMax())
            .SetPivot(slot->Pivot())
            .SetAnchoredPosition(slot->AnchoredPosition());
    } else {
        rect.SetAnchor({0, 0.5f}).SetAnchoredPosition({46, 0});
    }
    Image& image = rect.Object().Add<Image>();
    image.sprite = icon.sprite;
    image.color = icon.color;
    image.preserveAspect = icon.preserveAspect;
    // Keeps the icon from catching presses meant for the row.
    image.raycastTarget = false;
}

std::shared_ptr<Sprite> SongSelector::RoundedFillSprite() {
    if (*roundedFill) return *roundedFill;
    constexpr int Side = 48;
    constexpr float Radius = 22;
    Bitmap picture(Side, Side);
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x) {
            const Vec2 center = Vec2(x, y) + 0.5f;
            // Clamping to 22..26 gives the nearest point of the inner square, so this is the
            // distance from it. The corner pixel's centre, 0.5, is 21.5 away on both axes, about
            // 30.4 in all, and 22 - 30.4 + 0.5 clamps to alpha 0. Halfway along an edge the
            // distance is 21.5 and alpha is 1. The added half pixel centres the soft edge on the
            // radius.
            const float outside = glm::distance(center, glm::clamp(center, Radius, Side - Radius));
            picture.At(x, y) = Colors::White.WithAlpha(Clamp01(Radius - outside + 0.5f)).ToBytes();
        }
    }
    // A border of 22 on each side of 48 pixels leaves 4 in the middle to stretch, while the
    // corners keep their shape.
    return *roundedFill = std::make_shared<Sprite>(Sprite{
               .texture = std::make_shared<Texture>(std::move(picture)), .border = Vec4(Radius)});
}

void SongSelector::Choose(SongDefinition* song) {
    if (GameManager* game = GameManager::Instance()) game->SelectSong(song);
    SetSelected(song);
    // Choosing another row during the delay starts it anew, so the later choice is also seen
    // highlighted.
    StopRoutine(_closeRoutine);
    _closeRoutine = StartRoutine(CloseAfterFlash());
}

Routine SongSelector::CloseAfterFlash() {
    // With a delay of zero or less the list closes without waiting.
    if (closeDelaySeconds > 0) co_await WaitSeconds(closeDelaySeconds);
    Close();
}

// Rewrites every row, so the one selected before falls back to its normal look. A locked song is
// never shown as selected, and null clears the highlight.
void SongSelector::SetSelected(const SongDefinition* song) {
    for (const Opt& option : _options) {
        const bool selected = song && option.song == song && option.unlocked;
        if (option.label) {
            option.label->color = selected          ? selectedColor
                                  : option.unlocked ? unlockedColor
                                                    : lockedColor;
        }
        if (!option.bg) continue;
        const bool ownSprite = selected && selectedBackground;
        option.bg->sprite = ownSprite ? selectedBackground : option.normalSprite;
        option.bg->pixelsPerUnitMultiplier =
            ownSprite ? selectedBackgroundPixelsPerUnitMultiplier : option.normalPixelsPerUnit;
        // Without a sprite for the selected row, the template's sprite stays and takes
        // selectedColor at alpha 0.28.
        option.bg->color = ownSprite  ? selectedBackgroundColor
                           : selected ? selectedColor.WithAlpha(SelectedTintAlpha)
                                      : option.normalBgColor;
    }
}

void SongSelector::HighlightCurrent() {
    SetSelected(GameManager::SelectedSong());
}

}  // namespace Velmora::Recording::UI
