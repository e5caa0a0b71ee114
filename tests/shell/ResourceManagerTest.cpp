/*
 * Checks how the resource manager counts the textures and frames that layers register, and when it
 * drops them from the engine's caches. A layer registers a name by creating a sprite or frame
 * through the manager, and its names are given back when it leaves the scene or is destroyed. The
 * tests therefore look at two things side by side: the manager's count and whether the engine's
 * cache still has the texture.
 */
#include <string>

#include "ShellFixture.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"
#include "framework/Layer/UILayer.h"

namespace {

class ResourceManagerTest : public ShellFixture {
protected:
    void SetUp() override {
        // The base SetUp comes first because it creates env, which the image files are written
        // through.
        ShellFixture::SetUp();
        for (const char* name : {"Images/a.png", "Images/b.png", "Images/global.png"})
            env->writeFile(name, ShellEnvironment::smallPng());
    }
    void TearDown() override {
        // Both caches are emptied while the application still exists; the base TearDown destroys
        // it.
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        ShellFixture::TearDown();
    }
    bool cached(const std::string& name) { return engine::TextureCache::getInstance()->textureForKey(name) != nullptr; }
    UILayer* addLayer() {
        UILayer* layer = UILayer::create();
        scene->addChild(layer);
        return layer;
    }
    ResourceManager* rm() { return ResourceManager::getInstance(); }
};

TEST_F(ResourceManagerTest, SharedTextureStaysUntilItsLastLayerLeaves) {
    UILayer* first = addLayer();
    UILayer* second = addLayer();
    ASSERT_NE(nullptr, rm()->createSprite(first, "Images/a.png"));
    ASSERT_NE(nullptr, rm()->createSprite(second, "Images/a.png"));
    EXPECT_EQ(2, rm()->getTextureCount("Images/a.png"));

    // The count goes from 2 to 1 here and to 0 with the second layer; only at 0 may the texture
    // leave the cache.
    first->removeFromParent();
    EXPECT_TRUE(cached("Images/a.png"));
    EXPECT_EQ(1, rm()->getTextureCount("Images/a.png"));
    second->removeFromParent();
    EXPECT_FALSE(cached("Images/a.png"));
    EXPECT_EQ(0, rm()->getTextureCount("Images/a.png"));
}

TEST_F(ResourceManagerTest, NameRegisteredTwiceByOneLayerCountsTwice) {
    UILayer* layer = addLayer();
    rm()->createSprite(layer, "Images/b.png");
    rm()->createSprite(layer, "Images/b.png");
    EXPECT_EQ(2, rm()->getTextureCount("Images/b.png"));
    // One release has to take back both registrations, 2 to 0. Taking off one per name would leave
    // the texture cached with no layer holding it.
    rm()->releaseResources(layer);
    EXPECT_FALSE(cached("Images/b.png"));
    EXPECT_FALSE(rm()->hasHolder(layer));
}

TEST_F(ResourceManagerTest, GlobalNamesAreNeverCountedOrReleased) {
    UILayer* layer = addLayer();
    rm()->createSprite(layer, "Images/global.png", true);
    EXPECT_TRUE(rm()->isGlobalTexture("Images/global.png"));
    EXPECT_EQ(0, rm()->getTextureCount("Images/global.png"));
    EXPECT_FALSE(rm()->hasHolder(layer));
    layer->removeFromParent();
    EXPECT_TRUE(cached("Images/global.png"));

    // A global load needs no layer, hence the null. Both names are marked as global even though
    // neither file exists, and the failure shows up in the log only.
    rm()->loadPlistFromZCI(nullptr, "Images/plist/Missing.plist", "Images/plist/Missing.zci", true);
    EXPECT_TRUE(rm()->isGlobalPlist("Images/plist/Missing.plist"));
    EXPECT_TRUE(rm()->isGlobalTexture("Images/plist/Missing.zci"));
    EXPECT_TRUE(logged("Images/plist/Missing.zci")) << "a missing texture is reported";
}

TEST_F(ResourceManagerTest, LayerThatRegisteredNothingLeavesQuietly) {
    // The texture goes into the cache behind the manager's back, so it has no count. A leaving
    // layer must not remove what it never registered.
    engine::TextureCache::getInstance()->addImage("Images/a.png");
    UILayer* layer = addLayer();
    EXPECT_FALSE(rm()->hasHolder(layer));
    layer->removeFromParent();
    EXPECT_TRUE(cached("Images/a.png"));
}

TEST_F(ResourceManagerTest, LayerDestroyedWithoutEnteringASceneReleasesItsNames) {
    UILayer* layer = UILayer::create();
    // This layer never enters a scene, so its names can only be given back on destruction. The
    // extra reference carries it through the frame below, in which the autorelease pool drops its
    // own; release() then gives up the last one.
    layer->retain();
    rm()->createSprite(layer, "Images/b.png");
    frames(1);
    layer->release();
    EXPECT_EQ(0, rm()->getTextureCount("Images/b.png"));
    EXPECT_FALSE(cached("Images/b.png"));
}

TEST_F(ResourceManagerTest, FrameMadeFromAnImageIsRemovedWithItsLayer) {
    UILayer* layer = addLayer();
    engine::SpriteFrame* frame = rm()->createFrame(layer, "Images/a.png");
    ASSERT_NE(nullptr, frame);
    EXPECT_EQ(engine::Rect(0, 0, 2, 2), frame->getRect());
    EXPECT_TRUE(engine::SpriteFrameCache::getInstance()->hasSpriteFrame("Images/a.png"));
    // A frame made from a plain image is registered under the image's name as a plist too, which
    // is how it gets removed from the frame cache along with its layer.
    EXPECT_EQ(1, rm()->getPlistCount("Images/a.png"));

    // Afterwards the cached frame is found first.
    UILayer* other = addLayer();
    engine::Sprite* sprite = rm()->createSprite(other, "Images/a.png");
    ASSERT_NE(nullptr, sprite);
    EXPECT_EQ(frame->getTexture(), sprite->getTexture());

    layer->removeFromParent();
    EXPECT_FALSE(engine::SpriteFrameCache::getInstance()->hasSpriteFrame("Images/a.png"));
    EXPECT_TRUE(cached("Images/a.png")) << "the other layer still holds the texture";

    // The name is registered although nothing was loaded, so a null result does not mean that the
    // count stayed at 0.
    EXPECT_EQ(nullptr, rm()->createFrame(other, "Images/none.png"));
    EXPECT_EQ(1, rm()->getTextureCount("Images/none.png")) << "counts are kept for a missing image";
}

}  // namespace
