// The round as drawn by the program at four screen shapes: the band across the top ends where row 0 begins, so
// the bubbles of row 0 show in full and the band still reaches down to them (tall screens included).
#include <gtest/gtest.h>

#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    // Colour at design coordinates (x from the left, d down from the top) for a design-to-pixel scale.
    const uint8_t* at(float x, float d, float scale) const {
        const int px = std::clamp(static_cast<int>(x * scale), 0, width - 1);
        const int py = std::clamp(static_cast<int>(d * scale), 0, height - 1);
        return &rgba[(static_cast<size_t>(py) * width + px) * 4];
    }
};

bool readPicture(const std::string& path, Picture& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGBA;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) != 0;
}

int difference(const uint8_t* a, const uint8_t* b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

}  // namespace

TEST(RoundLayoutTest, RowZeroIsNotCoveredByTheTopBandOnAnyScreenShape) {
    const fs::path dir = fs::temp_directory_path() / ("bubble-layout-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    struct Case { int width, height; const char* what; };
    // Half-size frames of 614 x 1024, 720 x 1280 (9:16), 1080 x 2340 (tall) and 1536 x 2048 (3:4).
    const Case cases[] = {{307, 512, "design shape"}, {360, 640, "9:16"}, {360, 780, "tall"}, {384, 512, "3:4"}};
    for (const Case& c : cases) {
        const std::string shot = (dir / "round.png").string();
        const std::string command = std::string(BUBBLE_PROGRAM) + " --round --seed 5 --frames 90 --screenshot " + shot +
                                    " --size " + std::to_string(c.width) + "x" + std::to_string(c.height) +
                                    " --assets " + BUBBLE_RESOURCES_DIR + " --data-dir " + (dir / "data").string() +
                                    " > /dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << c.what;
        Picture picture;
        ASSERT_TRUE(readPicture(shot, picture)) << c.what;
        const float scale = std::min(c.width / 614.0f, c.height / 1024.0f);
        const float designWidth = c.width / scale, designHeight = c.height / scale;
        const bool narrow = designWidth / designHeight < 0.5996094f;
        const float band = narrow ? 143.0f : 88.0f;  // from the top of the window to the top of row 0
        const float xoff = (designWidth - 614.0f) / 2;
        int shown = 0;
        for (int col = 0; col < 10; ++col) {
            // Row 0 is shifted right by half a bubble; its bubbles are 50 wide.
            const float x = xoff + 58.0f * col + 31.5f + 25.0f;
            const uint8_t* inBand = picture.at(x, band - 12, scale);
            const uint8_t* bubble = picture.at(x, band + 22, scale);
            EXPECT_GT(difference(inBand, bubble), 60) << c.what << ": column " << col << " of row 0 is covered";
            if (difference(inBand, bubble) > 60) ++shown;
        }
        EXPECT_EQ(shown, 10) << c.what;
        // The band is one surface across the width just above row 0 (nothing of the board shows through it).
        const uint8_t* left = picture.at(xoff + 20, band - 12, scale);
        const uint8_t* right = picture.at(xoff + 594, band - 12, scale);
        EXPECT_LT(difference(left, right), 30) << c.what;
    }
    fs::remove_all(dir);
}
