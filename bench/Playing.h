#pragma once

#include <string_view>

#include "engine/scene/World.h"
#include "game/environment/EnvironmentSwitcher.h"
#include "game/performers/NoteFloatEmitter.h"
#include "support/GameDriver.h"

/// As a player who has finished the first three songs, with Jasmine Flower chosen.
inline void ChooseJasmineFlower(Velmora::Testing::GameDriver& game) {
    game.StartAsRegular(R"("completed":["happy_birthday","twinkle_twinkle","ode_to_joy"])");
    game.Choose("Jasmine Flower");
}

/// Then in the meadow, where the bubbles of the notes played linger and stay in sight: a dozen or
/// so in the air at once, where the song alone keeps a few. Gives what blows them.
inline Velmora::Instruments::Harmonica::NoteFloatEmitter& ChooseJasmineFlowerInTheMeadow(
    Velmora::Testing::GameDriver& game) {
    ChooseJasmineFlower(game);
    Velmora::EnvironmentSwitcher::Instance()->Previous();
    game.Wait(2);
    auto& bubbles = *Velmora::FindFirst<Velmora::Instruments::Harmonica::NoteFloatEmitter>();
    bubbles.lifeSeconds = 7;
    bubbles.buoyancy = 0.05f;
    return bubbles;
}

/// Or a take of it, the chart followed to its end, and on to `place`, where it can be played
/// back.
inline void TakeJasmineFlowerTo(Velmora::Testing::GameDriver& game, std::string_view place) {
    ChooseJasmineFlower(game);
    game.Tap("Record");
    game.FollowTheChart();
    Velmora::EnvironmentSwitcher& switcher = *Velmora::EnvironmentSwitcher::Instance();
    switcher.Switch(switcher.IndexOf(place));
}
