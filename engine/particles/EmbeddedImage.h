#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Image;

// Decodes an image embedded in a plist: base64 text of a gzip- or zlib-compressed (or plain) PNG/JPEG.
class EmbeddedImage {
public:
    // Largest inflated size accepted (a hostile stream cannot expand without bound).
    static constexpr size_t MAX_INFLATED = 16 * 1024 * 1024;

    // Inflates gzip or zlib data; plain data (a PNG or JPEG signature) is passed through.
    static bool inflate(const std::vector<uint8_t>& in, std::vector<uint8_t>& out);
    // Fills image; false (one log line) on any failure.
    static bool decode(const std::string& base64, Image& image);
};

}  // namespace engine
