#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Bitmap.h"
#include "engine/base/Geometry.h"

// Textures, meshes and materials are plain memory until they are first drawn, so a game that
// never draws needs no graphics. Texture coordinates have v = 0 at the bottom of the picture.
namespace Velmora {

struct TextureOptions {
    std::string name;
    bool smooth = true;  ///< false shows each texel as a square
    bool repeat = false;
    bool mipmaps = false;
};

class Texture {
public:
    explicit Texture(Bitmap picture, TextureOptions options = {});
    /// "sprites/play" is assets/sprites/play.png, with mipmaps.
    static std::shared_ptr<Texture> Load(std::string_view name);

    const std::string& Name() const;
    int Width() const;
    int Height() const;
    /// Its size may change.
    void SetPixels(Bitmap picture);
};

/// Something other than the screen for a camera to draw into: 8-bit RGBA with depth.
class RenderTarget {
public:
    RenderTarget(int width, int height, std::string name = {});

    int Width() const;
    int Height() const;
    /// Waits for the drawing to finish.
    Bitmap ReadPixels() const;
};

/// A picture for the interface.
struct Sprite {
    std::shared_ptr<Texture> texture;
    float pixelsPerUnit = 100;
    Vec4 border{0};  ///< left, bottom, right, top in pixels: what slicing leaves unstretched
    Vec2 pivot{0.5f};
    Rect uv{{0, 0}, {1, 1}};

    /// "play" is assets/sprites/play.svg, at 200 pixels per unit so that a unit of the drawing is
    /// a canvas unit. "panel.9-32.svg" is found as "panel" and has a border of 32 units all round.
    static std::shared_ptr<Sprite> Load(std::string_view name);

    Vec2 PixelSize() const;
};

}  // namespace Velmora
