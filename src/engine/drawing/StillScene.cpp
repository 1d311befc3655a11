/*
 * Compares each picture's items and setting with the last picture's, and keeps a drawn copy of the
 * still items once two pictures running agree on them. `Deal` comes first in a picture: it sorts
 * the items, decides whether the kept list fits, and notes how many shares lag behind the clouds.
 * `Keep` may follow only when `Deal` returned true, since it reads `_keptSetting`; it draws all,
 * one share or nothing, then copies the result into the scene. Indices given to `CookieOf` count
 * along the still list of that same `Deal`.
 */
#include "engine/drawing/StillScene.h"

#include <cmath>
#include <cstring>
#include <set>

#include <glm/common.hpp>

namespace Velmora {
namespace {

bool SameView(const ViewUniforms& a, const ViewUniforms& b) {
    // What stands still is drawn without the time: only shaders that animate read it.
    ViewUniforms timeless = b;
    timeless.eyeAndTime.w = a.eyeAndTime.w;
    return std::memcmp(&a, &timeless, sizeof a) == 0;
}

}  // namespace

bool StillScene::Setting::operator==(const Setting& other) const {
    return size == other.size && SameView(view, other.view) && background == other.background &&
           pass.depthOnly == other.pass.depthOnly && pass.hasShadows == other.pass.hasShadows &&
           pass.hasCookie == other.pass.hasCookie && cookie == other.cookie &&
           stillShadows == other.stillShadows;
}

bool StillScene::Drifted(const Setting& before, const Setting& now) {
    Setting still = now;
    still.view.cookie.x = before.view.cookie.x;
    still.view.cookie.y = before.view.cookie.y;
    // The offset goes round a tile.
    const Vec2 drift = glm::fract(Vec2(now.view.cookie - before.view.cookie) + 0.5f) - 0.5f;
    // Going from 0.9995 to 0.0005 is a drift of 0.001, not -0.999: -0.999 + 0.5 has the fraction
    // 0.501, less 0.5. Only the offset was evened out above, so a change of the cookie's scale
    // fails the comparison.
    return still == before && std::abs(drift.x) <= MostDrift && std::abs(drift.y) <= MostDrift;
}

bool StillScene::Deal(const Setting& setting, std::span<const DrawItem> items,
                      std::vector<DrawItem>& still, std::vector<DrawItem>& moving) {
    std::map<Key, DrawItem> now;
    std::vector<Key> stillKeys;
    for (const DrawItem& item : items) {
        Key key(item.mesh.get(), item.range.firstIndex, 0);
        while (now.contains(key)) ++std::get<2>(key);
        const auto before = _last.find(key);
        // An item needs a like one in the last picture to stand, so a new one is drawn as moving
        // at first.
        const bool stands = !item.IsBlended() && item.MayStandStill() && before != _last.end() &&
                            before->second.LooksAs(item);
        if (stands) stillKeys.push_back(key);
        (stands ? still : moving).push_back(item);
        now.emplace(key, item);
    }
    if (!_pieces.empty()) {
        std::set<PiecesKey> standing;
        for (const DrawItem& item : still) standing.insert(PiecesKeyOf(item));
        std::erase_if(_pieces, [&](const auto& entry) { return !standing.contains(entry.first); });
    }
    // This has to be worked out before the last picture's records are replaced below. Keeping
    // starts with the third like picture at the earliest: the first has nothing to compare with,
    // the second finds still items but an empty `_lastStill`, and the third finds the same keys.
    const bool steady = _lastSetting && Drifted(*_lastSetting, setting) && _lastStill == stillKeys;
    _last = std::move(now);
    _lastSetting = setting;
    _lastStill = std::move(stillKeys);

    _keptIsCurrent = _keptSetting && Drifted(*_keptSetting, setting) &&
                     _kept.size() == still.size() &&
                     std::ranges::equal(_kept, still, &DrawItem::LooksAs);
    if (_keptIsCurrent) {
        if (_keptSetting->view.cookie != setting.view.cookie) _sharesBehind = _shareStarts.size();
        // The setting follows the clouds, so `MostDrift` limits the step between two pictures and
        // not the whole way drifted since the items were kept.
        _keptSetting = setting;
        return true;
    }
    // What no longer fits is let go, and with it the meshes of a place that was left.
    _kept.clear();
    _keptSetting.reset();
    if (!steady || still.empty()) return false;
    _kept = still;
    _keptSetting = setting;
    CutIntoShares();
    return true;
}

void StillScene::CutIntoShares() {
    const auto triangles = [](const DrawItem& item) {
        return double(item.range.indexCount / 3) * double(item.instances.size());
    };
    double total = 0;
    for (const DrawItem& item : _kept) total += triangles(item);
    _shareStarts.clear();
    double before = 0;
    for (size_t i = 0; i < _kept.size(); ++i) {
        // A share begins once the triangles before it reach its part of the total: 16 items of 100
        // triangles give shares of two, as each part is 200. An item is never split, so a few
        // large ones make fewer shares.
        if (_shareStarts.empty() || before >= total * double(_shareStarts.size()) / DriftShares)
            _shareStarts.push_back(i);
        before += triangles(_kept[i]);
    }
    _nextShare = 0;
    _sharesBehind = 0;
}

Vec4 StillScene::CookieOf(size_t index) const {
    // The first start beyond `index` belongs to the next share: with starts 0, 2 and 4, index 3
    // finds the 4 and so lies in share 1.
    const auto after = std::ranges::upper_bound(_shareStarts, index);
    if (after == _shareStarts.begin() || _shareCookies.empty()) return _keptSetting->view.cookie;
    return _shareCookies[size_t(after - _shareStarts.begin()) - 1];
}

StillScene::PiecesKey StillScene::PiecesKeyOf(const DrawItem& item) {
    return {item.mesh.get(), item.range.firstIndex, item.range.indexCount, item.revision};
}

const MeshPieces& StillScene::PiecesOf(const DrawItem& item) {
    const PiecesKey key = PiecesKeyOf(item);
    auto found = _pieces.find(key);
    if (found == _pieces.end()) found = _pieces.try_emplace(key, item.mesh, item.range).first;
    // The reference holds until a later `Deal` finds that the item no longer stands and erases its
    // pieces.
    return found->second;
}

void StillScene::LetGoOfSurface() {
    _surface.reset();
    _keptIsCurrent = false;
}

void StillScene::Keep(const Drawer& draw, const Surface& scene) {
    if (!_surface || _surface->Size() != scene.Size())
        _surface.emplace(scene.Size(), Surface::Format::Rgba8, Surface::Depth::Yes);
    if (!_keptIsCurrent) {
        _surface->BeginDrawing();
        draw(_kept, true);
        _keptIsCurrent = true;
        _sharesBehind = 0;
        _shareCookies.assign(_shareStarts.size(), _keptSetting->view.cookie);
    } else if (_sharesBehind > 0) {
        // Drawn again over itself, a share takes the clouds as they are now wherever it shows.
        _shareCookies[_nextShare] = _keptSetting->view.cookie;
        const size_t begin = _shareStarts[_nextShare];
        // Moving on first gives the share's end as the next one's start. With starts 0, 2 and 5
        // among 7 items, the last share begins at 5, wraps to 0 and so ends at 7.
        _nextShare = (_nextShare + 1) % _shareStarts.size();
        const size_t end = _nextShare == 0 ? _kept.size() : _shareStarts[_nextShare];
        _surface->BeginDrawing();
        draw(std::span(_kept).subspan(begin, end - begin), false);
        --_sharesBehind;
    }
    scene.CopyAll(*_surface);
}

}  // namespace Velmora
