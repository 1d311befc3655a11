#pragma once

#include "engine/ui/Button.h"
#include "game/services/RecordingEvents.h"
#include "game/share/SongShareCard.h"
#include "game/share/SongShareNative.h"
#include "music/songs/SongDefinition.h"

namespace Velmora::Songs::Share {

/// The share screen: the popup that previews a card, the message bar, the offer to share a song
/// that was just heard, and the import of a friend's code.
class SongShareUi final : public Component {
public:
    Ref<SongShareCard> card;  ///< looked up in the scene when unset

    Ref<SceneObject> sharePopup;
    Ref<RawImage> preview;
    Ref<Text> shareTitle;
    Ref<Text> shareStatus;
    Ref<Button> sendButton;        ///< saves the card and says so
    Ref<Button> shareSheetButton;  ///< optional; hands it over without a message
    Ref<Button> closeButton;

    Ref<SceneObject> toast;
    Ref<Text> toastLabel;
    float toastSeconds = 3;

    Ref<SceneObject> sharePrompt;
    Ref<Text> sharePromptLabel;
    Ref<Button> sharePromptButton;
    Ref<Button> sharePromptCloseButton;
    float promptSeconds = 8;

    /// The enabled one, if any.
    static SongShareUi* Active();
    bool IsOpen() const { return sharePopup && sharePopup->ActiveSelf(); }

    /// Opens the popup with the song's card, or says why it cannot be shared.
    void ShareSong(const SongDefinition* song);
    /// Imports the text code on the clipboard, and says how that went.
    void BeginImport();
    void ShowToast(const std::string& text);

    // What the buttons do.
    void SaveToPhotos();
    void Send();
    void Close();
    void ShareFromPrompt();
    void HidePrompt();

    void SetBusy(bool busy);

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnRecordingState(const Recording::RecordingStateChangedEvent& e);
    void ShowPrompt(SongDefinition& song);
    void ShowPreview();
    void ClearPreview();
    Routine HideToastLater();
    Routine HidePromptLater();

    std::string _png;  ///< of the card on show
    std::vector<uint8_t> _payload;
    std::string _fileName = SongShareNative::DefaultFileName;
    RoutineHandle _toastRoutine{};
    RoutineHandle _promptRoutine{};
    Ref<SongDefinition> _promptSong;
    Recording::RecordingState _prevState = Recording::RecordingState::Idle;
    bool _busy = false;
};

}  // namespace Velmora::Songs::Share
