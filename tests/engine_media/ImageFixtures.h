#pragma once

#include <cstdint>
#include <vector>

// Image files made in memory with libpng and libjpeg, for the media tests, the decode benchmark and the fuzz corpus.
namespace media_test {

using Bytes = std::vector<uint8_t>;

// PNG bytes of width x height pixels; colorType is a libpng colour type (PNG_COLOR_TYPE_GRAY, _RGB, _RGBA, ...).
Bytes encodePng(int width, int height, int colorType, const Bytes& pixels, bool interlaced = false);
// Baseline (or progressive) JPEG of RGB pixels, at high quality unless told otherwise.
Bytes encodeJpeg(int width, int height, const Bytes& rgb, int quality = 95, bool progressive = false);
// A solid or patterned RGB image: pixel (x, y) = (x * 7, y * 11, x + y) modulo 256.
Bytes patternRgb(int width, int height);
// A ".zci" file: 64-byte header with J and A at 36 and 40, then the images.
Bytes buildZci(const Bytes& jpeg, const Bytes& alphaPng);
// Forges the header lengths of a ".zci" image.
void setZciLengths(Bytes& zci, uint32_t j, uint32_t a);

}  // namespace media_test
