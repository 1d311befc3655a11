/*
 * Lets the player orbit and zoom the overview camera around a point in front of it. Input changes
 * only `_target`; `_current` eases after it, and the pose is rebuilt every frame from the stage's
 * base pose and `_current`, so no error builds up. `_touchStates` remembers for each pointer
 * whether it began over the interface and whether it has become a drag. The controller writes no
 * pose while the stage is in close-up, the rig moves or the camera is frozen.
 */
#include "game/stage/OverviewCameraController.h"

#include "engine/base/PerRun.h"
#include "engine/platform/Input.h"
#include "engine/scene/Gizmos.h"
#include "engine/ui/EventSystem.h"
#include "game/environment/EnvironmentSwitcher.h"
#include "game/stage/StageDirector.h"

namespace Velmora::Game {
namespace {

PerRun<std::vector<RaycastResult>> UiHits;

bool IsOverUi(Vec2 position) {
    EventSystem* events = EventSystem::Current();
    if (!events) return false;
    events->RaycastAll({.position = position}, *UiHits);
    // Only hits from a graphic raycaster count as interface, so an object in the scene under the
    // pointer does not block the orbit.
    return std::ranges::any_of(*UiHits, [](const RaycastResult& hit) {
        return dynamic_cast<GraphicRaycaster*>(hit.module.Get()) != nullptr;
    });
}

float DragThreshold() {
    const EventSystem* events = EventSystem::Current();
    // Without an event system the threshold is 0 and a press drags at once.
    return events ? events->dragThreshold : 0;
}

}  // namespace

void OverviewCameraController::Awake() {
    if (!cameraRig) cameraRig = Object().Get<CameraRig>();
}

void OverviewCameraController::OnEnable() {
    Core::EventBus::Listen(this, &OverviewCameraController::OnFocusStarted);
    Core::EventBus::Listen(this, &OverviewCameraController::OnEnvironmentChanged);
}

void OverviewCameraController::JumpTo(Offsets offsets) {
    // Setting both leaves nothing to ease. Dropping the pointers ends a running drag: a held mouse
    // must be pressed again, while a held finger is taken up as a new touch.
    _current = _target = offsets;
    _touchStates.clear();
}

void OverviewCameraController::LateUpdate() {
    const StageDirector* director = StageDirector::Instance();
    if (!World::Current().isPlaying || EnvironmentSwitcher::CameraFrozen()) return;
    // Leaving before any input is read keeps a drag made during a camera move from showing up as a
    // jump afterwards.
    if ((director && !director->IsOverview()) || (cameraRig && cameraRig->IsMoving())) return;

    ReadMouse();
    ReadTouches();
    // The wheel and the pinch multiply the zoom freely, so it is limited once here, after both.
    _target.zoom = Limited(_target).zoom;
    for (const auto part : {&Offsets::yaw, &Offsets::pitch, &Offsets::zoom}) {
        _current.*part = Approach(_current.*part, _target.*part, smoothing, Time::Delta());
    }
    Object().SetWorldPose(Compose(BasePose(), _current));
}

void OverviewCameraController::ReadMouse() {
    const Pointer& mouse = Input::Mouse();
    // Over the interface the wheel belongs to whatever scrolls there.
    if (std::abs(Input::Wheel()) > 0.01f && !IsOverUi(mouse.position)) {
        // A smaller zoom is closer. Dividing one way and multiplying the other makes a step out
        // undo a step in exactly.
        _target.zoom =
            Input::Wheel() > 0 ? _target.zoom / scrollZoomStep : _target.zoom * scrollZoomStep;
    }

    // Decided at the press and kept until release: a drag begun on a button stays ignored after
    // sliding off it, and an orbit goes on across the interface.
    if (mouse.pressedThisFrame) _touchStates[mouse.id] = {IsOverUi(mouse.position), mouse.position};
    if (!mouse.pressed) _touchStates.erase(mouse.id);
    const auto held = _touchStates.find(mouse.id);
    if (held != _touchStates.end() && !held->second.OverUi) Drag(mouse, held->second);
}

void OverviewCameraController::ReadTouches() {
    const Pointer *first = nullptr, *second = nullptr;
    int pressed = 0;
    for (const Pointer& touch : Input::Touches()) {
        if (!touch.pressed) {
            _touchStates.erase(touch.id);
            continue;
        }
        ++pressed;
        // A finger that went down while this method was not running has no entry yet and is
        // treated as just pressed.
        if (touch.pressedThisFrame || !_touchStates.contains(touch.id)) {
            _touchStates[touch.id] = {IsOverUi(touch.position), touch.position};
        }
        // The first two fingers that began off the interface fill the slots; further ones are
        // ignored.
        if (!_touchStates[touch.id].OverUi && !second) (first ? second : first) = &touch;
    }
    // `pressed` also counts fingers on the interface, so one free finger beside one of those
    // neither pinches nor orbits.
    if (second) {
        Pinch(*first, *second);
    } else if (first && pressed == 1) {
        Drag(*first, _touchStates[first->id]);
    }
}

void OverviewCameraController::Drag(const Pointer& pointer, TouchState& state) {
    // Stays set once the threshold is passed, so returning to the start does not interrupt the
    // orbit.
    if (glm::distance(pointer.position, state.StartPos) >= DragThreshold()) state.Dragging = true;
    if (state.Dragging) AddRotation(pointer.delta);
}

void OverviewCameraController::Pinch(const Pointer& a, const Pointer& b) {
    const float now = glm::distance(a.position, b.position);
    // Taking off each finger's delta gives the spacing one frame ago. From 200 to 250 pixels the
    // zoom is multiplied by 0.8, which moves closer. Spacings of a pixel or less are skipped, as
    // they would divide by almost nothing.
    const float before = glm::distance(a.position - a.delta, b.position - b.delta);
    if (now > 1 && before > 1) _target.zoom *= before / now;
    // The finger that stays down must travel the threshold again before it orbits.
    for (const Pointer* finger : {&a, &b}) _touchStates[finger->id] = {false, finger->position};
}

void OverviewCameraController::AddRotation(Vec2 pixels) {
    // The target itself is limited, so turning back at the edge responds at once. The zoom in
    // `turned` is only a default, which is why just the two angles are copied.
    const Offsets turned = Limited({.yaw = _target.yaw + pixels.x * rotateSensitivity,
                                    .pitch = _target.pitch + pixels.y * rotateSensitivity});
    _target.yaw = turned.yaw;
    _target.pitch = turned.pitch;
}

const OrbitRanges& OverviewCameraController::Ranges() const {
    const auto* profile = EnvironmentCameraProfile::Active();
    // The profile replaces the whole set of ranges; single values are not mixed with the
    // component's own.
    if (profile && profile->overrideMovement) return *profile;
    return *this;
}

OverviewCameraController::Offsets OverviewCameraController::Limited(Offsets offsets) const {
    const OrbitRanges& ranges = Ranges();
    return {Clamp(offsets.yaw, -ranges.maxYaw, ranges.maxYaw),
            Clamp(offsets.pitch, -ranges.maxPitchDown, ranges.maxPitchUp),
            Clamp(offsets.zoom, ranges.minZoomScale, ranges.maxZoomScale)};
}

Pose OverviewCameraController::BasePose() const {
    if (World::Current().isPlaying) {
        return StageDirector::HasInstance() ? StageDirector::Instance()->GetOverviewPose()
                                            : _fallback;
    }
    // Outside play the director is searched for instead of taken from its instance, and without an
    // anchor the object's own pose serves as the base.
    const auto* director = FindFirst<StageDirector>();
    const SceneObject* anchor = director ? director->OverviewAnchor() : nullptr;
    return (anchor ? *anchor : Object()).WorldPose();
}

Vec3 OverviewCameraController::Pivot(const Pose& base) const {
    // The least distance of 0.1 keeps the arm from having no length, which would leave nothing to
    // orbit.
    return base.position + base.rotation * Axis::Forward * std::max(Ranges().pivotDistance, 0.1f);
}

Pose OverviewCameraController::Compose(const Pose& base, Offsets offsets) const {
    // Pitch acts first, about the base's own right axis, then yaw about the world's up, so turning
    // adds no roll.
    const Quat turn =
        AngleAxis(offsets.yaw, Axis::Up) * AngleAxis(offsets.pitch, base.rotation * Axis::Right);
    // Measured from the base rather than from the pivot, so that at rest it is exactly the base.
    const Vec3 arm = Pivot(base) - base.position;
    // Equals the pivot minus the turned and scaled arm. With an arm of 4 m, no turn and a zoom of
    // 0.5 the camera moves 2 m forward.
    Vec3 position = base.position + (arm - turn * arm * offsets.zoom);
    // Only the position is raised, after the orbit, so at the floor the view no longer centres on
    // the pivot.
    if (Ranges().clampMinHeight) position.y = std::max(position.y, Ranges().minCameraHeight);
    return {position, turn * base.rotation};
}

void OverviewCameraController::DrawRangeGizmos(Gizmos& gizmos) const {
    constexpr int Columns = 8, Rows = 4;
    const OrbitRanges& ranges = Ranges();
    const Pose base = BasePose();
    const Vec3 pivot = Pivot(base);
    gizmos.color = Colors::White;
    gizmos.WireSphere(pivot, 0.15f);
    gizmos.Line(base.position, pivot);
    gizmos.WireCube(base.position, Vec3(0.1f));

    const auto drawGrid = [&](float zoom, Color color) {
        // Uses the same `Compose` as the live camera, so the grid also flattens where the height
        // floor acts.
        const auto at = [&](int column, int row) {
            const float yaw = Lerp(-ranges.maxYaw, ranges.maxYaw, float(column) / Columns);
            const float pitch = Lerp(-ranges.maxPitchDown, ranges.maxPitchUp, float(row) / Rows);
            return Compose(base, {yaw, pitch, zoom}).position;
        };
        gizmos.color = color;
        for (int column = 0; column <= Columns; ++column) {
            for (int row = 0; row <= Rows; ++row) {
                // The last column and row have no neighbour to connect to.
                if (column < Columns) gizmos.Line(at(column, row), at(column + 1, row));
                if (row < Rows) gizmos.Line(at(column, row), at(column, row + 1));
                // True at the four corners only, which are tied to the pivot to show the extent of
                // the orbit.
                if (column % Columns == 0 && row % Rows == 0) gizmos.Line(at(column, row), pivot);
            }
        }
    };
    // The three grids show the closest zoom, the resting one and the farthest.
    drawGrid(ranges.minZoomScale, Color::Hex(0xFFA64D));
    drawGrid(1, Color::Hex(0x4DFF80));
    drawGrid(ranges.maxZoomScale, Color::Hex(0x4DA6FF));

    if (!ranges.clampMinHeight) return;
    gizmos.color = Color::Hex(0xFF0000);
    // A flat square at the height floor, 2.5 pivot distances wide; the width is only for display,
    // as the floor applies everywhere.
    gizmos.WireCube({pivot.x, ranges.minCameraHeight, pivot.z},
                    Vec3(1, 0, 1) * (2.5f * ranges.pivotDistance));
}

}  // namespace Velmora::Game
