#include "app/Performers.h"

#include "app/Environments.h"
#include "engine/scene/Resources.h"
#include "game/performers/CatBeatDriver.h"
#include "game/performers/CatFaceDriver.h"
#include "game/performers/FaceExpressionDriver.h"
#include "game/performers/HarmonicaHoldBinder.h"
#include "game/performers/PerformerDriver.h"

namespace Velmora::App {

using namespace Instruments::Harmonica;

namespace {

const Vec3 Facing{0, 0, -1};
const Vec3 ChildFace{0, 0.98f, -0.18f};
const Vec3 CatSeat{0.8f, 0, 0.36f};

/// The arms rise and fall with the harmonica.
constexpr float CarrySeconds = 0.5f;

/// A face is paint on the head: it neither casts a shadow nor takes one.
SceneObject& AddFigure(SceneObject& parent, const Model& model) {
    SceneObject& figure = model.Instantiate(parent);
    auto& face = *Node(figure, "Face").Get<MeshRenderer>();
    face.castShadows = face.receiveShadows = false;
    return figure;
}

AnimatorController ChildStates(const Model& model) {
    return {.floats = {{"Blend", 0}, {"Speed", 1}},
            .bools = {{"IsIdle", true}},
            .states = {{.name = "Idle", .motions = {{model.Clip("Idle")}}},
                       {.name = "Playing",
                        .motions = {{model.Clip("Sway"), 0}, {model.Clip("SwayRaised"), 1}},
                        .blendParameter = "Blend",
                        .speedParameter = "Speed"}},
            .transitions = {{"Idle", "Playing", "IsIdle", false, CarrySeconds},
                            {"Playing", "Idle", "IsIdle", true, CarrySeconds}}};
}

ArmSolver& AddArm(SceneObject& child, SceneObject& harmonica, const std::string& side) {
    auto& arm = child.Add<ArmSolver>();
    arm.hand = Node(child, side + "Hand");
    arm.pole = Node(child, side + "ElbowPole");
    arm.target = Node(harmonica, side + "Grip");
    return arm;
}

void AddHarmonica(SceneObject& parent, SceneObject& child) {
    SceneObject& harmonica = Resources::Get<Model>("harmonica")->Instantiate(parent);
    auto& rig = harmonica.Add<HarmonicaRig>();
    rig.mouthAnchor = Node(child, "MouthAnchor");
    rig.referenceRoot = Node(child, "Chest");
    rig.originHoleIndex = 6.5f;
    rig.holeSpacing =
        (Node(harmonica, "Hole1").LocalPosition().x - Node(harmonica, "Hole12").LocalPosition().x) /
        float(rig.maxHole - rig.minHole);
    rig.lowerOffset = {0, -0.17f, -0.03f};

    auto& binder = harmonica.Add<HarmonicaHoldBinder>();
    binder.leftHandHoldAnchor = Node(child, "HoldAnchor");
    binder.transitionDur = CarrySeconds;
    binder.handIK = {AddArm(child, harmonica, "Left"), AddArm(child, harmonica, "Right")};

    auto& bubbles = harmonica.Add<NoteFloatEmitter>();
    bubbles.harmonicaRig = rig;
    bubbles.emitLocalOffset = {-0.025f, 0, -0.1f};  // in front of the fingers
    // Pale and clear, like soap: they pass before the face and behind the falling notes.
    bubbles.saturation = 0.6f;
    bubbles.opacity = 0.56f;
    bubbles.emissionRange = {1, 1.3f};
}

void AddChild(SceneObject& parent) {
    Resources::Get<Model>("stool")->Instantiate(parent);
    const auto model = Resources::Get<Model>("child");
    SceneObject& child = AddFigure(parent, *model);
    child.Add<Animator>().controller = ChildStates(*model);

    auto& performer = child.Add<PerformerController>();
    performer.speedParameter = "Speed";
    performer.hole = 6;
    performer.wobblePoles = {Node(child, "LeftElbowPole"), Node(child, "RightElbowPole")};
    child.Add<PerformerDriver>();
    child.Add<FaceExpressionDriver>().headForwardAxis = Facing;
    AddHarmonica(parent, child);
}

void AddCat(SceneObject& parent) {
    const auto model = Resources::Get<Model>("cat");
    SceneObject& cat = AddFigure(parent, *model);
    cat.SetWorldPose({CatSeat, AngleAxis(18, Axis::Up)});
    cat.Add<Animator>();
    cat.Add<CatBeatDriver>().tailBeatClip = model->Clip("TailBeat");
    auto& face = cat.Add<CatFaceDriver>();
    face.headForwardAxis = Facing;
    face.maxUpAngle = 48;  // from its cushion, the bubbles start higher than it would look
}

}  // namespace

Performers BuildPerformers(Scene& scene) {
    SceneObject& root = scene.AddRoot("Performers");
    AddChild(root);
    AddCat(root);

    SceneObject& face = root.AddChild("Focus Target");
    face.SetPosition(ChildFace);
    return {root, face};
}

}  // namespace Velmora::App
