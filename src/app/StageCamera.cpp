/*
 * Sets up the main camera, two poses for it and the sheet that can block touches, and hands them
 * all to a StageDirector. The poses are empty objects whose place and rotation are what counts, so
 * a view is changed by moving its anchor. Nothing is moved here.
 */
#include "app/StageCamera.h"

#include "engine/render/Camera.h"
#include "engine/render/Lighting.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "game/stage/CameraAutoFocus.h"
#include "game/stage/OverviewCameraController.h"
#include "game/stage/StageDirector.h"

namespace Velmora::App {
namespace {

using namespace Game;

SceneObject& AddAnchor(SceneObject& stage, std::string name, Vec3 eye, Vec3 subject) {
    SceneObject& anchor = stage.AddChild(std::move(name));
    // Poses are given as an eye and a point to look at. The overview looks down 0.53 m over 4.4 m,
    // about 7 degrees.
    anchor.SetWorldPose({eye, LookRotation(subject - eye)});
    return anchor;
}

SceneObject& AddCamera(Scene& scene, SceneObject* focusTarget) {
    SceneObject& object = scene.AddRoot("Main Camera");
    auto& camera = object.Add<Camera>();
    camera.isMain = true;
    camera.fieldOfView = 35;
    // The titles' canvas hangs 0.25 m before the lens, so the near plane has to stay closer than
    // that or they would be cut away.
    camera.nearClip = 0.2f;
    camera.farClip = 250;
    camera.background = Colors::White;
    camera.postProcessing = true;
    camera.redrawOnTopMask = Layers::Mask(Layers::Define(KeepLayer));

    object.Add<CameraRig>();
    object.Add<OverviewCameraController>().pivotDistance = OverviewDistance;
    object.Add<CameraAutoFocus>().target = focusTarget;

    // The lens has this to work on until an environment brings a volume of its own.
    object.Add<Volume>().sharedProfile =
        std::make_shared<VolumeProfile>(VolumeProfile{.depthOfField = DepthOfField{}});
    return object;
}

SceneObject& AddInputBlocker(Scene& scene) {
    SceneObject& blocker = scene.AddRoot("Camera Move Blocker");
    // At 300 the sheet lies over the song-complete popup at 150 and under the credits at 550.
    blocker.Add<Canvas>().sortingOrder = 300;
    blocker.Add<GraphicRaycaster>();
    AddRect(blocker, "Sheet").Stretch().Object().Add<Graphic>();
    return blocker;
}

}  // namespace

void BuildStageCamera(Scene& scene, SceneObject* focusTarget) {
    SceneObject& stage = scene.AddRoot("Stage Director");
    auto& director = stage.Add<StageDirector>();
    director.cameraRig = AddCamera(scene, focusTarget).Get<CameraRig>();
    director.inputBlocker = AddInputBlocker(scene);
    director.overviewAnchor =
        AddAnchor(stage, "Overview Pose", {0.2f, 1.25f, -OverviewDistance}, {0.2f, 0.72f, 0});
    director.closeupAnchor =
        AddAnchor(stage, "Close-up Pose", {0.02f, 1.12f, -2.42f}, {0.02f, 0.88f, 0});
}

}  // namespace Velmora::App
