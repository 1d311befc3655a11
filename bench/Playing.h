#pragma once

#include <string_view>

#include "game/environment/EnvironmentSwitcher.h"
#include "support/GameDriver.h"

/// As a player who has finished the first three songs, with Jasmine Flower chosen.
inline void ChooseJasmineFlower(Velmora::Testing::GameDriver& game) {
    game.StartAsRegular(R"("completed":["happy_birthday","twinkle_twinkle","ode_to_joy"])");
    game.Choose("Jasmine Flower");
}

/// Then a take of it, the chart followed to its end, and on to `place`, where it can be played
/// back.
inline void TakeJasmineFlowerTo(Velmora::Testing::GameDriver& game, std::string_view place) {
    ChooseJasmineFlower(game);
    game.Tap("Record");
    game.FollowTheChart();
    Velmora::EnvironmentSwitcher& switcher = *Velmora::EnvironmentSwitcher::Instance();
    switcher.Switch(switcher.IndexOf(place));
}
