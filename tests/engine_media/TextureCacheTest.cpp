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
        TextureCache::getInstance()->removeAllTextures();
        FileUtils::getInstance()->reset();
        MediaTest::TearDown();
    }
};

TEST_F(TextureCacheTest, KeysAreThePathAsGivenAndResolveByFullPath) {
    Bytes rgba = {255, 0, 0, 128, 0, 255, 0, 255};
    write("Images/a.png", encodePng(2, 1, PNG_COLOR_TYPE_RGBA, rgba));
    write("Images/b.jpg", encodeJpeg(4, 4, patternRgb(4, 4)));
    FileUtils::getInstance()->addSearchPath(dir);
    auto* cache = TextureCache::getInstance();

    Texture2D* a = cache->addImage("Images/a.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getKey(), "Images/a.png");
    // Colour is premultiplied by alpha on load (128/255 of full red).
    EXPECT_EQ(a->getPixel(0, 0).r, 128);
    EXPECT_EQ(a->getPixel(0, 0).a, 128);
    EXPECT_EQ(cache->textureForKey("Images/a.png"), a);
    EXPECT_EQ(cache->textureForKey(path("Images/a.png")), a);
    EXPECT_EQ(cache->addImage(path("Images/a.png")), a);
    ASSERT_NE(cache->addImage("Images/b.jpg"), nullptr);
    EXPECT_EQ(cache->getTextureCount(), 2u);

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
    Texture2D* fromImage = cache->addImage(&img, "generated");
    ASSERT_NE(fromImage, nullptr);

    // The file changes on disk (as after an update); a context loss reloads it.
    write("grey.png", encodePng(2, 2, PNG_COLOR_TYPE_GRAY, Bytes(4, 99)));
    unsigned before = cache->getReloadCount();
    cache->reloadAllTextures();
    EXPECT_EQ(cache->getReloadCount(), before + 1);
    EXPECT_EQ(fromFile->getPixel(1, 1).r, 99);
    EXPECT_EQ(fromImage->getPixel(0, 0).g, 2);
    EXPECT_EQ(cache->textureForKey(file), fromFile);
}

}  // namespace
