/*
 * Checks ZciLoader, which joins a JPEG colour image and a PNG alpha image stored in one file into
 * RGBA pixels. Most tests build the container in memory and call decode directly, comparing pixels
 * or the logged reason for a refusal; the last goes through TextureCache with a real file. As the
 * offsets used here show, the JPEG starts at byte 64 and the PNG follows it directly, with lengths
 * J and A kept in the header. The maximum texture size is shared state, which the fixture resets.
 */
#include <png.h>

#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"
#include "engine/textures/ZciLoader.h"
#include "engine_media/MediaFixtures.h"

using namespace media_test;
using engine::ZciLoader;

namespace {

class ZciLoaderTest : public MediaTest {
protected:
    void TearDown() override {
        ZciLoader::setMaxTextureSize(4096);
        MediaTest::TearDown();
    }
};

// Compared as whole log lines through logged(), so a change of wording in the loader breaks these
// tests.
const char* const kRgbNull = "LoadZCI::initWithZCI can't create Texture. ImageRGB is NULL";
const char* const kAlphaNull = "LoadZCI::initWithZCI can't create Texture. ImageAlpha is NULL";
const char* const kMismatch = "ZCI image input error: unmatched image width or height";

Bytes greyAlpha(int w, int h, uint8_t value) { return encodePng(w, h, PNG_COLOR_TYPE_GRAY, Bytes(w * h, value)); }

TEST_F(ZciLoaderTest, CombinesColourAndAlphaSteppingEachImageByItsOwnPixelSize) {
    const int w = 6, h = 4;
    // Flat mid-grey colour at quality 100 keeps the JPEG loss small enough for the tolerance of 3
    // below.
    Bytes jpeg = encodeJpeg(w, h, Bytes(w * h * 3, 128), 100);
    Bytes rgba(w * h * 4);
    for (int i = 0; i < w * h; ++i) {
        // Values run from 0 to 23 * 10 = 230, so they fit a byte and differ for each pixel. A
        // loader stepping one byte at a time would read 1 for pixel 1 instead of 10.
        rgba[i * 4] = static_cast<uint8_t>(i * 10);  // the alpha source: first byte of each pixel
        rgba[i * 4 + 1] = 1;
        rgba[i * 4 + 2] = 2;
        // The PNG's own alpha is opaque, which shows that the result's alpha comes from the first
        // byte and not from this one.
        rgba[i * 4 + 3] = 255;
    }
    Bytes rgb(w * h * 3);
    for (int i = 0; i < w * h; ++i) rgb[i * 3] = static_cast<uint8_t>(i * 10);
    Bytes grey(w * h);
    for (int i = 0; i < w * h; ++i) grey[i] = static_cast<uint8_t>(i * 10);

    struct Case {
        const char* what;
        Bytes alpha;
    } cases[] = {
        {"grey alpha (1 byte per pixel)", encodePng(w, h, PNG_COLOR_TYPE_GRAY, grey)},
        {"RGB alpha (3 bytes per pixel)", encodePng(w, h, PNG_COLOR_TYPE_RGB, rgb)},
        {"RGBA alpha (4 bytes per pixel)", encodePng(w, h, PNG_COLOR_TYPE_RGBA, rgba)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes zci = buildZci(jpeg, c.alpha);
        ZciLoader::Result r = ZciLoader::decode("Images/plist/UI/Common.zci", zci.data(), zci.size());
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.width, w);
        EXPECT_EQ(r.height, h);
        for (int i = 0; i < w * h; ++i) {
            EXPECT_EQ(r.rgba[i * 4 + 3], static_cast<uint8_t>(i * 10)) << "pixel " << i;
            // Colour stays near 128 even at pixel 0, whose alpha is 0: decode returns colour that
            // is not premultiplied. The cached texture in the last test is.
            EXPECT_NEAR(r.rgba[i * 4], 128, 3);
        }
    }
}

TEST_F(ZciLoaderTest, RejectsBadFilesWithTheirLogLine) {
    const Bytes jpeg = encodeJpeg(8, 8, patternRgb(8, 8));
    const Bytes alpha = greyAlpha(8, 8, 200);
    const Bytes good = buildZci(jpeg, alpha);

    Bytes cutInAlpha = good;
    cutInAlpha.resize(good.size() - 20);
    Bytes jBeyond = good;
    // J is set to the size of the whole file, so with the 64 bytes before it the colour image
    // alone runs past the end.
    setZciLengths(jBeyond, static_cast<uint32_t>(good.size()), static_cast<uint32_t>(alpha.size()));
    Bytes aBeyond = good;
    // One byte too many is enough to be refused.
    setZciLengths(aBeyond, static_cast<uint32_t>(jpeg.size()), static_cast<uint32_t>(alpha.size() + 1));
    // J + A wraps to a small number in 32 bits: 64 + J + A would look like it fits.
    Bytes wraps = good;
    // 0xFFFFFFF0 + J + 0x10 is 2^32 + J, which wraps to J in 32 bits. The sum 64 + J is then less
    // than the real file size, so only a wider sum or separate checks notice the fault.
    setZciLengths(wraps, 0xFFFFFFF0u, static_cast<uint32_t>(jpeg.size() + 0x10u));
    Bytes brokenJpeg = good;
    // The lengths stay valid here, so the refusal has to come from the image decoder and not from
    // the size check.
    for (size_t i = 64; i < 64 + 16; ++i) brokenJpeg[i] = 0x11;
    Bytes brokenAlpha = good;
    // These 8 bytes are the PNG signature. The colour image still decodes, so the alpha message is
    // the one expected.
    for (size_t i = 64 + jpeg.size(); i < 64 + jpeg.size() + 8; ++i) brokenAlpha[i] = 0x22;
    Bytes tooShort(108, 0);

    // Each case sets either logLine or logPart. The good bytes under a wrong name show that the
    // extension alone causes a refusal, and that its case matters.
    struct Case {
        const char* what;
        std::string path;
        Bytes bytes;
        std::string logLine;  // exact line, or empty when only "a line naming the fault" is required
        const char* logPart;
    } cases[] = {
        {"wrong extension", "Common.ZCI", good, "", "not a .zci file"},
        {"png extension", "Common.png", good, "", "not a .zci file"},
        {"108 bytes", "a.zci", tooShort, "", "too short"},
        {"truncated inside the alpha", "a.zci", cutInAlpha, "", "exceed the file"},
        {"J beyond the file", "a.zci", jBeyond, "", "exceed the file"},
        {"A beyond the file", "a.zci", aBeyond, "", "exceed the file"},
        {"J + A overflows 32 bits", "a.zci", wraps, "", "exceed the file"},
        {"colour image broken", "a.zci", brokenJpeg, kRgbNull, nullptr},
        {"alpha image broken", "a.zci", brokenAlpha, kAlphaNull, nullptr},
        {"size mismatch", "a.zci", buildZci(jpeg, greyAlpha(8, 7, 1)), kMismatch, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearLog();
        ZciLoader::Result r = ZciLoader::decode(c.path, c.bytes.data(), c.bytes.size());
        EXPECT_FALSE(r.ok());
        // A refused file hands back no partly filled pixels.
        EXPECT_TRUE(r.rgba.empty());
        if (!c.logLine.empty()) {
            EXPECT_TRUE(logged(c.logLine));
        }
        if (c.logPart) {
            EXPECT_TRUE(loggedContaining(c.logPart));
        }
    }
}

TEST_F(ZciLoaderTest, ColourImageLargerThanTheMaximumTextureIsRefused) {
    // Only the width, 24, is over this limit; the height of 8 fits. One side too large is enough.
    ZciLoader::setMaxTextureSize(16);
    Bytes zci = buildZci(encodeJpeg(24, 8, patternRgb(24, 8)), greyAlpha(24, 8, 255));
    ZciLoader::Result r = ZciLoader::decode("big.zci", zci.data(), zci.size());
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(logged("WARNING: Image (24 x 8) is bigger than the supported 16 x 16"));
}

TEST_F(ZciLoaderTest, TextureCacheLoadsZciAsPremultipliedRgbaUnderItsPath) {
    std::string file = write("Sheet.zci", buildZci(encodeJpeg(8, 8, patternRgb(8, 8)), greyAlpha(8, 8, 77)));
    auto* cache = engine::TextureCache::getInstance();
    engine::Texture2D* tex = cache->addImage(file);
    ASSERT_NE(tex, nullptr);
    EXPECT_TRUE(tex->hasPremultipliedAlpha());
    EXPECT_EQ(tex->getPixelsWide(), 8);
    EXPECT_EQ(tex->getPixel(3, 3).a, 77);
    EXPECT_EQ(cache->textureForKey(file), tex);
    EXPECT_EQ(cache->addImage(file), tex);
    // Registered for reload: after a context loss the file is decoded again into the same texture.
    write("Sheet.zci", buildZci(encodeJpeg(8, 8, patternRgb(8, 8)), greyAlpha(8, 8, 200)));
    // Alpha goes from 77 to 200 through the same tex pointer, so the reload changes the texture in
    // place.
    cache->reloadAllTextures();
    EXPECT_EQ(tex->getPixel(3, 3).a, 200);
    // tex isn't used after this, since the test holds no reference of its own.
    cache->removeTextureForKey(file);
    EXPECT_EQ(cache->textureForKey(file), nullptr);
}

}  // namespace
