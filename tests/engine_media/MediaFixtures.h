#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace media_test {

using Bytes = std::vector<uint8_t>;

// PNG bytes of width x height pixels; colorType is a libpng colour type (PNG_COLOR_TYPE_GRAY, _RGB, _RGBA, ...).
Bytes encodePng(int width, int height, int colorType, const Bytes& pixels);
// Baseline JPEG of RGB pixels at high quality.
Bytes encodeJpeg(int width, int height, const Bytes& rgb, int quality = 95);
// A solid or patterned RGB image: pixel (x, y) = (x * 7, y * 11, x + y) modulo 256.
Bytes patternRgb(int width, int height);
// A ".zci" file: 64-byte header with J and A at 36 and 40, then the images.
Bytes buildZci(const Bytes& jpeg, const Bytes& alphaPng);
// Forges the header lengths of a ".zci" image.
void setZciLengths(Bytes& zci, uint32_t j, uint32_t a);

// A scratch directory under the build tree, emptied when the fixture starts; files are written there.
class MediaTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string path(const std::string& name) const { return dir + name; }
    std::string write(const std::string& name, const Bytes& bytes) const;
    std::string write(const std::string& name, const std::string& text) const;
    // Log lines captured since SetUp (or the last clearLog).
    const std::vector<std::string>& logLines() const { return lines; }
    bool logged(const std::string& line) const;
    bool loggedContaining(const std::string& part) const;
    void clearLog() { lines.clear(); }

    std::string dir;
    std::vector<std::string> lines;
};

}  // namespace media_test
