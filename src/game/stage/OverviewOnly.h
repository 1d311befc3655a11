#pragma once

#include "game/stage/StageDirector.h"

namespace Velmora::Game {

/// Puts `content` away from the moment the camera leaves the overview until it turns back.
class OverviewOnly final : public Component {
public:
    Ref<SceneObject> content;

private:
    void Update() override {
        const StageDirector* director = StageDirector::Instance();
        if (content) content->SetActive(!director || director->IsOverview());
    }
};

}  // namespace Velmora::Game
