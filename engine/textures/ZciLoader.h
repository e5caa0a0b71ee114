#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Texture2D;

// Decodes ".zci" textures: a colour JPEG and an alpha PNG behind a 64-byte header (lengths at offsets 36 and 40,
// little-endian). The output is RGBA8888 with colour from the JPEG and alpha from the first byte of each alpha
// pixel; the texture is flagged premultiplied because the colour is used as stored.
class ZciLoader {
public:
    static constexpr size_t HEADER_SIZE = 64;
    static constexpr size_t MIN_FILE_SIZE = 109;

    struct Result {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> rgba;
        bool ok() const { return width > 0 && height > 0; }
    };

    // Decodes the bytes of the file at `path`; an empty result (and one log line) when anything is wrong.
    static Result decode(const std::string& path, const unsigned char* data, size_t length);
    // The width and height from the file's header and its two images' headers, checked as decode checks them;
    // rgba stays empty.
    static Result readSize(const std::string& path, const unsigned char* data, size_t length);
    // A texture (autoreleased, key = path) from the bytes, or null.
    static Texture2D* createTexture(const std::string& path, const unsigned char* data, size_t length);

    // Whether the path names a ".zci" file (case-sensitive suffix).
    static bool hasZciExtension(const std::string& path);

    // The largest texture side the device accepts (4096 unless a backend sets its own).
    static void setMaxTextureSize(unsigned int size);
    static unsigned int getMaxTextureSize();
};

}  // namespace engine
