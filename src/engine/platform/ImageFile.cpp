/*
 * Turns PNG and JPEG bytes into RGBA bitmaps and bitmaps into PNG bytes. Decoding picks the format
 * by the leading bytes and checks the size in the header before it allocates a picture. Failures
 * come back as an empty optional or an empty string, and the library objects are released on those
 * paths too.
 */
#include "engine/platform/ImageFile.h"

#include <png.h>
#include <turbojpeg.h>

#include <memory>

namespace Velmora::ImageFile {
namespace {

// Divides instead of multiplying, so huge sizes cannot overflow. With a limit of 12 and a height
// of 5, widths up to 2 pass. The checks for zero come first and keep the division valid.
bool IsAcceptableSize(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= MaxPixels / height;
}

// Frees libpng's state on every way out. A copy would share that state and free it twice, so there
// is none.
struct PngReader : png_image {
    PngReader() : png_image{.version = PNG_IMAGE_VERSION} {}
    PngReader(const PngReader&) = delete;
    ~PngReader() { png_image_free(this); }

    // libpng goes on reading from `bytes` afterwards, so they must outlive the decoding.
    bool ReadHeader(std::string_view bytes) {
        return png_image_begin_read_from_memory(this, bytes.data(), bytes.size()) &&
               IsAcceptableSize(width, height);
    }
};

std::optional<Bitmap> DecodePng(std::string_view bytes) {
    PngReader image;
    if (!image.ReadHeader(bytes)) return std::nullopt;
    // Set between header and pixels: libpng then converts greys and palettes to four channels, the
    // layout that the bitmap's buffer has.
    image.format = PNG_FORMAT_RGBA;
    Bitmap picture(int(image.width), int(image.height));
    if (!png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr)) {
        return std::nullopt;
    }
    return picture;
}

std::optional<Bitmap> DecodeJpeg(std::string_view bytes) {
    const std::unique_ptr<void, decltype(&tjDestroy)> decoder(tjInitDecompress(), tjDestroy);
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    int width = 0, height = 0, sampling = 0, colorSpace = 0;
    if (!decoder ||
        tjDecompressHeader3(decoder.get(), data, bytes.size(), &width, &height, &sampling,
                            &colorSpace) != 0 ||
        !IsAcceptableSize(width, height)) {
        return std::nullopt;
    }
    Bitmap picture(width, height);
    // Stopping on warnings makes a JPEG that is cut short fail, where the decoder would otherwise
    // fill in the rest. The limit on scans bounds the work a progressive file can ask for.
    if (tjDecompress2(decoder.get(), data, bytes.size(),
                      reinterpret_cast<unsigned char*>(picture.pixels.data()), width, 0, height,
                      TJPF_RGBA, TJFLAG_LIMITSCANS | TJFLAG_STOPONWARNING) != 0) {
        return std::nullopt;
    }
    return picture;
}

/// Apart from its caller because libpng reports failure by jumping back here, past no destructor.
bool WritePng(png_structp png, png_infop info, const Bitmap& picture, Channels channels) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_IHDR(png, info, picture.width, picture.height, 8,
                 channels == Channels::Rgb ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // The player waits for this, and flat art gains little from trying harder.
    png_set_filter(png, 0, PNG_FILTER_UP);
    png_set_compression_level(png, 3);
    png_write_info(png, info);
    // Rows still hold four bytes a pixel; this has libpng drop the fourth while writing.
    if (channels == Channels::Rgb) png_set_filler(png, 0, PNG_FILLER_AFTER);
    for (int y = 0; y < picture.height; ++y) png_write_row(png, &picture.At(0, y).r);
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

std::string EncodePng(const Bitmap& picture, Channels channels) {
    if (picture.pixels.empty()) return {};
    std::string bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    const auto append = [](png_structp from, png_bytep data, size_t size) {
        static_cast<std::string*>(png_get_io_ptr(from))->append(data, data + size);
    };
    png_set_write_fn(png, &bytes, append, [](png_structp) {});
    // A null `png` gives a null `info`, so one test covers both. Clearing drops whatever was
    // appended before an error.
    if (!info || !WritePng(png, info, picture, channels)) bytes.clear();
    png_destroy_write_struct(&png, &info);
    return bytes;
}

std::optional<Bitmap> Decode(std::string_view bytes) {
    if (bytes.starts_with("\x89PNG")) return DecodePng(bytes);
    if (bytes.starts_with("\xFF\xD8")) return DecodeJpeg(bytes);
    return std::nullopt;
}

// Reads the header alone, so a PNG whose pixels are damaged still has a size.
std::optional<std::pair<int, int>> PngSize(std::string_view bytes) {
    PngReader image;
    if (!image.ReadHeader(bytes)) return std::nullopt;
    return std::pair(int(image.width), int(image.height));
}

}  // namespace Velmora::ImageFile
