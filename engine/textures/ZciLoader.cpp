/*
 * Turns the bytes of a ".zci" file into one RGBA image by decoding its JPEG for colour and writing
 * its PNG's first channel over the alpha bytes. decode and readSize share two gates: locateImages
 * checks the header before either image is touched, and sizesAccepted compares the dimensions
 * afterwards. A Result gets its sizes only at the very end, so each early return leaves them 0 and
 * ok() false. createTexture wraps a successful decode in a texture.
 */
#include "engine/textures/ZciLoader.h"

#include <atomic>

#include "engine/platform/Log.h"
#include "engine/textures/Image.h"
#include "engine/textures/Texture2D.h"

namespace engine {

namespace {

std::atomic<unsigned int> maxTextureSize{4096};

// Built byte by byte, so neither the alignment of p nor the byte order of the machine matters. The
// bytes 00 01 00 00 give 256. The casts come before the shifts because a top byte of 128 or more
// would not fit a signed int.
uint32_t readU32LE(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

void ZciLoader::setMaxTextureSize(unsigned int size) { maxTextureSize = size; }
unsigned int ZciLoader::getMaxTextureSize() { return maxTextureSize; }

bool ZciLoader::hasZciExtension(const std::string& path) {
    static const std::string ext = ".zci";
    // The length test comes first: for a path shorter than the suffix the subtraction would wrap
    // round.
    return path.size() >= ext.size() && path.compare(path.size() - ext.size(), ext.size(), ext) == 0;
}

namespace {

// The two embedded images behind a checked header; false (and one log line) when the header is wrong.
bool locateImages(const std::string& path, const unsigned char* data, size_t length, uint64_t* jpegLength,
                  uint64_t* alphaLength) {
    if (!ZciLoader::hasZciExtension(path)) {
        log("LoadZCI::initWithZCI not a .zci file: %s", path.c_str());
        return false;
    }
    // Must precede the reads at offsets 36 and 40, which need 44 bytes.
    if (!data || length < ZciLoader::MIN_FILE_SIZE) {
        log("LoadZCI::initWithZCI file too short (%zu bytes): %s", length, path.c_str());
        return false;
    }
    *jpegLength = readU32LE(data + 36);
    *alphaLength = readU32LE(data + 40);
    // In 64 bits the sum cannot wrap, so forged lengths never point outside the file.
    if (ZciLoader::HEADER_SIZE + *jpegLength + *alphaLength > length) {
        log("LoadZCI::initWithZCI image lengths %llu + %llu exceed the file (%zu bytes): %s",
            static_cast<unsigned long long>(*jpegLength), static_cast<unsigned long long>(*alphaLength), length,
            path.c_str());
        return false;
    }
    // The JPEG now lies at offset 64 and the PNG directly behind it, both within the data. With
    // lengths 1000 and 500 the PNG starts at 1064 and the file needs at least 1564 bytes. Extra
    // bytes at the end are accepted.
    return true;
}

// The checks on the two images' sizes that decode and readSize share.
bool sizesAccepted(int rgbWidth, int rgbHeight, int alphaWidth, int alphaHeight) {
    // Read once, so the test and the log line use the same limit.
    const unsigned int maxSize = maxTextureSize;
    const auto w = static_cast<unsigned int>(rgbWidth);
    const auto h = static_cast<unsigned int>(rgbHeight);
    if (w > maxSize || h > maxSize) {
        log("WARNING: Image (%u x %u) is bigger than the supported %u x %u", w, h, maxSize, maxSize);
        return false;
    }
    // The alpha plane is written into the colour image's buffer pixel for pixel, so both must have
    // the same dimensions.
    if (rgbWidth != alphaWidth || rgbHeight != alphaHeight) {
        log("ZCI image input error: unmatched image width or height");
        return false;
    }
    return true;
}

}  // namespace

// Parses the two images' headers only. A file accepted here can still fail in decode when its
// pixel data is damaged.
ZciLoader::Result ZciLoader::readSize(const std::string& path, const unsigned char* data, size_t length) {
    Result result;
    uint64_t jpegLength = 0, alphaLength = 0;
    if (!locateImages(path, data, length, &jpegLength, &alphaLength)) return result;
    int rgbWidth = 0, rgbHeight = 0, alphaWidth = 0, alphaHeight = 0;
    if (!Image::readJpegSize(data + HEADER_SIZE, static_cast<size_t>(jpegLength), &rgbWidth, &rgbHeight)) {
        log("LoadZCI::initWithZCI can't create Texture. ImageRGB is NULL");
        return result;
    }
    if (!Image::readPngSize(data + HEADER_SIZE + jpegLength, static_cast<size_t>(alphaLength), &alphaWidth,
                            &alphaHeight)) {
        log("LoadZCI::initWithZCI can't create Texture. ImageAlpha is NULL");
        return result;
    }
    if (!sizesAccepted(rgbWidth, rgbHeight, alphaWidth, alphaHeight)) return result;
    result.width = rgbWidth;
    result.height = rgbHeight;
    return result;
}

ZciLoader::Result ZciLoader::decode(const std::string& path, const unsigned char* data, size_t length) {
    Result result;
    uint64_t jpegLength = 0, alphaLength = 0;
    if (!locateImages(path, data, length, &jpegLength, &alphaLength)) return result;

    // The colour image decodes straight into the texture's RGBA layout, the alpha plane into its alpha bytes.
    Image rgb;
    if (!rgb.initWithJpegData(data + HEADER_SIZE, static_cast<size_t>(jpegLength), 4)) {
        log("LoadZCI::initWithZCI can't create Texture. ImageRGB is NULL");
        return result;
    }
    const unsigned char* alphaData = data + HEADER_SIZE + jpegLength;
    const auto alphaBytes = static_cast<size_t>(alphaLength);
    int alphaWidth = 0, alphaHeight = 0;
    // The PNG's size is read before its pixels, so a mismatch is refused before anything is
    // written to the colour buffer.
    if (!Image::readPngSize(alphaData, alphaBytes, &alphaWidth, &alphaHeight)) {
        log("LoadZCI::initWithZCI can't create Texture. ImageAlpha is NULL");
        return result;
    }
    if (!sizesAccepted(rgb.getWidth(), rgb.getHeight(), alphaWidth, alphaHeight)) return result;
    const auto w = static_cast<unsigned int>(rgb.getWidth());
    const auto h = static_cast<unsigned int>(rgb.getHeight());
    // The alpha plane (grey, RGB or RGBA: its first channel) is decoded row by row straight into the alpha bytes.
    std::vector<uint8_t> rgba = rgb.takeRGBA8888();
    // Starting at byte 3 with a step of 4 puts the alpha of pixel n at byte 4n + 3, for example
    // byte 11 for pixel 2. The colour bytes between are left alone.
    if (!Image::readPngChannel(alphaData, alphaBytes, alphaWidth, alphaHeight, rgba.data() + 3, 4)) {
        log("LoadZCI::initWithZCI can't create Texture. ImageAlpha is NULL");
        return result;
    }
    // Handed over only once both images have decoded, so a failed alpha plane never yields a
    // half-finished picture.
    result.rgba = std::move(rgba);
    result.width = static_cast<int>(w);
    result.height = static_cast<int>(h);
    return result;
}

// Sets the key but no source path, so TextureCache::restorePixels cannot decode such a texture
// again.
Texture2D* ZciLoader::createTexture(const std::string& path, const unsigned char* data, size_t length) {
    Result r = decode(path, data, length);
    if (!r.ok()) return nullptr;
    Texture2D* tex = Texture2D::create(r.width, r.height, std::move(r.rgba), true);
    if (tex) tex->setKey(path);
    return tex;
}

}  // namespace engine
