#pragma once

#include "engine/ui/TextField.h"
#include "game/services/StageEvents.h"
#include "music/songs/SongDefinition.h"

namespace Velmora::Songs::Voice {
class VoiceChartRecorder;
}

namespace Velmora::Recording::UI {

/// The song library: a button with the current song's name, the list that it opens, and the dialogs
/// that name, share and delete the player's own songs. Every reference is optional.
class SongSelector final : public Component {
public:
    using SongDefinition = Songs::SongDefinition;

    // The children of a row
    static constexpr std::string_view NameLabel = "Label_Song Name";
    static constexpr std::string_view NumberLabel = "Label_Num";

    Ref<Button> mainButton;
    Ref<Text> mainLabel;
    Ref<SceneObject> selectedMainUi;  ///< stands in for the button in the close-up
    Ref<Text> selectedMainLabel;

    // The list
    Ref<SceneObject> popup;
    Ref<UiRect> popupContent;
    std::function<Button&(SceneObject& parent)> optionTemplate;
    Color unlockedColor{1, 1, 1, 1};
    Color lockedColor{0.55f, 0.55f, 0.55f, 1};
    std::string lockedSuffix = " (Locked)";
    Color selectedColor{1, 0.84f, 0.2f, 1};
    std::shared_ptr<Sprite> selectedBackground;  ///< without one, a tint of `selectedColor`
    Color selectedBackgroundColor{1, 1, 1, 1};
    float selectedBackgroundPixelsPerUnitMultiplier = 6.59f;  ///< scales the sliced border
    float closeDelaySeconds = 0.15f;  ///< how long a chosen row is seen highlighted

    // The two rows at its end
    std::string addSongText = "New Song";
    std::string importSongText = "Import";
    std::string fullSuffix = " (Full)";
    std::shared_ptr<Sprite> addBackground;  ///< without one, a generated rounded fill
    Color addBackgroundColor{1, 1, 1, 1};
    float addBackgroundPixelsPerUnitMultiplier = 6.59f;  ///< scales the sliced border
    Color addSongTextColor{0.1f, 0.1f, 0.1f, 0.5f};
    std::shared_ptr<Sprite> addIcon;
    Color addIconColor{1, 1, 1, 1};
    Vec2 addIconSize{36, 36};           ///< canvas units
    bool addIconPreserveAspect = true;  ///< keeps the icon's shape
    std::shared_ptr<Sprite> importIcon;
    Color importIconColor{1, 1, 1, 1};
    Vec2 importIconSize{36, 36};           ///< canvas units
    bool importIconPreserveAspect = true;  ///< keeps the icon's shape

    // Naming a new song
    Ref<SceneObject> namePopup;
    Ref<TextField> nameInput;
    Ref<Button> nameConfirmButton;
    Ref<Button> nameCancelButton;
    Ref<Text> nameCountLabel;
    Ref<Songs::Voice::VoiceChartRecorder> voiceRecorder;

    // A long press on one of the player's own songs
    float longPressSeconds = 0.6f;  ///< held on a song of the player's own, before its actions open
    Ref<SceneObject> actionPopup;   ///< without one, the press goes straight to deleting
    Ref<Text> actionLabel;
    Ref<Button> actionShareButton;
    Ref<Button> actionDeleteButton;
    Ref<Button> actionCancelButton;
    Ref<SceneObject> deletePopup;
    Ref<Text> deleteLabel;
    Ref<Button> deleteConfirmButton;
    Ref<Button> deleteCancelButton;

    /// The enabled selector, if any.
    static SongSelector* Active();

    /// The list or any of the dialogs.
    bool IsOpen() const;
    void Close();
    /// Refused whenever the main button would be.
    void OpenForTutorial();
    /// The row that shows it, if any.
    Button* OptionButtonOf(const SongDefinition* song) const;
    /// Keeps anything else from translating the two song labels.
    void ClaimSongLabels();

private:
    /// A song's row, and its background as the template made it.
    struct Opt {
        Ref<Button> button;
        Ref<Image> bg;
        Ref<Text> label;
        Ref<SongDefinition> song;
        bool unlocked = false;
        Color normalBgColor = Colors::Clear;
        std::shared_ptr<Sprite> normalSprite;
        float normalPixelsPerUnit = 1;
    };
    struct RowIcon {
        std::shared_ptr<Sprite> sprite;
        Color color;
        Vec2 size;
        bool preserveAspect;
    };

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnSongChanged(const Core::SongChangedEvent&);
    void OnStageFocusStarted(const Game::StageFocusStartedEvent&) { Close(); }
    void OnStageFocusChanged(const Game::StageFocusChangedEvent& e) {
        ApplySelectedMode(e.Focused);
    }
    void OnLocaleChanged();
    void SetTutorialLock(bool locked);
    void RefreshSongLabels();
    void ApplySelectedMode(bool focused);
    void TogglePopup();

    void OpenNamePopup();
    void UpdateNameCount();
    void ConfirmNewCustomSong();
    void CloseNamePopup();
    void OpenActionPopup(SongDefinition* song);
    void ShareFromActionPopup();
    void DeleteFromActionPopup();
    void CloseActionPopup();
    void OpenDeletePopup(SongDefinition* song);
    void ConfirmDeleteCustomSong();
    void CloseDeletePopup();
    void BeginImport();

    // The rows, in SongSelectorRows.cpp
    void Populate();
    void AddSongRow(SongDefinition& song, bool unlocked);
    std::string RowText(const Opt& option) const;
    Button& MakeTrailingOption(std::string text, std::string number, bool enabled,
                               void (SongSelector::*click)(), RowIcon icon);
    static void MakeRowIcon(SceneObject& row, const UiRect* slot, const RowIcon& icon);
    static std::shared_ptr<Sprite> RoundedFillSprite();
    void Choose(SongDefinition* song);
    Routine CloseAfterFlash();
    void SetSelected(const SongDefinition* song);
    void HighlightCurrent();

    std::vector<Opt> _options;
    Ref<Button> _addOption;
    Ref<Button> _importOption;
    RoutineHandle _closeRoutine = RoutineHandle::None;
    Ref<SongDefinition> _pendingDelete;
    Ref<SongDefinition> _pendingAction;
    bool _tutorialButtonLocked = false;
    bool _mainButtonWasInteractable = true;
};

}  // namespace Velmora::Recording::UI
