#include "engine/textures/ZciLoader.h"

#include <atomic>

#include "engine/platform/Log.h"
#include "engine/textures/Image.h"
#include "engine/textures/Texture2D.h"

namespace engine {

namespace {

std::atomic<unsigned int> maxTextureSize{4096};

uint32_t readU32LE(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

void ZciLoader::setMaxTextureSize(unsigned int size) { maxTextureSize = size; }
unsigned int ZciLoader::getMaxTextureSize() { return maxTextureSize; }

bool ZciLoader::hasZciExtension(const std::string& path) {
    static const std::string ext = ".zci";
    return path.size() >= ext.size() && path.compare(path.size() - ext.size(), ext.size(), ext) == 0;
}

ZciLoader::Result ZciLoader::decode(const std::string& path, const unsigned char* data, size_t length) {
    Result result;
    if (!hasZciExtension(path)) {
        log("LoadZCI::initWithZCI not a .zci file: %s", path.c_str());
        return result;
    }
    if (!data || length < MIN_FILE_SIZE) {
        log("LoadZCI::initWithZCI file too short (%zu bytes): %s", length, path.c_str());
        return result;
    }
    const uint64_t jpegLength = readU32LE(data + 36);
    const uint64_t alphaLength = readU32LE(data + 40);
    // In 64 bits the sum cannot wrap, so forged lengths never point outside the file.
    if (HEADER_SIZE + jpegLength + alphaLength > length) {
        log("LoadZCI::initWithZCI image lengths %llu + %llu exceed the file (%zu bytes): %s",
            static_cast<unsigned long long>(jpegLength), static_cast<unsigned long long>(alphaLength), length,
            path.c_str());
        return result;
    }

    Image rgb;
    if (!rgb.initWithJpegData(data + HEADER_SIZE, static_cast<size_t>(jpegLength))) {
        log("LoadZCI::initWithZCI can't create Texture. ImageRGB is NULL");
        return result;
    }
    Image alpha;
    if (!alpha.initWithPngData(data + HEADER_SIZE + jpegLength, static_cast<size_t>(alphaLength))) {
        log("LoadZCI::initWithZCI can't create Texture. ImageAlpha is NULL");
        return result;
    }
    const unsigned int maxSize = maxTextureSize;
    const unsigned int w = static_cast<unsigned int>(rgb.getWidth());
    const unsigned int h = static_cast<unsigned int>(rgb.getHeight());
    if (w > maxSize || h > maxSize) {
        log("WARNING: Image (%u x %u) is bigger than the supported %u x %u", w, h, maxSize, maxSize);
        return result;
    }
    if (rgb.getWidth() != alpha.getWidth() || rgb.getHeight() != alpha.getHeight()) {
        log("ZCI image input error: unmatched image width or height");
        return result;
    }

    // Each image is stepped by its own pixel size: an alpha PNG may be grey, RGB or RGBA.
    const size_t count = static_cast<size_t>(w) * h;
    const size_t rgbStep = static_cast<size_t>(rgb.getBytesPerPixel());
    const size_t alphaStep = static_cast<size_t>(alpha.getBytesPerPixel());
    result.rgba.resize(count * 4);
    const unsigned char* c = rgb.getData();
    const unsigned char* a = alpha.getData();
    unsigned char* out = result.rgba.data();
    for (size_t i = 0; i < count; ++i, c += rgbStep, a += alphaStep, out += 4) {
        out[0] = c[0];
        out[1] = c[1];
        out[2] = c[2];
        out[3] = a[0];
    }
    result.width = static_cast<int>(w);
    result.height = static_cast<int>(h);
    return result;
}

Texture2D* ZciLoader::createTexture(const std::string& path, const unsigned char* data, size_t length) {
    Result r = decode(path, data, length);
    if (!r.ok()) return nullptr;
    Texture2D* tex = Texture2D::create(r.width, r.height, std::move(r.rgba), true);
    if (tex) tex->setKey(path);
    return tex;
}

}  // namespace engine
