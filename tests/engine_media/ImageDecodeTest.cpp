/*
 * Feeds encoded bytes to Image and checks the size, format, alpha and pixels that come out. The
 * inputs are made in memory by encodePng and encodeJpeg, so the expected values follow from the
 * same pixel arrays that were encoded. Damaged inputs are cut or patched from good ones and must
 * leave the image empty with a single log line, which the MediaTest fixture captures. The last
 * test goes through a file in the fixture's scratch directory instead of a memory buffer.
 */
#include <png.h>

#include "engine/textures/Image.h"
#include "engine_media/MediaFixtures.h"

using namespace media_test;
using engine::Image;

namespace {

class ImageDecodeTest : public MediaTest {};

// Takes its argument by value, so the caller's bytes stay whole and one encoded image can serve
// several cases. A keep above the size would pad with zeros instead of cutting.
Bytes truncated(Bytes b, size_t keep) {
    b.resize(keep);
    return b;
}

TEST_F(ImageDecodeTest, DecodesPngOfEveryColourTypeAtItsOwnPixelSize) {
    struct Case {
        const char* what;
        int colorType;
        int channels;
        int expectedBpp;
    } cases[] = {
        {"grey", PNG_COLOR_TYPE_GRAY, 1, 1},
        {"grey+alpha expands to RGBA", PNG_COLOR_TYPE_GRAY_ALPHA, 2, 4},
        {"RGB", PNG_COLOR_TYPE_RGB, 3, 3},
        {"RGBA", PNG_COLOR_TYPE_RGBA, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes pixels(5 * 3 * c.channels);
        // Values wrap modulo 256 and differ between neighbouring bytes, so a shifted or swapped
        // channel shows: byte 1 is 13, byte 7 is 91.
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 13);
        Bytes png = encodePng(5, 3, c.colorType, pixels);
        Image img;
        ASSERT_TRUE(img.initWithImageData(png.data(), png.size()));
        EXPECT_EQ(img.getWidth(), 5);
        EXPECT_EQ(img.getHeight(), 3);
        EXPECT_EQ(img.getBytesPerPixel(), c.expectedBpp);
        EXPECT_EQ(img.hasAlpha(), c.expectedBpp == 4);
        EXPECT_EQ(img.getFormat(), Image::Format::PNG);
        // The first pixel's first byte survives the round trip exactly.
        EXPECT_EQ(img.getData()[0], pixels[0]);
        // With four channels in and out, byte 7 is the alpha of the second pixel (4 + 3).
        // Grey+alpha is left out because expanding it to RGBA moves the bytes.
        if (c.channels == 4) {
            EXPECT_EQ(img.getData()[7], pixels[7]);
        }
    }
}

TEST_F(ImageDecodeTest, DecodesJpegAsRgb) {
    Bytes rgb(8 * 8 * 3, 0);
    // One flat colour keeps the JPEG loss small enough for the tolerance of 4 below.
    for (size_t i = 0; i < rgb.size(); i += 3) {
        rgb[i] = 200;
        rgb[i + 1] = 100;
        rgb[i + 2] = 50;
    }
    Bytes jpeg = encodeJpeg(8, 8, rgb);
    Image img;
    ASSERT_TRUE(img.initWithImageData(jpeg.data(), jpeg.size()));
    EXPECT_EQ(img.getWidth(), 8);
    EXPECT_EQ(img.getBytesPerPixel(), 3);
    EXPECT_FALSE(img.hasAlpha());
    EXPECT_NEAR(img.getData()[0], 200, 4);
    EXPECT_NEAR(img.getData()[1], 100, 4);
    EXPECT_NEAR(img.getData()[2], 50, 4);
}

TEST_F(ImageDecodeTest, BrokenInputGivesAnEmptyImageAndOneLogLine) {
    Bytes png = encodePng(16, 16, PNG_COLOR_TYPE_RGB, patternRgb(16, 16));
    Bytes jpeg = encodeJpeg(16, 16, patternRgb(16, 16));
    Bytes garbage(300);
    for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<uint8_t>(i * 31 + 7);
    // 33 bytes are the 8-byte signature plus the whole IHDR chunk (4 length, 4 type, 13 data, 4
    // CRC), so the garbage starts where the next chunk should.
    Bytes pngHeaderThenGarbage = truncated(png, 33);
    pngHeaderThenGarbage.insert(pngHeaderThenGarbage.end(), garbage.begin(), garbage.end());
    Bytes hugePng = png;
    // IHDR width := 0x7fffffff (CRC left wrong too: either check must refuse it before allocating).
    hugePng[16] = 0x7f;
    hugePng[17] = hugePng[18] = hugePng[19] = 0xff;

    struct Case {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"garbage", garbage},
        {"PNG signature only", truncated(png, 8)},
        {"PNG cut in the header", truncated(png, 20)},
        {"PNG cut in the pixel data", truncated(png, png.size() / 2)},
        {"PNG header then garbage", pngHeaderThenGarbage},
        {"PNG claiming a huge width", hugePng},
        {"JPEG marker only", truncated(jpeg, 3)},
        {"JPEG cut in the header", truncated(jpeg, 40)},
        {"JPEG cut in the scan", truncated(jpeg, jpeg.size() / 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the count of one line below would include the lines of earlier cases.
        clearLog();
        Image img;
        EXPECT_FALSE(img.initWithImageData(c.bytes.data(), c.bytes.size()));
        EXPECT_TRUE(img.isEmpty());
        EXPECT_EQ(img.getWidth(), 0);
        EXPECT_EQ(logLines().size(), 1u);
    }
}

TEST_F(ImageDecodeTest, ReadsFilesThroughFileUtils) {
    std::string file = write("pic.png", encodePng(4, 2, PNG_COLOR_TYPE_RGBA, Bytes(4 * 2 * 4, 9)));
    Image img;
    EXPECT_TRUE(img.initWithImageFile(file));
    EXPECT_EQ(img.getWidth(), 4);
    Image missing;
    EXPECT_FALSE(missing.initWithImageFile(path("missing.png")));
}

}  // namespace
