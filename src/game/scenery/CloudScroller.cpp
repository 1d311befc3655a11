/*
 * Drifts a texture by writing its tiling and offset to the renderer's properties on each update.
 * Resolve must find the texture property first; until it does, `_stId` is empty and Update does
 * nothing.
 */
#include "game/scenery/CloudScroller.h"

#include "engine/scene/World.h"
#include "game/scenery/Ground.h"

namespace Velmora::Game {

void CloudScroller::OnEnable() {
    _renderer = Object().Get<MeshRenderer>();
    Resolve();
}

void CloudScroller::OnValidate() {
    if (IsActiveAndEnabled()) Resolve();
}

void CloudScroller::Resolve() {
    // Cleared first, so that each early return below leaves the drift off.
    _stId.clear();
    if (!_renderer || _renderer->materials.empty() || !_renderer->materials.front()) return;
    const Material& material = *_renderer->materials.front();
    const std::string property =
        textureProperty.empty() ? MainTextureProperty(material) : textureProperty;
    if (!material.Has(property)) return;
    const Vec4 tiling = TilingOf(material, property);
    _tiling = {tiling.x, tiling.y};
    _offset = {tiling.z, tiling.w};
    _stId = property + "_ST";
}

void CloudScroller::Update() {
    const bool playing = World::Current().isPlaying;
    if (_stId.empty() || !_renderer || (!playing && !previewInEditMode)) return;
    // Wrapped to stay below 1, where a repeating texture looks the same: 0.999 plus 0.002 becomes
    // 0.001.
    _offset = glm::fract(_offset + velocity * (playing ? Time::GameDelta() : Time::Delta()));
    _renderer->properties.SetVector(_stId, Vec4(_tiling, _offset));
}

void CloudScroller::OnDisable() {
    if (_renderer && !_stId.empty()) _renderer->properties.Clear();
}

}  // namespace Velmora::Game
