#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// A decoded picture in memory: PNG (through libpng) or JPEG (through libjpeg-turbo), 8 bits per component.
// Bytes per pixel as decoded: 1 grey, 3 RGB (JPEG, PNG without alpha, palette without transparency),
// 4 RGBA (PNG with an alpha channel or transparency, grey+alpha expanded). A failed decode leaves the image
// empty and logs one line; it never throws or aborts.
class Image : public Ref {
public:
    enum class Format { UNKNOWN, PNG, JPEG, RAW };

    // Largest width or height accepted from a file; larger headers are rejected before any allocation.
    static constexpr int MAX_DIMENSION = 8192;

    Image() = default;

    // Reads the file through FileUtils and decodes it by its signature.
    bool initWithImageFile(const std::string& path);
    // Decodes PNG or JPEG bytes, chosen by signature.
    bool initWithImageData(const unsigned char* data, size_t length);
    bool initWithPngData(const unsigned char* data, size_t length);
    // A JPEG decodes to RGB, or with outputBytesPerPixel 4 straight to RGBA with an opaque alpha (no second copy
    // when RGBA is what is wanted).
    bool initWithJpegData(const unsigned char* data, size_t length, int outputBytesPerPixel = 3);
    // Takes raw pixels (bytesPerPixel 1, 3 or 4) of width x height.
    bool initWithRawData(const unsigned char* data, size_t length, int width, int height, int bytesPerPixel);

    bool isEmpty() const { return pixels.empty(); }
    int getWidth() const { return width; }
    int getHeight() const { return height; }
    int getBytesPerPixel() const { return bytesPerPixel; }
    bool hasAlpha() const { return bytesPerPixel == 4; }
    Format getFormat() const { return format; }
    const unsigned char* getData() const { return pixels.data(); }
    size_t getDataLen() const { return pixels.size(); }

    // The pixels as RGBA8888 (grey expanded, missing alpha = 255).
    std::vector<uint8_t> toRGBA8888() const;
    // The same, moved out when they already are RGBA8888 (copied otherwise); the image is empty afterwards.
    std::vector<uint8_t> takeRGBA8888();

    // The width and height from a PNG or JPEG file's header, without decoding its pixels; false (and one log line)
    // when the header is unreadable or out of range.
    static bool readSize(const unsigned char* data, size_t length, int* width, int* height);
    static bool readPngSize(const unsigned char* data, size_t length, int* width, int* height);
    static bool readJpegSize(const unsigned char* data, size_t length, int* width, int* height);

    // Decodes a PNG of width x height and writes the first channel of each pixel to every step-th byte from out
    // (the alpha plane of a ".zci" into its RGBA pixels), row by row without holding the decoded image; false (and
    // one log line) when it does not decode or has another size.
    static bool readPngChannel(const unsigned char* data, size_t length, int width, int height, uint8_t* out,
                               size_t step);

    static bool isPng(const unsigned char* data, size_t length);
    static bool isJpeg(const unsigned char* data, size_t length);

private:
    void clear();

    std::vector<uint8_t> pixels;
    int width = 0;
    int height = 0;
    int bytesPerPixel = 0;
    Format format = Format::UNKNOWN;
};

}  // namespace engine
