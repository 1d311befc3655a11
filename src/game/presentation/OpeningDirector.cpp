/*
 * Stages the opening with two coroutines that meet at _logoDone. Start launches RunCompanyLogo if
 * Awake has put up the black curtain, and an opening request launches Run, which prepares the
 * scene underneath and waits for the logo to finish. Whichever of them is in charge by then lifts
 * the curtain through RevealFromLogo. Run goes on to the title, the interface and the request for
 * the tutorial. OnDisable gives back the hidden objects, the gestures and the ambience.
 */
#include "game/presentation/OpeningDirector.h"

#include "engine/ui/EventSystem.h"
#include "game/environment/EnvironmentSwitcher.h"
#include "game/presentation/TitleStamps.h"
#include "game/progress/GameManager.h"
#include "game/stage/CameraAutoFocus.h"

namespace Velmora::Game {

using namespace Sequence;

namespace {

constexpr int BlockerOrder = 400;
constexpr int CurtainOrder = 600;
// Each patience limits one wait. It is counted in steps that Step caps, so very slow frames make
// it last longer in real time.
constexpr float CurtainPatienceSeconds = 2;
constexpr float EnvironmentPatienceSeconds = 5;
constexpr float FocusPatienceSeconds = 10;

/// A canvas with one sheet over the whole screen that takes every press.
SceneObject& Cover(Scene& scene, std::string name, int order, std::string sheet, Color color) {
    SceneObject& cover = scene.AddRoot(std::move(name));
    cover.Add<Canvas>([&](Canvas& canvas) { canvas.sortingOrder = order; });
    cover.Add<GraphicRaycaster>();
    AddRect(cover, std::move(sheet)).Stretch().Object().Add<Image>().color = color;
    return cover;
}

void DestroyAndForget(Ref<SceneObject>& object) {
    if (object) object->Destroy();
    // Forgetting the object turns a second call into a no-op and lets the tests for a curtain or
    // blocker tell that it is gone.
    object = nullptr;
}

}  // namespace

void OpeningDirector::Awake() {
    if (titleGroup) {
        titleGroup->Object().SetActive(false);
        auto& stamp = Object().Add<TitleImageFocusStamp>();
        stamp.Bind(titleGroup);
        stamp.defocusMeters = titleDefocusMeters;
    }
    if (companyLogoSprite) {
        CreateLogoOverlay();
        // Without a logo the flag keeps its default of true, so Start launches nothing and Run
        // does not wait.
        _logoDone = false;
        _ambient.Duck();
    }
}

void OpeningDirector::OnEnable() {
    Core::EventBus::Listen(this, &OpeningDirector::OnOpeningRequested);
}

void OpeningDirector::Start() {
    if (!_logoDone) StartRoutine(RunCompanyLogo());
}

void OpeningDirector::OnDisable() {
    _hidden.Restore();
    FinishUiFadeIns();
    DestroyAndForget(_blocker);
    // A curtain that is still up means the logo was cut short; it counts as done, or a later run
    // would wait for it. The test has to come before the next line clears the reference.
    _logoDone |= _logoOverlay != nullptr;
    DestroyAndForget(_logoOverlay);
    _ambient.Release();
    _cameraGestures.Release();
}

void OpeningDirector::OnOpeningRequested(const Core::OpeningRequestedEvent&) {
    // A request during a run is dropped. The title is required here because HideInterface uses it
    // unchecked.
    if (!_running && titleGroup) StartRoutine(Run());
}

Routine OpeningDirector::RunCompanyLogo() {
    co_await Fade(_logoImageGroup, 0, 1, logoFadeSeconds);
    co_await Hold(logoHoldSeconds);
    co_await Fade(_logoImageGroup, 1, 0, logoFadeSeconds);
    _logoDone = true;

    // A run lifts the curtain when its scene is ready; without one it must not stay down.
    for (float t = 0; !_running && t < CurtainPatienceSeconds; t += Step()) co_await NextFrame();
    // If a run has begun, RevealInFocus lifts the curtain instead, and the two do not both fade
    // it.
    if (!_running) co_await RevealFromLogo();
}

Routine OpeningDirector::RevealFromLogo() {
    // Comes before the test for a curtain, so the ambience returns even if there is none to lift.
    _ambient.Release();
    if (!_logoOverlay) co_return;
    co_await Fade(_logoOverlayGroup, 1, 0, logoRevealSeconds);
    DestroyAndForget(_logoOverlay);
    // Shown once a run, it would otherwise stay on the GPU for the rest of it.
    if (companyLogoSprite && companyLogoSprite->texture)
        companyLogoSprite->texture->LetGoOfGpuCopy();
}

Routine OpeningDirector::Run() {
    _running = true;
    // Without a saved game the opening counts as unseen and runs in full.
    const bool full = !GameManager::SavedGame() || !GameManager::SavedGame()->OpeningSeen();
    // Must precede CreateBlocker: the blocker is a root canvas outside the exceptions made there,
    // and would be hidden with the rest.
    HideInterface();
    CreateBlocker();
    _cameraGestures.Lock();

    co_await SettleEnvironment(full);
    // Lets at least one frame pass, even when the logo is already done.
    do {
        co_await NextFrame();
    } while (!_logoDone);
    co_await RevealInFocus();

    co_await Hold(full ? sceneOnlySeconds : quickSceneOnlySeconds);
    co_await ShowTitle(full ? titleHoldSeconds : quickTitleHoldSeconds);
    LetGoOfTitlePictures();
    co_await Hold(full ? afterTitleSeconds : quickAfterTitleSeconds);
    co_await FadeInterfaceIn();

    if (IProgressStore* save = GameManager::SavedGame()) save->MarkOpeningSeen();
    co_await Hold(beforeTutorialSeconds);
    Core::EventBus::Publish(Core::TutorialRequestedEvent{});
    DestroyAndForget(_blocker);
    _cameraGestures.Release();
    _running = false;
}

Routine OpeningDirector::SettleEnvironment(bool full) {
    const Ref<EnvironmentSwitcher> switcher = EnvironmentSwitcher::Instance();
    for (float t = 0; t < EnvironmentPatienceSeconds; t += Step()) {
        // A negative index means that no environment is in place yet. A missing switcher ends the
        // wait at once, and a quick run stays in whatever environment it finds.
        if (!switcher || (!switcher->IsSwitching() && switcher->CurrentIndex() >= 0)) break;
        co_await NextFrame();
    }
    if (full && switcher && switcher->CurrentIndex() >= 0) {
        co_await VisitEnvironment(switcher->IndexOf(openingEnvironmentScene));
    }
}

Routine OpeningDirector::RevealInFocus() {
    const Ref<CameraAutoFocus> focus = FindFirst<CameraAutoFocus>();
    // Has to be read while the curtain is up, as RevealFromLogo removes it. With no curtain the
    // focus hunt goes ahead, and the loop below waits for it, up to its patience.
    if (_logoOverlay && focus) focus->SkipOpeningFocus();
    co_await RevealFromLogo();
    for (float t = 0; focus && focus->IsOpeningHunting() && t < FocusPatienceSeconds; t += Step()) {
        co_await NextFrame();
    }
}

Routine OpeningDirector::ShowTitle(float holdSeconds) {
    if (!titleGroup) co_return;
    Ref<Canvas> canvas = titleGroup->Object().GetInParent<Canvas>();
    if (canvas && !canvas->ViewCamera()) canvas = nullptr;
    // Brings the title's canvas to just beyond the near plane, at 0.35 for a near clip of 0.3, so
    // that scenery does not cut in front. The usual distance is kept for the end.
    const float usualDistance =
        canvas ? std::exchange(canvas->planeDistance, canvas->camera->nearClip + 0.05f) : 0;
    co_await Present(titleGroup, titleFadeSeconds, holdSeconds, titleFadeSeconds);
    if (canvas) canvas->planeDistance = usualDistance;
}

void OpeningDirector::LetGoOfTitlePictures() {
    if (!titleGroup) return;
    // Large, and seen only in the opening: they are sent to the GPU again if it is played again.
    for (Image* image : titleGroup->Object().GetAllInChildren<Image>(Inactive::Include)) {
        if (image->sprite && image->sprite->texture) image->sprite->texture->LetGoOfGpuCopy();
    }
}

Routine OpeningDirector::FadeInterfaceIn() {
    _uiFadeIns.clear();
    for (SceneObject* object : _hidden.Restore()) {
        if (uiFadeInSeconds <= 0) continue;
        // Asked before GetOrAdd, after which each object would have a group.
        const bool temp = !object->Get<CanvasGroup>();
        auto& group = object->GetOrAdd<CanvasGroup>();
        _uiFadeIns.push_back({group, temp, group.alpha});
    }
    Routine fade = Ramp(_uiFadeIns.empty() ? 0 : uiFadeInSeconds, [this](float share) {
        for (const UiFadeIn& entry : _uiFadeIns) {
            // Scales the group's own alpha instead of heading for 1: at half time a group of 0.8
            // stands at 0.4.
            if (entry.g) entry.g->alpha = share * entry.alpha;
        }
    });
    co_await fade;
    FinishUiFadeIns();
}

void OpeningDirector::HideInterface() {
    for (SceneObject* object : hideDuringOpening) _hidden.Hide(object);
    for (Canvas* canvas : Canvas::Roots()) {
        SceneObject& object = canvas->Object();
        const SceneObject& title = titleGroup->Object();
        // Spared are canvases under this object's root, the logo's curtain, and those that hold
        // the title or lie within it.
        const bool ours = object.IsWithin(Object().Root()) || &object == _logoOverlay ||
                          title.IsWithin(object) || object.IsWithin(title);
        if (!ours) _hidden.Hide(&object);
    }
}

void OpeningDirector::FinishUiFadeIns() {
    // The list is emptied first, so a second call finds nothing. After a broken fade this jumps
    // straight to the final alphas.
    for (const UiFadeIn& entry : std::exchange(_uiFadeIns, {})) {
        if (!entry.g) continue;
        entry.g->alpha = entry.alpha;
        if (entry.temp) entry.g->Destroy();
    }
}

void OpeningDirector::CreateLogoOverlay() {
    _logoOverlay =
        Cover(Object().GetScene(), "Company Logo Overlay", CurtainOrder, "Black", Colors::Black);
    _logoOverlayGroup = _logoOverlay->Add<CanvasGroup>();

    // A width of 0.8 leaves 0.1 on either side, so the anchors run from 0.1 to 0.9.
    const float margin = (1 - logoWidthFrac) / 2;
    SceneObject& logo = AddRect(*_logoOverlay, "Logo")
                            .SetAnchors({margin, 0.15f}, {1 - margin, 0.85f})
                            .SetOffsets(Vec2(0), Vec2(0))
                            .Object();
    auto& image = logo.Add<Image>();
    image.sprite = companyLogoSprite;
    image.preserveAspect = true;
    image.raycastTarget = false;
    // The logo has a group of its own, so it can fade in and out while the black around it stays
    // whole.
    _logoImageGroup = logo.Add<CanvasGroup>();
    _logoImageGroup->alpha = 0;
}

void OpeningDirector::CreateBlocker() {
    if (_blocker) return _blocker->SetActive(true);
    // Clear, so the scene shows through, yet it still catches presses. Its order of 400 puts it
    // beneath the curtain at 600.
    _blocker =
        Cover(Object().GetScene(), "Opening Input Blocker", BlockerOrder, "Block", Colors::Clear);
}

}  // namespace Velmora::Game
