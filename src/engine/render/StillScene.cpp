/*
 * Sorts draw items into those that stand still and those that move, and keeps a picture of the
 * still ones for as long as they and the setting stay the same. `Deal` compares the items with
 * those of its last call and says whether such a picture is to be used; `Keep` then draws it if it
 * is out of date and copies it into the scene. `Keep` relies on the flag that `Deal` leaves, so
 * `Deal` comes first.
 */
#include "engine/render/StillScene.h"

#include <cstring>
#include <set>

namespace Velmora {
namespace {

bool SameView(const ViewUniforms& a, const ViewUniforms& b) {
    // What stands still is drawn without the time: only shaders that animate read it.
    ViewUniforms timeless = b;
    timeless.eyeAndTime.w = a.eyeAndTime.w;
    // Bytes are compared, so even 0 against -0 counts as another view, which costs no more than a
    // redraw.
    return std::memcmp(&a, &timeless, sizeof a) == 0;
}

bool SameProperties(const FrozenProperties* a, const FrozenProperties* b) {
    // Having no properties is the same as having an empty set of them.
    if (!a || !b) return (!a || a->IsEmpty()) && (!b || b->IsEmpty());
    return *a == *b;
}

/// Whether the two would look the same in a picture.
bool SameLook(const DrawItem& a, const DrawItem& b) {
    return a.mesh == b.mesh && a.range.firstIndex == b.range.firstIndex &&
           a.range.indexCount == b.range.indexCount && a.revision == b.revision &&
           a.instances == b.instances && *a.material == *b.material &&
           SameProperties(a.properties.get(), b.properties.get()) &&
           a.receiveShadows == b.receiveShadows;
}

}  // namespace

bool StillScene::Setting::operator==(const Setting& other) const {
    return size == other.size && SameView(view, other.view) && background == other.background &&
           pass.depthOnly == other.pass.depthOnly && pass.hasShadows == other.pass.hasShadows &&
           pass.hasCookie == other.pass.hasCookie && cookie == other.cookie &&
           stillShadows == other.stillShadows;
}

bool StillScene::MayStandStill(const DrawItem& item) {
    const MaterialRecord& material = *item.material;
    // `SameLook` does not compare `arguments`, and `SameView` ignores the time that animated
    // shaders read, so such items could change unnoticed in a kept picture.
    return !item.IsBlended() && !item.arguments && !material.shader->IsAnimated() &&
           !material.properties.HasBuffers() && !(item.properties && item.properties->HasBuffers());
}

bool StillScene::Deal(const Setting& setting, std::span<const DrawItem> items,
                      std::vector<DrawItem>& still, std::vector<DrawItem>& moving) {
    std::map<Key, DrawItem> now;
    std::vector<Key> stillKeys;
    for (const DrawItem& item : items) {
        // The last part of the key tells apart items that share a mesh and first index: three of
        // them get 0, 1 and 2 in the order they come. If they change places between calls, each is
        // compared with another's former state and may count as moving.
        Key key(item.mesh.get(), item.range.firstIndex, 0);
        while (now.contains(key)) ++std::get<2>(key);
        const auto before = _last.find(key);
        const bool stands =
            MayStandStill(item) && before != _last.end() && SameLook(before->second, item);
        if (stands) stillKeys.push_back(key);
        (stands ? still : moving).push_back(item);
        now.emplace(key, item);
    }
    if (!_pieces.empty()) {
        std::set<PiecesKey> standing;
        for (const DrawItem& item : still) standing.insert(PiecesKeyOf(item));
        // Pieces are dropped once no still item uses them, so a mesh that starts to move has to be
        // divided again later.
        std::erase_if(_pieces, [&](const auto& entry) { return !standing.contains(entry.first); });
    }
    // A picture is begun only when the same items stood still in the last call too. With one
    // unchanging item and setting, the first call finds it moving, the second still but not yet
    // steady, and the third returns true; from the fourth on the kept picture is current. This has
    // to be worked out before the `_last` members are overwritten.
    const bool steady = _lastSetting == setting && _lastStill == stillKeys;
    _last = std::move(now);
    _lastSetting = setting;
    _lastStill = std::move(stillKeys);

    _keptIsCurrent = _keptSetting == setting && _kept.size() == still.size() &&
                     std::ranges::equal(_kept, still, SameLook);
    if (_keptIsCurrent) return true;
    // What no longer fits is let go, and with it the meshes of a place that was left.
    _kept.clear();
    _keptSetting.reset();
    if (!steady || still.empty()) return false;
    // The next `Deal` takes these items as already drawn, so a true result has to be followed by
    // `Keep`.
    _kept = still;
    _keptSetting = setting;
    return true;
}

StillScene::PiecesKey StillScene::PiecesKeyOf(const DrawItem& item) {
    return {item.mesh.get(), item.range.firstIndex, item.range.indexCount, item.revision};
}

const MeshPieces& StillScene::PiecesOf(const DrawItem& item) {
    const PiecesKey key = PiecesKeyOf(item);
    auto found = _pieces.find(key);
    if (found == _pieces.end()) found = _pieces.try_emplace(key, item.mesh, item.range).first;
    return found->second;
}

void StillScene::Keep(const std::function<void()>& draw, const Surface& scene) {
    if (!_surface || _surface->Size() != scene.Size())
        _surface.emplace(scene.Size(), Surface::Format::Rgba8, Surface::Depth::Yes);
    if (!_keptIsCurrent) {
        _surface->BeginDrawing();
        draw();
        _keptIsCurrent = true;
    }
    scene.CopyAll(*_surface);
}

}  // namespace Velmora
