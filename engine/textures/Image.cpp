/*
 * Loads pictures from files, encoded bytes or raw pixels, and converts them to RGBA. Encoded input
 * is routed by its leading signature bytes, not by file extension, to the PNG or JPEG decoder.
 * Loading starts by emptying the image, so a failure never leaves old pixels behind.
 */
#include "engine/textures/Image.h"

#include <cstring>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

namespace engine {

void Image::clear() {
    pixels.clear();
    pixels.shrink_to_fit();
    width = height = bytesPerPixel = 0;
    format = Format::UNKNOWN;
}

bool Image::initWithImageFile(const std::string& path) {
    clear();
    FileUtils* fu = FileUtils::getInstance();
    std::vector<unsigned char> bytes = fu->getFileData(fu->fullPathForFilename(path));
    if (bytes.empty()) {
        log("Image: cannot read %s", path.c_str());
        return false;
    }
    return initWithImageData(bytes.data(), bytes.size());
}

bool Image::initWithImageData(const unsigned char* data, size_t length) {
    if (isPng(data, length)) return initWithPngData(data, length);
    if (isJpeg(data, length)) return initWithJpegData(data, length);
    // The two decoders clear the image themselves; only this path has to do it here.
    clear();
    log("Image: unknown image format (%zu bytes)", length);
    return false;
}

bool Image::readSize(const unsigned char* data, size_t length, int* w, int* h) {
    if (isPng(data, length)) return readPngSize(data, length, w, h);
    if (isJpeg(data, length)) return readJpegSize(data, length, w, h);
    log("Image: unknown image format (%zu bytes)", length);
    return false;
}

// Copies tightly packed rows; bytes beyond w * h * bpp are ignored. A 2 x 2 image with bpp 3 needs
// at least 12. The data must not point into this image's own pixels, because clear() runs before
// the copy.
bool Image::initWithRawData(const unsigned char* data, size_t length, int w, int h, int bpp) {
    clear();
    if (!data || w <= 0 || h <= 0 || w > MAX_DIMENSION || h > MAX_DIMENSION || (bpp != 1 && bpp != 3 && bpp != 4) ||
        length < static_cast<size_t>(w) * static_cast<size_t>(h) * static_cast<size_t>(bpp)) {
        log("Image: invalid raw data (%d x %d, %d bytes per pixel, %zu bytes)", w, h, bpp, length);
        return false;
    }
    pixels.assign(data, data + static_cast<size_t>(w) * h * bpp);
    width = w;
    height = h;
    bytesPerPixel = bpp;
    format = Format::RAW;
    return true;
}

std::vector<uint8_t> Image::takeRGBA8888() {
    // Moving leaves width, height and format set, hence the clear() after it. An empty image has 0
    // bytes per pixel and gets an empty vector from toRGBA8888().
    std::vector<uint8_t> rgba = bytesPerPixel == 4 ? std::move(pixels) : toRGBA8888();
    clear();
    return rgba;
}

std::vector<uint8_t> Image::toRGBA8888() const {
    size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    std::vector<uint8_t> out(count * 4);
    const uint8_t* src = pixels.data();
    uint8_t* dst = out.data();
    switch (bytesPerPixel) {
        case 4:
            std::memcpy(dst, src, count * 4);
            break;
        case 3:
            for (size_t i = 0; i < count; ++i, src += 3, dst += 4) {
                dst[0] = src[0];
                dst[1] = src[1];
                dst[2] = src[2];
                dst[3] = 255;
            }
            break;
        case 1:
            for (size_t i = 0; i < count; ++i, ++src, dst += 4) {
                // Grey 77 becomes 77, 77, 77, 255.
                dst[0] = dst[1] = dst[2] = src[0];
                dst[3] = 255;
            }
            break;
        default:
            out.clear();
    }
    return out;
}

}  // namespace engine
