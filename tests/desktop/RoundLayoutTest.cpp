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

#include "tools/assetgen/ArtPainter.h"
#include "tools/assetgen/Manifest.h"
#include "tools/assetgen/TextPainter.h"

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
        const std::string command = std::string(BUBBLE_PROGRAM) + " --round --guide-mark 1 --seed 5 --frames 90 --screenshot " + shot +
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

namespace {

assetgen::Canvas paintEntry(const std::string& name) {
    assetgen::Manifest manifest;
    std::string error;
    EXPECT_TRUE(manifest.load(BUBBLE_ASSET_MANIFEST, &error)) << error;
    assetgen::TextPainter text("/usr/share/fonts/truetype/dejavu");
    assetgen::ArtPainter painter(text);
    for (const assetgen::ManifestEntry& e : manifest.getEntries())
        if (e.name == name) return painter.paint(e);
    ADD_FAILURE() << name << " is not in the manifest";
    return assetgen::Canvas(1, 1);
}

float meanAlpha(const assetgen::Canvas& c, int x0, int y0, int x1, int y1) {
    double sum = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) sum += c.get(x, y).a;
    return static_cast<float>(sum / ((x1 - x0) * (y1 - y0)));
}

}  // namespace

// The round shows the lower part of the top band and lets its lowest half bubble (29 design pixels) overlap row 0;
// the band must be as wide as the widest screen and opaque above row 0 (it hides rows coming in from above), with
// the part laid over row 0 clear.
TEST(RoundLayoutTest, TheTopBandIsOpaqueAboveRowZeroAndClearOverIt) {
    for (int tag = 0; tag < 3; ++tag) {
        const assetgen::Canvas band = paintEntry("game_scene_top_" + std::to_string(tag) + ".png");
        const int w = band.getWidth(), h = band.getHeight();
        EXPECT_GE(w, 768) << tag;
        // With the normal band (88) the lowest 117 rows show, with the narrow one (143) the lowest 172.
        ASSERT_GE(h, 172) << tag;
        EXPECT_GT(meanAlpha(band, 0, h - 172, w, h - 29), 0.99f) << tag;
        EXPECT_LT(meanAlpha(band, 0, h - 29, w, h), 0.1f) << tag;
    }
}

// The warning frame is pushed 35 (top, bottom) and 45 (sides) design pixels past the screen's edges: enough of
// it must remain inside, brightest at the edge.
TEST(RoundLayoutTest, TheWarningFrameReachesIntoTheScreen) {
    const assetgen::Canvas top = paintEntry("Images/game/pinch_horizon.png");
    ASSERT_GT(top.getHeight(), 35 + 20);
    EXPECT_GE(top.getWidth(), 768);
    EXPECT_GT(top.get(top.getWidth() / 2, 36).a, 0.3f);
    EXPECT_GT(top.get(top.getWidth() / 2, 36).a, top.get(top.getWidth() / 2, top.getHeight() - 10).a);
    const assetgen::Canvas side = paintEntry("Images/game/pinch_vertical.png");
    ASSERT_GT(side.getWidth(), 45 + 20);
    EXPECT_GE(side.getHeight(), 1331) << "as tall as the tallest design area";
    EXPECT_GT(side.get(46, side.getHeight() / 2).a, 0.25f);
}
