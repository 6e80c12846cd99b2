/*
 * Moves RGBA8 images between memory and PNG files, with a png_image on the stack as libpng's state
 * for one call. Both directions fix the format at four bytes a pixel without row padding, so the
 * pixel vector is handed over as it is. Loading reads the header first and the pixels second,
 * which lets the size be checked in between.
 */
#include "engine/render/PngCodec.h"

#include <png.h>

#include <cstring>

#include "engine/core/Log.h"

namespace engine {

bool PngCodec::Save(const std::string& path, const Image& image) {
    // libpng is not told the buffer's length, so a vector shorter than the header claims would be
    // read past its end. A 2x3 image must hold exactly 24 bytes.
    if (image.empty() || image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4) {
        Log::Error("PNG " + path + ": nothing to write (empty or inconsistent image)");
        return false;
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&png, path.c_str(), 0, image.pixels.data(), 0, nullptr)) {
        Log::Error("PNG " + path + ": write failed (" + png.message + ")");
        png_image_free(&png);
        return false;
    }
    return true;
}

bool PngCodec::Load(const std::string& path, Image& out) {
    out = Image{};
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        Log::Error("PNG " + path + ": cannot read (" + png.message + ")");
        png_image_free(&png);
        return false;
    }
    // Refuse absurd headers before allocating for them.
    if (png.width == 0 || png.height == 0 || png.width > 16384 || png.height > 16384) {
        Log::Error("PNG " + path + ": unsupported size " + std::to_string(png.width) + "x" +
                   std::to_string(png.height));
        png_image_free(&png);
        return false;
    }
    // This must come before PNG_IMAGE_SIZE, which depends on the format; libpng then converts
    // grey, palette or RGB files to RGBA while reading.
    png.format = PNG_FORMAT_RGBA;
    Image img;
    img.width = static_cast<int>(png.width);
    img.height = static_cast<int>(png.height);
    img.pixels.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, img.pixels.data(), 0, nullptr)) {
        Log::Error("PNG " + path + ": corrupt data (" + png.message + ")");
        png_image_free(&png);
        return false;
    }
    // `out` is filled only after a complete decode.
    out = std::move(img);
    return true;
}

}  // namespace engine
