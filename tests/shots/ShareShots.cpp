/*
 * Imports a shared song from the clipboard, then pictures the toast, the prompt after playback,
 * and the popup with its share card. `Import` has to come first, as it starts the game and leaves
 * a song selected for `ShootPopupAndCard` to share.
 */
#include "game/progress/GameManager.h"
#include "game/screens/SongShareUi.h"
#include "support/Playthrough.h"
#include "support/SharedSongs.h"

namespace Velmora::Testing {
namespace {

class ShareShots : public Playthrough {
protected:
    void Import(const Songs::Share::SharedSong& song) {
        game.StartAsRegular();
        // The code must be on the clipboard before "Import" is chosen.
        game.device.clipboard = TextCodeOf(song);
        game.Choose("Import");
        game.Wait(0.5);
    }
    void ShootPopupAndCard(const std::string& suffix) {
        auto& screen = *Songs::Share::SongShareUi::Active();
        screen.ShareSong(Game::GameManager::SelectedSong());
        game.Wait(4);
        game.Shot("share-popup" + suffix);
        // The card is saved from its own texture, so it keeps its full size whatever the screen's.
        game.SaveShot("share-card" + suffix, screen.preview->texture->Pixels());
        game.Tap("Save Card");
        game.Wait(0.4);
        game.Shot("share-saved" + suffix);
    }
};

TEST_F(ShareShots, ToastPromptPopupAndCard) {
    Import(SharedTake("A Song for Grandma", 24));
    game.Shot("share-toast");
    game.HearPlayback();
    game.Wait(1);
    game.Shot("share-prompt");
    game.Tap("Share Prompt/Close");
    ShootPopupAndCard("");
}

TEST_F(ShareShots, ALongSongWithALongNameInChineseOnATablet) {
    game.device.language = "zh-CN";
    game.device.Resize(1024, 768);
    Import(SharedChart("放学以后在天台上吹给小猫听的一首很长很长的歌", 780));
    ShootPopupAndCard("-zh");
}

}  // namespace
}  // namespace Velmora::Testing
