/*
 * Times the making and reading of song cards: encoding a QR code, finding the code in a finished
 * card, and drawing the card from a song. `Sharing` runs the game that the last two need, since
 * the card is rendered by an object of the live scene. The decoder's input is prepared before its
 * loop, so neither rendering nor the conversion to luma counts there.
 */
#include <benchmark/benchmark.h>

#include "engine/platform/ImageFile.h"
#include "game/progress/GameManager.h"
#include "game/share/SongShareCard.h"
#include "game/share/SongShareFlow.h"
#include "qr/QrDecoder.h"
#include "qr/QrEncoder.h"
#include "support/GameDriver.h"
#include "support/QrPictures.h"
#include "support/SharedSongs.h"

using namespace Velmora;
using namespace Velmora::Songs::Share;

namespace {

/// The most that a card holds. Budget: 8 ms.
void QrEncode(benchmark::State& state) {
    // 1663 bytes is the byte-mode capacity of a version 40 symbol at level Q.
    const auto bytes = Testing::ArbitraryBytes(1663);
    for (auto _ : state) benchmark::DoNotOptimize(QrEncoder::Encode(bytes, QrEcc::Quartile));
}
BENCHMARK(QrEncode)->Name("QrEncode/V40")->Unit(benchmark::kMillisecond);

/// The running game, with the largest song that a card holds.
class Sharing {
public:
    Sharing() {
        // The game must be running before `GameManager::Instance()` is asked to import the song.
        _game.StartAsRegular();
        _game.DrawFrame();
        _song = Game::GameManager::Instance()->ImportSharedSong(Testing::SharedChart("A", 826));
    }
    std::string MakeCard() const {
        std::string error;
        const SharedSong shared = SongShare::Capture(_song, error).value();
        return FindFirst<SongShareCard>()->RenderPng(&shared, error);
    }

private:
    // Declared before `_song`, so the reference is let go before the game is torn down.
    Testing::GameDriver _game;
    Ref<Songs::SongDefinition> _song;
};

/// Budget: 30 ms.
void QrDecode(benchmark::State& state) {
    // The temporary game ends with this statement and does not run beside the timed decoding.
    const Bitmap card = ImageFile::Decode(Sharing().MakeCard()).value();
    const std::vector<uint8_t> luma = QrDecoder::ToLuma(card);
    std::string error;
    for (auto _ : state) {
        // An empty result means failure, with the reason in `error`.
        if (QrDecoder::Decode(luma, card.width, card.height, error).empty()) {
            state.SkipWithError(error.c_str());
        }
    }
}
BENCHMARK(QrDecode)->Name("QrDecode/Card")->Unit(benchmark::kMillisecond);

/// From the song to the bytes of its PNG. Budget: 150 ms.
void ShareCard(benchmark::State& state) {
    const Sharing sharing;
    for (auto _ : state) benchmark::DoNotOptimize(sharing.MakeCard());
}
BENCHMARK(ShareCard)->Name("Share/Card")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
