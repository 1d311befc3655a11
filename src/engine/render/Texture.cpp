/*
 * Holds pictures in memory and puts off decoding them and making their GPU copies until needed.
 * `Load` queues small textures, and `TakeUploadsAhead` works through that queue within a pixel
 * budget, using the same `ForDrawing` that serves a texture when it is drawn. `Sprite::Load` gets
 * its texture through `Resources`, after looking up in a table of the sprites folder whether the
 * file name carries a border.
 */
#include "engine/render/Texture.h"

#include <cstdlib>
#include <deque>
#include <map>
#include <tuple>

#include "engine/base/PerRun.h"
#include "engine/platform/Files.h"
#include "engine/platform/ImageFile.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Resources.h"

namespace Velmora {
namespace {

constexpr float SpritePixelsPerUnit = 2;
constexpr int PixelsUploadedAhead = 200'000;  ///< in a frame
constexpr std::string_view SliceMark = ".9-";

/// The border, in units, of every sprite that has one: "panel" gives "32".
struct SlicedSprites : std::map<std::string, std::string, std::less<>> {
    SlicedSprites() {
        const Path folder = Assets::PathOf("sprites");
        std::error_code missing;
        // With the error code, a folder that cannot be opened gives an empty table instead of an
        // exception.
        for (const auto& file : std::filesystem::recursive_directory_iterator(folder, missing)) {
            const std::string name =
                file.path().lexically_relative(folder).replace_extension().generic_string();
            // "ui/panel.9-32.svg" has become "ui/panel.9-32" here, and is stored as "ui/panel"
            // with "32".
            const size_t mark = name.find(SliceMark);
            if (mark != name.npos)
                emplace(name.substr(0, mark), name.substr(mark + SliceMark.size()));
        }
    }
};
PerRun<SlicedSprites> slicedSprites;
// Weak pointers, so that waiting in the queue keeps no texture alive.
PerRun<std::deque<std::weak_ptr<Texture>>> notYetUploaded;

}  // namespace

Texture::Texture(Bitmap picture, TextureOptions options)
    : _picture(std::make_shared<const Bitmap>(std::move(picture))), _options(std::move(options)) {}

std::shared_ptr<Texture> Texture::Load(std::string_view name) {
    auto bytes = Assets::TryRead(std::string(name) + ".png");
    if (!bytes) return nullptr;
    auto texture =
        FromPng(std::move(*bytes), TextureOptions{.name = std::string(name), .mipmaps = true});
    // A picture larger than a whole frame's budget is left to be sent when it is drawn.
    if (texture && texture->Width() * texture->Height() <= PixelsUploadedAhead)
        notYetUploaded->push_back(texture);
    return texture;
}

std::shared_ptr<Texture> Texture::FromPng(std::string png, TextureOptions options) {
    const auto size = ImageFile::PngSize(png);
    if (!size) return nullptr;
    // Width and height come from the PNG's header data alone. The empty `pixels` mark the picture
    // as not yet decoded, which `Pixels` and `ForDrawing` both test.
    Bitmap sizeOnly;
    std::tie(sizeOnly.width, sizeOnly.height) = *size;
    auto texture = std::make_shared<Texture>(std::move(sizeOnly), std::move(options));
    texture->_png = std::make_shared<const std::string>(std::move(png));
    return texture;
}

const Bitmap& Texture::Pixels() const {
    // The decoded picture replaces the one that held only a size, so later calls do not decode
    // again. The returned reference may end with the next `SetPixels`.
    if (_picture->pixels.empty() && _png) {
        _picture = std::make_shared<const Bitmap>(TextureOnGpu::Decode(*_png, Name()));
    }
    return *_picture;
}

std::vector<std::shared_ptr<TextureOnGpu>> Texture::TakeUploadsAhead() {
    std::vector<std::shared_ptr<TextureOnGpu>> taken;
    // The budget is checked before each texture, so the last one may pass it: of three with
    // 150,000 pixels, two are taken and the third waits for the next call. Textures that are gone
    // or already have a GPU copy leave the queue at no cost.
    for (int pixels = 0; pixels < PixelsUploadedAhead && !notYetUploaded->empty();
         notYetUploaded->pop_front()) {
        const auto texture = notYetUploaded->front().lock();
        if (!texture || texture->_gpu) continue;
        taken.push_back(texture->ForDrawing());
        pixels += texture->Width() * texture->Height();
    }
    return taken;
}

void Texture::SetPixels(Bitmap picture) {
    _picture = std::make_shared<const Bitmap>(std::move(picture));
    // Both still show the former picture; the next `ForDrawing` makes a new copy from the new
    // pixels.
    _png.reset();
    _gpu.reset();
}

std::shared_ptr<TextureOnGpu> Texture::ForDrawing() const {
    if (!_gpu) {
        const bool decoded = !_picture->pixels.empty();
        // An undecoded `_picture` holds only a size, so null is passed in its place and the PNG
        // provides the pixels.
        _gpu = std::make_shared<TextureOnGpu>(TextureOnGpu::Content{
            .picture = decoded ? _picture : nullptr, .png = _png, .options = _options});
    }
    return _gpu;
}

RenderTarget::RenderTarget(int width, int height, std::string name)
    : _surface(std::make_shared<const Surface>(Int2(width, height), Surface::Format::Rgba8,
                                               Surface::Depth::Yes)),
      _name(std::move(name)) {}

Bitmap RenderTarget::ReadPixels() const {
    Bitmap picture;
    // `picture` is captured by reference, which works only because the call waits for the read to
    // finish.
    Graphics::RunAndWait([&, surface = _surface] { picture = surface->Read(); });
    return picture;
}

std::shared_ptr<Sprite> Sprite::Load(std::string_view name) {
    std::string file = "sprites/" + std::string(name);
    float border = 0;
    if (const auto sliced = slicedSprites->find(name); sliced != slicedSprites->end()) {
        file += std::string(SliceMark) + sliced->second;
        // A border of "32" becomes 64 pixels, at two pixels to a unit. Text that is not a number
        // gives 0.
        border = float(std::atoi(sliced->second.c_str())) * SpritePixelsPerUnit;
    }
    auto texture = Resources::Find<Texture>(file);
    if (!texture) return nullptr;
    return std::make_shared<Sprite>(Sprite{.texture = std::move(texture),
                                           .pixelsPerUnit = 100 * SpritePixelsPerUnit,
                                           .border = Vec4(border)});
}

Vec2 Sprite::PixelSize() const {
    // A 256 by 128 texture of which `uv` covers the left half gives 128 by 128.
    return texture ? Vec2(texture->Width(), texture->Height()) * uv.Size() : Vec2(0);
}

}  // namespace Velmora
