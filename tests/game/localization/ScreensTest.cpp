#include <fmt/core.h>

#include "engine/scene/World.h"
#include "game/localization/L.h"
#include "game/localization/LocalizedText.h"
#include "support/Playthrough.h"

namespace Velmora::Testing {
namespace {

using Game::LocalizedText;

class Screens : public Playthrough {};

// A key that is misspelt in a scene would show its English to a Chinese player, and nothing else
// would notice.
TEST_F(Screens, EveryLabelFindsItsTextInChinese) {
    game.device.language = "zh-CN";
    game.Start();
    const std::vector<LocalizedText*> labels = FindAll<LocalizedText>(Inactive::Include);
    ASSERT_GT(labels.size(), 20u);
    for (const LocalizedText* label : labels) {
        const Game::Phrase& phrase = label->phrase;
        if (phrase.key.empty()) continue;
        EXPECT_NE(L::Get(phrase.table, phrase.key, ""), "")
            << phrase.table << " / " << phrase.key << " on " << label->Object().name;
    }
}

}  // namespace
}  // namespace Velmora::Testing
