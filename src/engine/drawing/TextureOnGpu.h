#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Bitmap.h"
#include "engine/drawing/GpuObject.h"

namespace Velmora {

struct TextureOptions {
    std::string name;
    bool smooth = true;   ///< false shows each texel as a square
    bool repeat = false;  ///< tiles beyond 0 to 1, else clamps to the edge
    bool mipmaps = false;
};

/// What the renderer keeps of a texture: the picture it was handed, and the GPU's copy of it.
/// A texture whose pixels change is handed over anew.
class TextureOnGpu {
public:
    struct Content {
        std::shared_ptr<const Bitmap> picture;  ///< empty while `png` stands in for it
        std::shared_ptr<const std::string> png;
        TextureOptions options;
    };

    explicit TextureOnGpu(Content content) : _content(std::move(content)) {}

    /// Sends it to the GPU if need be. Shaders see the colours multiplied by alpha, so filtering
    /// leaves no fringes.
    void Bind(int unit);
    /// A PNG of the assets as it is drawn; `name` is for the error when it cannot be decoded.
    static Bitmap Decode(std::string_view png, const std::string& name);

private:
    void Upload() const;

    Content _content;
    GpuObject _gpu;
};

}  // namespace Velmora
