#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Color.h"
#include "engine/scene/Scene.h"
#include "game/environment/EnvironmentScenes.h"

namespace Velmora {

class Camera;
class CanvasGroup;

/// Keeps one environment scene loaded beside the stage, and swaps it behind a dip to white.
class EnvironmentSwitcher final : public Component {
public:
    static constexpr std::string_view PrefKey = "EnvironmentIndex";

    std::vector<std::string> environmentScenes = {
        EnvironmentScene::Classroom, EnvironmentScene::Rooftop, EnvironmentScene::Grassland};
    bool rememberChoice = true;       ///< stores the index chosen last, and restores it at start
    Color fadeColor = Colors::White;  ///< what the screen dips through
    float fadeOutSeconds = 0.35f;     ///< before the old environment is unloaded
    float fadeInSeconds = 0.5f;       ///< once the new one is loaded
    /// Under the dip, between letting the old environment go and loading the new: at most this
    /// long for the pictures to delete what the old one held on the GPU, before the new one is
    /// made in its place.
    float letGoSeconds = 0.25f;
    std::vector<Ref<SceneObject>> keepVisible;  ///< hierarchies that stay above the dip
    /// The render layer that is drawn again above the dip.
    std::string keepVisibleLayer = "FadeKeep";
    /// Draws each other environment once at start, so that no later swap stalls on an upload.
    bool warmUpAllEnvironments = true;

    static EnvironmentSwitcher* Instance();
    /// Cameras hold still: during the warm-up, and in a swap until the new scene is announced.
    static bool CameraFrozen();

    /// Covers the warm-up and a whole swap, its fade back included.
    bool IsSwitching() const { return _switching; }
    /// -1 before the first environment.
    int CurrentIndex() const { return _currentIndex; }
    /// -1 when it is not listed.
    int IndexOf(std::string_view sceneName) const;

    /// Dropped, not queued, while switching.
    void Switch(int index);
    void Next();
    void Previous();

private:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    int Count() const { return int(environmentScenes.size()); }
    int Wrap(int index) const { return (index + Count()) % Count(); }

    /// Whether the start environment is yet to load, or was open before the switcher started.
    enum class StartScene { Load, AlreadyOpen };

    Routine StartupRoutine(int start, StartScene loadStart);
    Routine WarmUpRoutine(int skip);
    Routine SwitchRoutine(int index);
    Routine LetGoRoutine(Scene* old);
    /// Lights the kept hierarchies, and gives the lens its effects, as the old environment did,
    /// while none is loaded.
    void StandInForTheLight();
    void EndStandIn();
    void MakeCurrent(int index, Scene& scene);
    void PublishChanged(Scene& scene);

    CanvasGroup& Overlay();
    void ShowOverlay(float alpha);
    void HideOverlay();
    Routine Fade(float from, float to, float seconds);
    void BeginKeepVisible();
    void EndKeepVisible();

    Ref<CanvasGroup> _fadeGroup;
    Ref<SceneObject> _standIn;
    Ref<Camera> _fadeMainCamera;
    uint32_t _savedCullingMask = 0;
    std::vector<std::pair<Ref<SceneObject>, int>> _savedLayers;
    int _currentIndex = -1;
    bool _switching = false;
};

}  // namespace Velmora
