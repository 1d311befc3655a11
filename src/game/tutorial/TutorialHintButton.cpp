/*
 * Adds a click handler to its object's button on waking; each click looks the director up afresh
 * and does nothing without one.
 */
#include "game/tutorial/TutorialHintButton.h"

#include "engine/scene/World.h"
#include "game/tutorial/TutorialDirector.h"

namespace Velmora::Tutorial {

void TutorialHintButton::Awake() {
    Object().GetOrAdd<Button>().onClick.Add(*this, [] {
        if (auto* director = FindFirst<TutorialDirector>()) director->ShowHelp();
    });
}

}  // namespace Velmora::Tutorial
