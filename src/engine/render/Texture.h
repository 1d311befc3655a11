#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Bitmap.h"
#include "engine/base/Geometry.h"
#include "engine/drawing/Surface.h"
#include "engine/drawing/TextureOnGpu.h"

// A texture is plain memory until it is first drawn, so a game that never draws needs no graphics:
// the renderer draws its part on the GPU (`TextureOnGpu`), handed what the pixels are when it is
// described. Texture coordinates have v = 0 at the bottom of the picture.
namespace Velmora {

class Texture {
public:
    explicit Texture(Bitmap picture, TextureOptions options = {});
    /// "sprites/play" is assets/sprites/play.png, with mipmaps. It is decoded only when needed.
    static std::shared_ptr<Texture> Load(std::string_view name);
    /// Kept as it is, and decoded only when its pixels are asked for or it is sent to the GPU,
    /// which lets the decoded picture go once it has its own copy. Null if it is not a PNG.
    static std::shared_ptr<Texture> FromPng(std::string png, TextureOptions options);

    const std::string& Name() const { return _options.name; }
    const TextureOptions& Options() const { return _options; }
    int Width() const { return _picture->width; }
    int Height() const { return _picture->height; }
    const Bitmap& Pixels() const;
    /// Its size may change.
    void SetPixels(Bitmap picture);

    /// For the renderer: what it draws with, as the pixels are now.
    std::shared_ptr<TextureOnGpu> ForDrawing() const;
    /// Lets go of the GPU's copy, which is made again if it is drawn again: for a picture that
    /// is not to be seen for a long while, if ever.
    void LetGoOfGpuCopy() { _gpu.reset(); }
    /// For the renderer, once a picture: a few small loaded textures that have not been drawn
    /// yet, to be sent to the GPU ahead, so that a screen does not have to send all of its
    /// pictures in the frame that opens it.
    static std::vector<std::shared_ptr<TextureOnGpu>> TakeUploadsAhead();

private:
    mutable std::shared_ptr<const Bitmap> _picture;  ///< only its size, while `_png` stands in
    std::shared_ptr<const std::string> _png;
    TextureOptions _options;
    mutable std::shared_ptr<TextureOnGpu> _gpu;
};

/// Something other than the screen for a camera to draw into: 8-bit RGBA, drawn opaque.
class RenderTarget {
public:
    RenderTarget(int width, int height, std::string name = {});

    const std::string& Name() const { return _name; }
    int Width() const { return _surface->Size().x; }
    int Height() const { return _surface->Size().y; }
    /// Waits for what has been asked to be drawn into it.
    Bitmap ReadPixels() const;

    /// For the renderer.
    const std::shared_ptr<const Surface>& GetSurface() const { return _surface; }

private:
    std::shared_ptr<const Surface> _surface;
    std::string _name;
};

/// A picture for the interface.
struct Sprite {
    std::shared_ptr<Texture> texture;
    float pixelsPerUnit = 100;  ///< against the canvas's `referencePixelsPerUnit`, for borders
    Vec4 border{0};  ///< left, bottom, right, top in pixels: what slicing leaves unstretched
    Vec2 pivot{0.5f};
    Rect uv{{0, 0}, {1, 1}};  ///< of the texture, which may hold more than this sprite

    /// "play" is assets/sprites/play.svg, at 200 pixels per unit so that a unit of the drawing is
    /// a canvas unit. "panel.9-32.svg" is found as "panel" and has a border of 32 units all round.
    static std::shared_ptr<Sprite> Load(std::string_view name);

    Vec2 PixelSize() const;
};

}  // namespace Velmora
