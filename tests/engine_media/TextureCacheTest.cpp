/*
 * Checks how TextureCache finds, loads, reloads and drops textures, using small image files that
 * each test writes itself. Two modes are covered: the normal one, where addImage decodes pixels,
 * and a header-only one, where a texture knows its size and restorePixels decodes later. The
 * cache, its decode mode and FileUtils' search paths are shared by the whole process, so the
 * fixture puts them back after each test. The mode has to be set before addImage is called.
 */
#include <png.h>

#include "engine/platform/FileUtils.h"
#include "engine/textures/Image.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"
#include "engine_media/MediaFixtures.h"

using namespace media_test;
using engine::FileUtils;
using engine::Texture2D;
using engine::TextureCache;

namespace {

class TextureCacheTest : public MediaTest {
protected:
    void TearDown() override {
        // Runs even when a test stops at a failed ASSERT, so header-only mode, cached textures and
        // search paths don't reach the next test.
        TextureCache::setDecodesPixels(true);
        TextureCache::getInstance()->removeAllTextures();
        FileUtils::getInstance()->reset();
        MediaTest::TearDown();
    }
};

TEST_F(TextureCacheTest, KeysAreThePathAsGivenAndResolveByFullPath) {
    Bytes rgba = {255, 0, 0, 128, 0, 255, 0, 255};
    write("Images/a.png", encodePng(2, 1, PNG_COLOR_TYPE_RGBA, rgba));
    write("Images/b.jpg", encodeJpeg(4, 4, patternRgb(4, 4)));
    // The relative names below resolve only through this search path.
    FileUtils::getInstance()->addSearchPath(dir);
    auto* cache = TextureCache::getInstance();

    Texture2D* a = cache->addImage("Images/a.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getKey(), "Images/a.png");
    // Colour is premultiplied by alpha on load (128/255 of full red).
    EXPECT_EQ(a->getPixel(0, 0).r, 128);
    EXPECT_EQ(a->getPixel(0, 0).a, 128);
    // The relative and the full path lead to one texture, which keeps the name it was first added
    // under as its key. That is why the count below is 2 after three successful addImage calls.
    EXPECT_EQ(cache->textureForKey("Images/a.png"), a);
    EXPECT_EQ(cache->textureForKey(path("Images/a.png")), a);
    EXPECT_EQ(cache->addImage(path("Images/a.png")), a);
    ASSERT_NE(cache->addImage("Images/b.jpg"), nullptr);
    EXPECT_EQ(cache->getTextureCount(), 2u);

    // A failed load returns null and leaves no entry behind. Removing an unknown key just below is
    // likewise harmless, so only b.jpg remains at the end.
    EXPECT_EQ(cache->addImage("Images/missing.png"), nullptr);
    EXPECT_EQ(cache->textureForKey("Images/missing.png"), nullptr);
    cache->removeTextureForKey("never-added.png");
    cache->removeTextureForKey("Images/a.png");
    EXPECT_EQ(cache->textureForKey("Images/a.png"), nullptr);
    EXPECT_EQ(cache->getTextureCount(), 1u);
}

TEST_F(TextureCacheTest, ReloadReDecodesFilesAndKeepsMemoryTextures) {
    std::string file = write("grey.png", encodePng(2, 2, PNG_COLOR_TYPE_GRAY, Bytes(4, 10)));
    auto* cache = TextureCache::getInstance();
    Texture2D* fromFile = cache->addImage(file);
    ASSERT_NE(fromFile, nullptr);
    engine::Image img;
    Bytes px = {1, 2, 3};
    ASSERT_TRUE(img.initWithRawData(px.data(), px.size(), 1, 1, 3));
    // This texture comes from a 1 x 1 RGB image under a made-up key, so a reload has no file to
    // read for it and must keep its bytes 1, 2, 3.
    Texture2D* fromImage = cache->addImage(&img, "generated");
    ASSERT_NE(fromImage, nullptr);

    // The file changes on disk (as after an update); a context loss reloads it.
    write("grey.png", encodePng(2, 2, PNG_COLOR_TYPE_GRAY, Bytes(4, 99)));
    unsigned before = cache->getReloadCount();
    cache->reloadAllTextures();
    EXPECT_EQ(cache->getReloadCount(), before + 1);
    // The new value shows through the old pointer: a reload refills the existing texture instead
    // of replacing it, so holders of the pointer stay valid.
    EXPECT_EQ(fromFile->getPixel(1, 1).r, 99);
    EXPECT_EQ(fromImage->getPixel(0, 0).g, 2);
    EXPECT_EQ(cache->textureForKey(file), fromFile);
}

TEST_F(TextureCacheTest, WithoutPixelsTexturesHoldTheirHeadersSizeAndDecodeOnRequest) {
    // Every format the cache loads, by header only.
    const Bytes zciAlpha = encodePng(6, 5, PNG_COLOR_TYPE_GRAY, Bytes(30, 77));
    const std::string files[] = {
        write("rgba.png", encodePng(3, 2, PNG_COLOR_TYPE_RGBA, Bytes(24, 200))),
        write("grey.png", encodePng(7, 9, PNG_COLOR_TYPE_GRAY, Bytes(63, 10))),
        write("photo.jpg", encodeJpeg(16, 8, patternRgb(16, 8))),
        write("sheet.zci", buildZci(encodeJpeg(6, 5, patternRgb(6, 5)), zciAlpha)),
    };
    // Parallel to files: entry i is the width and height of files[i], so both lists must keep the
    // same order and length.
    const int sizes[][2] = {{3, 2}, {7, 9}, {16, 8}, {6, 5}};
    TextureCache::setDecodesPixels(false);
    auto* cache = TextureCache::getInstance();
    for (size_t i = 0; i < 4; ++i) {
        Texture2D* t = cache->addImage(files[i]);
        ASSERT_NE(t, nullptr) << files[i];
        EXPECT_EQ(t->getPixelsWide(), sizes[i][0]) << files[i];
        EXPECT_EQ(t->getPixelsHigh(), sizes[i][1]) << files[i];
        EXPECT_FALSE(t->hasPixels()) << files[i];
        // Reading a pixel that isn't held gives transparent black.
        EXPECT_EQ(t->getPixel(0, 0), engine::Color4B(0, 0, 0, 0));
        EXPECT_EQ(t->getSourcePath(), files[i]);
    }
    // A context loss keeps them without pixels (and reads the sizes again).
    cache->reloadAllTextures();
    Texture2D* zci = cache->textureForKey(files[3]);
    EXPECT_FALSE(zci->hasPixels());
    EXPECT_EQ(zci->getPixelsWide(), 6);

    // A renderer that needs the pixels asks for them: decoded as a pixel load would have them.
    const uint32_t version = zci->getVersion();
    ASSERT_TRUE(cache->restorePixels(*zci));
    EXPECT_TRUE(zci->hasPixels());
    EXPECT_EQ(zci->getPixel(2, 2).a, 77);
    // The version changes when pixels arrive, so a holder of the old number can tell that the
    // content is new.
    EXPECT_NE(zci->getVersion(), version);
    Texture2D* rgba = cache->textureForKey(files[0]);
    ASSERT_TRUE(cache->restorePixels(*rgba));
    // 200 * 200 / 255 = 156.9, rounded to 157; alpha itself stays 200.
    EXPECT_EQ(rgba->getPixel(1, 1), engine::Color4B(157, 157, 157, 200));  // premultiplied like a pixel load

    // A file that changed size since is refused with a log line; a texture made in memory has no file.
    write("grey.png", encodePng(2, 2, PNG_COLOR_TYPE_GRAY, Bytes(4, 10)));
    // The texture still has its 7 x 9 size from the first header, so the 2 x 2 file now on disk
    // doesn't match it.
    EXPECT_FALSE(cache->restorePixels(*cache->textureForKey(files[1])));
    EXPECT_TRUE(loggedContaining("is now 2 x 2, not 7 x 9"));
    engine::RefPtr<Texture2D> solid(Texture2D::createSolid(2, 2, engine::Color4B(1, 2, 3, 255)));
    EXPECT_FALSE(cache->restorePixels(*solid));
}

TEST_F(TextureCacheTest, WithoutPixelsBrokenHeadersAreRefusedAsADecodeRefusesThem) {
    TextureCache::setDecodesPixels(false);
    Bytes png = encodePng(4, 4, PNG_COLOR_TYPE_RGBA, Bytes(64, 1));
    // A PNG has an 8-byte signature, then 4 bytes of chunk length, 4 of chunk type and 4 of width.
    // Cutting at 20 therefore leaves the width but no height.
    Bytes truncated(png.begin(), png.begin() + 20);
    Bytes jpeg = encodeJpeg(4, 4, patternRgb(4, 4));
    // Four bytes end long before the JPEG frame header that holds the size.
    Bytes jpegHead(jpeg.begin(), jpeg.begin() + 4);
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"cut.png", truncated},
        {"cut.jpg", jpegHead},
        {"text.png", Bytes{'h', 'e', 'l', 'l', 'o'}},
        {"unmatched.zci",
         buildZci(encodeJpeg(4, 4, patternRgb(4, 4)), encodePng(3, 4, PNG_COLOR_TYPE_GRAY, Bytes(12, 1)))},
        {"short.zci", Bytes(40, 0)},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so a line logged for an earlier file can't satisfy the check
        // below.
        clearLog();
        EXPECT_EQ(TextureCache::getInstance()->addImage(write(c.name, c.bytes)), nullptr) << c.name;
        EXPECT_FALSE(logLines().empty()) << c.name;
    }
    int w = 0, h = 0;
    EXPECT_TRUE(engine::Image::readSize(png.data(), png.size(), &w, &h));
    EXPECT_EQ(w, 4);
    EXPECT_FALSE(engine::Image::readSize(truncated.data(), truncated.size(), &w, &h));
}

}  // namespace
