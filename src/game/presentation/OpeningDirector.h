#pragma once

#include "engine/render/Texture.h"
#include "game/core/Events.h"
#include "game/environment/EnvironmentScenes.h"
#include "game/presentation/Sequence.h"
#include "game/services/IOpeningSequence.h"

namespace Velmora::Game {

/// The first seconds of the game: the company's logo on black, the bare scene, the title, and then
/// the interface and the tutorial. Whoever has seen it before gets the quick waits.
class OpeningDirector final : public Component, public IOpeningSequence {
public:
    Ref<CanvasGroup> titleGroup;
    /// Root canvases are hidden without being listed.
    std::vector<Ref<SceneObject>> hideDuringOpening;
    std::string openingEnvironmentScene = EnvironmentScene::Classroom;
    float sceneOnlySeconds = 1.5f;
    float titleFadeSeconds = 1;
    float titleHoldSeconds = 2.5f;
    float afterTitleSeconds = 2.5f;
    float uiFadeInSeconds = 1;
    float beforeTutorialSeconds = 0.5f;
    float quickSceneOnlySeconds = 0.3f;
    float quickTitleHoldSeconds = 1.5f;
    float quickAfterTitleSeconds = 0.2f;
    float titleDefocusMeters = 2;

    std::shared_ptr<Sprite> companyLogoSprite;  ///< without one there is no black curtain
    float logoFadeSeconds = 0.5f;
    float logoHoldSeconds = 1.6f;
    float logoRevealSeconds = 0.6f;
    float logoWidthFrac = 0.8f;

    bool CanRun() const override { return titleGroup != nullptr; }

private:
    struct UiFadeIn {
        Ref<CanvasGroup> g;
        bool temp;  ///< added only for the fade
        float alpha;
    };

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnOpeningRequested(const Core::OpeningRequestedEvent&);

    Routine RunCompanyLogo();
    Routine RevealFromLogo();
    Routine Run();
    Routine SettleEnvironment(bool full);
    Routine RevealInFocus();
    Routine ShowTitle(float holdSeconds);
    Routine FadeInterfaceIn();

    void HideInterface();
    void FinishUiFadeIns();
    void CreateLogoOverlay();
    void CreateBlocker();

    bool _running = false;
    Sequence::HiddenObjects _hidden;
    std::vector<UiFadeIn> _uiFadeIns;
    Ref<SceneObject> _blocker;
    Sequence::GestureLock _cameraGestures;
    Ref<SceneObject> _logoOverlay;
    Ref<CanvasGroup> _logoOverlayGroup;
    Ref<CanvasGroup> _logoImageGroup;
    bool _logoDone = true;
    Sequence::AmbienceDuck _ambient;
};

}  // namespace Velmora::Game
