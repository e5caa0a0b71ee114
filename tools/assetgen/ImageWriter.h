#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/assetgen/Canvas.h"

namespace assetgen {

// Encodes canvases as PNG, JPEG and ".zci" (a 64-byte header, the JPEG colour image, then an 8-bit greyscale PNG of the
// alpha), and writes files, creating their folders.
class ImageWriter {
public:
    enum class PngMode { Rgba, Rgb, AlphaAsGrey };

    static std::vector<uint8_t> encodePng(const Canvas& canvas, PngMode mode = PngMode::Rgba);
    // Transparent pixels are composed over `background` (JPEG has no alpha).
    static std::vector<uint8_t> encodeJpeg(const Canvas& canvas, int quality = 90, Rgba background = Rgba(0, 0, 0));
    static std::vector<uint8_t> encodeZci(const Canvas& canvas);

    static bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error);
    static bool writeFile(const std::string& path, const std::string& text, std::string* error);
    // Picks the encoding by the extension (.png, .jpg/.jpeg, .zci).
    static bool writeImage(const std::string& path, const Canvas& canvas, std::string* error);
};

}  // namespace assetgen
