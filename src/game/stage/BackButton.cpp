#include "game/stage/BackButton.h"

#include "game/services/RecordingServices.h"
#include "game/stage/StageDirector.h"

namespace Velmora::Game {

using namespace Recording;

void BackButton::OnPointerClick(const PointerEvent&) {
    if (RecordingServices::Is(RecordingState::Recording)) RecordingServices::Session()->EndTake();
    // Storing the take may already have sent the stage back.
    StageDirector* stage = StageDirector::Instance();
    if (stage && !stage->IsOverview()) stage->Back();
}

}  // namespace Velmora::Game
