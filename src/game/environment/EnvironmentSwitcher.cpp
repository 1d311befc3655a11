#include "game/environment/EnvironmentSwitcher.h"

#include "engine/base/Log.h"
#include "engine/base/PerRun.h"
#include "engine/platform/GlWindow.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Lighting.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "game/environment/EnvironmentChangedEvent.h"

namespace Velmora {
namespace {

constexpr int OverlayOrder = 500;

Ref<EnvironmentSwitcher> instance;
PerRun<bool> cameraFrozen;

std::string Summary(const EnvironmentCameraProfile* profile) {
    if (!profile) return "无(沿用主场景默认)";
    const auto text = [](bool flag) { return flag ? "True" : "False"; };
    return fmt::format("{}(手势范围覆盖={},对焦覆盖={})", profile->Object().name,
                       text(profile->overrideMovement), text(profile->overrideFocus));
}

}  // namespace

EnvironmentSwitcher* EnvironmentSwitcher::Instance() {
    return instance;
}

bool EnvironmentSwitcher::CameraFrozen() {
    return *cameraFrozen;
}

void EnvironmentSwitcher::Awake() {
    instance = this;
}

void EnvironmentSwitcher::OnDestroy() {
    if (instance == this) instance = nullptr;
    *cameraFrozen = false;
}

void EnvironmentSwitcher::Start() {
    for (int i = 0; i < Count(); ++i) {
        if (Scene* open = World::Current().FindScene(environmentScenes[i])) {
            MakeCurrent(i, *open);
            StartRoutine(StartupRoutine(i, StartScene::AlreadyOpen));
            return;
        }
    }
    const int stored = rememberChoice ? Preferences::GetInt(PrefKey) : 0;
    StartRoutine(StartupRoutine(Clamp(stored, 0, Count() - 1), StartScene::Load));
}

int EnvironmentSwitcher::IndexOf(std::string_view sceneName) const {
    const auto found = std::ranges::find(environmentScenes, sceneName);
    if (sceneName.empty() || found == environmentScenes.end()) return -1;
    return int(found - environmentScenes.begin());
}

void EnvironmentSwitcher::Next() {
    if (Count() > 0) Switch(Wrap(_currentIndex + 1));
}

void EnvironmentSwitcher::Previous() {
    if (Count() > 0) Switch(Wrap(_currentIndex - 1));
}

void EnvironmentSwitcher::Switch(int index) {
    if (_switching || index < 0 || index == _currentIndex || index >= Count()) return;
    if (!World::Current().CanLoadScene(environmentScenes[index])) {
        Log::Warning(
            "[EnvironmentSwitcher] Scene \"{}\" is not in Build Settings — run Tolvane > "
            "Environment > Add Environment Switch Buttons (or add it manually).",
            environmentScenes[index]);
        return;
    }
    StartRoutine(SwitchRoutine(index));
}

Routine EnvironmentSwitcher::StartupRoutine(int start, StartScene loadStart) {
    if (warmUpAllEnvironments) co_await WarmUpRoutine(start);
    if (loadStart == StartScene::Load) Switch(start);
}

Routine EnvironmentSwitcher::WarmUpRoutine(int skip) {
    World& world = World::Current();
    _switching = *cameraFrozen = true;
    ShowOverlay(1);
    const double began = Time::Now();
    int warmed = 0;
    for (int i = 0; i < Count(); ++i) {
        const std::string name = environmentScenes[i];
        if (i == skip || world.FindScene(name) || !world.CanLoadScene(name)) continue;
        world.LoadScene(name);
        co_await NextFrame();
        co_await NextFrame();
        if (Scene* scene = world.FindScene(name)) world.UnloadScene(*scene);
        ++warmed;
    }
    Log::Info("[EnvironmentSwitcher] 预热 {} 个环境场景,耗时 {:.2f}s", warmed, Time::Now() - began);
    HideOverlay();
    _switching = *cameraFrozen = false;
    GiveBackFreedMemory();
}

Routine EnvironmentSwitcher::SwitchRoutine(int index) {
    World& world = World::Current();
    const bool fade = _currentIndex >= 0;
    _switching = *cameraFrozen = true;
    if (fade) {
        BeginKeepVisible();
        co_await Fade(0, 1, fadeOutSeconds);
        if (Scene* old = world.FindScene(environmentScenes[_currentIndex])) {
            co_await LetGoRoutine(old);
        }
    }
    MakeCurrent(index, world.LoadScene(environmentScenes[index]));
    // Within the same frame, so that the kept performers are never drawn without a light.
    EndStandIn();
    *cameraFrozen = false;
    if (rememberChoice) {
        Preferences::SetInt(PrefKey, index);
        // At once, as every change the player makes: a game that is killed comes back here.
        Preferences::Flush();
    }
    if (fade) {
        co_await Fade(1, 0, fadeInSeconds);
        EndKeepVisible();
    }
    _switching = false;
    // What the place left behind held is free now, spread among what stays.
    GiveBackFreedMemory();
}

/// The new environment is made only once the old one's memory is free: made while the drawing
/// thread still freed the old one's, it was laid beyond what was being freed. What is free is not
/// handed back to the system first, as the new one takes it up again: it would be faulted in again
/// in the frame that makes the new one, the longest of a change. It is handed back once the change
/// is over.
Routine EnvironmentSwitcher::LetGoRoutine(Scene* old) {
    StandInForTheLight();
    World::Current().UnloadScene(*old);
    // What it held is freed at the end of this frame, and what of that is on the GPU is deleted
    // where the pictures are drawn, by the first picture handed over from the next frame on.
    co_await NextFrame();
    const uint64_t mark = Graphics::PicturesHanded();
    for (float waited = 0; waited < letGoSeconds && !Graphics::PictureDoneSince(mark);
         waited += Time::Delta()) {
        co_await NextFrame();
    }
}

void EnvironmentSwitcher::StandInForTheLight() {
    EndStandIn();
    SceneObject& standIn = Object().AddChild("Light Between Environments");
    _standIn = &standIn;
    if (const Light* sun = Light::Current()) {
        standIn.SetRotation(sun->Object().Rotation());
        Light& light = standIn.Add<Light>();
        light.color = sun->color;
        light.intensity = sun->intensity;
        light.skyFill = sun->skyFill;
        light.groundFill = sun->groundFill;
        light.shadowStrength = sun->shadowStrength;
        light.shadowBounds = sun->shadowBounds;
        light.cookie = sun->cookie;
        light.cookieSize = sun->cookieSize;
        light.cookieOffset = sun->cookieOffset;
        light.fogColor = sun->fogColor;
        light.fogStart = sun->fogStart;
        light.fogEnd = sun->fogEnd;
    }
    standIn.Add<Volume>().sharedProfile = std::make_shared<VolumeProfile>(Volume::CurrentProfile());
}

void EnvironmentSwitcher::EndStandIn() {
    if (SceneObject* standIn = std::exchange(_standIn, nullptr)) standIn->Destroy();
}

void EnvironmentSwitcher::MakeCurrent(int index, Scene& scene) {
    World::Current().SetActiveScene(scene);
    _currentIndex = index;
    PublishChanged(scene);
}

void EnvironmentSwitcher::PublishChanged(Scene& scene) {
    EnvironmentCameraProfile* profile = EnvironmentCameraProfile::FindIn(&scene);
    Log::Info("[EnvironmentSwitcher] 环境 {} 就绪,相机档案:{}", scene.Name(), Summary(profile));
    Core::EventBus::Publish(EnvironmentChangedEvent{scene, profile});
}

CanvasGroup& EnvironmentSwitcher::Overlay() {
    if (_fadeGroup) return *_fadeGroup;
    SceneObject& overlay = Object().AddChild("Environment Fade Overlay");
    overlay.SetActive(false);
    overlay.Add<Canvas>().sortingOrder = OverlayOrder;
    _fadeGroup = overlay.Add<CanvasGroup>();
    _fadeGroup->alpha = 0;
    overlay.Add<GraphicRaycaster>().ranksAsOverlay = true;
    AddRect(overlay, "Fade").Stretch().Object().Add<Image>().color = fadeColor;
    return *_fadeGroup;
}

void EnvironmentSwitcher::ShowOverlay(float alpha) {
    CanvasGroup& overlay = Overlay();
    overlay.alpha = alpha;
    overlay.blocksRaycasts = true;
    overlay.Object().SetActive(true);
}

void EnvironmentSwitcher::HideOverlay() {
    CanvasGroup& overlay = Overlay();
    overlay.alpha = 0;
    overlay.blocksRaycasts = false;
    overlay.Object().SetActive(false);
}

Routine EnvironmentSwitcher::Fade(float from, float to, float seconds) {
    for (float t = 0; t < seconds; t += Time::Delta()) {
        ShowOverlay(Lerp(from, to, t / seconds));
        co_await NextFrame();
    }
    to == 0 ? HideOverlay() : ShowOverlay(to);
}

void EnvironmentSwitcher::BeginKeepVisible() {
    const int layer = Layers::Find(keepVisibleLayer);
    Camera* camera = Camera::Main();
    if (layer < 0 || !camera || keepVisible.empty()) return;

    Canvas& canvas = *Overlay().Object().Get<Canvas>();
    canvas.mode = Canvas::Mode::Camera;
    canvas.camera = camera;
    canvas.planeDistance = camera->nearClip + 0.05f;

    _savedLayers.clear();
    for (SceneObject* root : keepVisible) {
        if (!root) continue;
        for (SceneObject* object : root->Hierarchy(Inactive::Include)) {
            // One root may lie within another: an object's first layer is the one to give back.
            if (object->layer != layer) _savedLayers.emplace_back(object, object->layer);
            object->layer = layer;
        }
    }
    _fadeMainCamera = camera;
    _savedCullingMask = camera->cullingMask;
    camera->cullingMask |= Layers::Mask(layer);
}

void EnvironmentSwitcher::EndKeepVisible() {
    for (const auto& [object, layer] : std::exchange(_savedLayers, {})) {
        if (object) object->layer = layer;
    }
    if (Camera* camera = std::exchange(_fadeMainCamera, nullptr)) {
        camera->cullingMask = _savedCullingMask;
    }
    Overlay().Object().Get<Canvas>()->mode = Canvas::Mode::Overlay;
}

}  // namespace Velmora
