#pragma once

#include "engine/render/Texture.h"

namespace Velmora::Core::SoftSprite {

/// A white 64 x 64 disc whose outer three tenths fade away. Made once, and shared.
const std::shared_ptr<Sprite>& Circle();

}  // namespace Velmora::Core::SoftSprite
