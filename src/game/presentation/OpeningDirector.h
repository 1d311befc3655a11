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
    /// Switched to first, on a full run.
    std::string openingEnvironmentScene = EnvironmentScene::Classroom;
    float sceneOnlySeconds = 1.5f;        ///< on the bare scene before the title
    float titleFadeSeconds = 1;           ///< in, and again out
    float titleHoldSeconds = 2.5f;        ///< with the title whole
    float afterTitleSeconds = 2.5f;       ///< on the bare scene before the interface
    float uiFadeInSeconds = 1;            ///< of the interface; 0 brings it back at once
    float beforeTutorialSeconds = 0.5f;   ///< once the interface is back
    float quickSceneOnlySeconds = 0.3f;   ///< as `sceneOnlySeconds`, on a quick run
    float quickTitleHoldSeconds = 1.5f;   ///< as `titleHoldSeconds`, on a quick run
    float quickAfterTitleSeconds = 0.2f;  ///< as `afterTitleSeconds`, on a quick run
    /// How far behind the title its depth stamp lies; 0 keeps it sharp.
    float titleDefocusMeters = 2;

    std::shared_ptr<Sprite> companyLogoSprite;  ///< without one there is no black curtain
    float logoFadeSeconds = 0.5f;               ///< in, and again out
    float logoHoldSeconds = 1.6f;               ///< with the logo whole
    float logoRevealSeconds = 0.6f;             ///< for the black curtain to lift
    float logoWidthFrac = 0.8f;                 ///< 0.2 to 0.95, of the screen's width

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
    /// Once the title has gone.
    void LetGoOfTitlePictures();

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
