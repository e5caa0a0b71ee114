/*
 * Turns base64 text from a plist into an image: decode unpacks the text, inflate removes the
 * compression if there is any, and the resulting PNG or JPEG bytes then fill the Image.
 */
#include "engine/particles/EmbeddedImage.h"

#include <zlib.h>

#include "engine/base/Base64.h"
#include "engine/platform/Log.h"
#include "engine/textures/Image.h"

namespace engine {

bool EmbeddedImage::inflate(const std::vector<uint8_t>& in, std::vector<uint8_t>& out) {
    // Clearing first means in and out must be different vectors.
    out.clear();
    if (Image::isPng(in.data(), in.size()) || Image::isJpeg(in.data(), in.size())) {
        out = in;
        return true;
    }
    z_stream zs{};
    // 15 + 32: detect gzip or zlib headers automatically.
    if (inflateInit2(&zs, 15 + 32) != Z_OK) return false;
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = static_cast<uInt>(in.size());
    uint8_t chunk[16384];
    int ret = Z_OK;
    while (ret != Z_STREAM_END) {
        // Each pass reuses the chunk, so 40000 bytes of output arrive as 16384, 16384 and 7232.
        zs.next_out = chunk;
        zs.avail_out = sizeof(chunk);
        ret = ::inflate(&zs, Z_NO_FLUSH);
        if (ret != Z_OK && ret != Z_STREAM_END) break;
        size_t produced = sizeof(chunk) - zs.avail_out;
        // The check comes before the copy, so out never grows beyond the limit; exactly 16 MiB
        // still passes.
        if (out.size() + produced > MAX_INFLATED) {
            ret = Z_MEM_ERROR;
            break;
        }
        out.insert(out.end(), chunk, chunk + produced);
        if (ret == Z_OK && produced == 0 && zs.avail_in == 0) {
            ret = Z_DATA_ERROR;  // truncated stream
            break;
        }
    }
    inflateEnd(&zs);
    if (ret != Z_STREAM_END) {
        // A failed stream leaves nothing behind, not even the part already inflated.
        out.clear();
        return false;
    }
    return true;
}

bool EmbeddedImage::decode(const std::string& base64, Image& image) {
    std::vector<uint8_t> packed, raw;
    if (!Base64::decode(base64, packed) || packed.empty()) {
        log("ParticleSystem: textureImageData is not base64");
        return false;
    }
    if (!inflate(packed, raw)) {
        log("ParticleSystem: textureImageData cannot be inflated");
        return false;
    }
    return image.initWithImageData(raw.data(), raw.size());
}

}  // namespace engine
