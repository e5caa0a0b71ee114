// The whole desktop path on the offscreen driver: resources found, the showcase drawn at device frames of three
// aspect ratios, the last frame written as PNG, the guide's dark mask with its hole.
#include <gtest/gtest.h>

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

#include "platform/desktop/app/DemoApplication.h"
#include "platform/desktop/app/DesktopRunner.h"

namespace fs = std::filesystem;

namespace {

struct Png {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    // Brightness (r + g + b) at a fraction of the picture, y from the top.
    int brightness(float fx, float fy) const {
        const size_t i = (static_cast<size_t>(fy * (height - 1)) * width + static_cast<size_t>(fx * (width - 1))) * 4;
        return rgba[i] + rgba[i + 1] + rgba[i + 2];
    }
};

bool readPng(const std::string& path, Png& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGBA;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) != 0;
}

DesktopAppFactory demo() {
    return [](engine::GLView* view) { return std::make_unique<DemoApplication>(view); };
}

}  // namespace

TEST(DesktopRunnerTest, ScreenshotsShowTheRoundOnEveryAspectRatio) {
    const std::string dir = (fs::temp_directory_path() / ("bubble-shots-" + std::to_string(::getpid()))).string();
    struct Case { int width, height; const char* what; };
    const Case cases[] = {{180, 320, "9:16 phone"}, {180, 390, "19.5:9 phone"}, {192, 256, "3:4 tablet"}};
    for (const Case& c : cases) {
        DesktopOptions o;
        o.screenshot = dir + "/shot.png";
        o.frames = 3;
        o.width = c.width;
        o.height = c.height;
        o.assets = BUBBLE_RESOURCES_DIR;
        o.dataDir = dir + "/data";
        ASSERT_EQ(runDesktop(o, "bubble", demo()), 0) << c.what;
        Png png;
        ASSERT_TRUE(readPng(o.screenshot, png)) << c.what;
        EXPECT_EQ(png.width, c.width) << c.what;
        EXPECT_EQ(png.height, c.height) << c.what;
        // The guide's hole around the shooter (lower middle) is lit, the masked board above it is dark.
        // The design area keeps the frame's aspect ratio; the shooter sits 362 design pixels below its middle.
        const float scale = std::min(c.width / 614.0f, c.height / 1024.0f);
        const float shooterY = 0.5f + 362.0f / (c.height / scale);
        EXPECT_GT(png.brightness(0.5f, shooterY), png.brightness(0.05f, 0.5f) + 100) << c.what;
    }
    fs::remove_all(dir);
}

TEST(DesktopRunnerTest, MissingResourcesAndHeadlessRuns) {
    const std::string dir = (fs::temp_directory_path() / ("bubble-run-" + std::to_string(::getpid()))).string();
    DesktopOptions o;
    o.headless = true;
    o.frames = 5;
    o.dataDir = dir + "/data";
    o.assets = dir + "/nothing-here";
    EXPECT_EQ(runDesktop(o, "bubble", demo()), 1) << "no resource tree: a clear error";
    EXPECT_EQ(findAssetsDir(dir + "/nothing-here", "bubble"), "");

    o.assets = BUBBLE_RESOURCES_DIR;
    EXPECT_EQ(runDesktop(o, "bubble", demo()), 0);
    EXPECT_TRUE(fs::is_directory(o.dataDir)) << "the data directory is created";
    fs::remove_all(dir);
}
