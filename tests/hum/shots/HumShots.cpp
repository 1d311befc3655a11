/*
 * Takes pictures of the naming dialog while a hummed tune is being recorded, in the default
 * language and in Chinese.
 */
#include "support/Humming.h"
#include "support/Playthrough.h"

namespace Velmora::Testing {
namespace {

class HumShots : public Playthrough {
protected:
    void HumFor(double seconds) {
        game.device.microphone.voice = Singer{.gapSeconds = 0.14f}.Hum(MajorTune());
        game.StartAsRegular();
        game.Choose("New Song");
        game.Type("Little Star");
        game.Tap("Hum");
        game.Wait(seconds);
    }
};

TEST_F(HumShots, Recording) {
    HumFor(8.2);
    game.Shot("hum");
}

TEST_F(HumShots, RecordingInChinese) {
    // Must come before HumFor, which starts the game.
    game.device.language = "zh-CN";
    HumFor(5);
    game.Shot("hum-zh");
}

}  // namespace
}  // namespace Velmora::Testing
