// What a round leaves in the engine's caches and registries once it has gone: its own pictures leave with it, and a
// run of rounds leaves exactly what one round leaves.
#include <cstdio>

#include "Classes/Board/Random.h"
#include "RoundFixture.h"
#include "engine/actions/ActionManager.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/textures/AnimationCache.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "framework/Layer/UILayerManager.h"

namespace {

// What stays behind between rounds, by count (and the texture keys, to name what stayed).
struct Leftovers {
    std::vector<std::string> textures;
    size_t frames = 0;
    size_t animations = 0;
    size_t gameEventObservers = 0;
    size_t timers = 0;
    size_t updates = 0;
    size_t actionTargets = 0;
    size_t layers = 0;
};

std::string keysText(const std::vector<std::string>& keys) {
    std::string text;
    for (const std::string& k : keys) text += k + "\n";
    return text;
}

std::string numbered(const char* pattern, int n) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, pattern, n);
    return buffer;
}

class RoundResourcesTest : public RoundEnvironment {
protected:
    void SetUp() override {
        RoundEnvironment::SetUp();
        if (!useGeneratedAssets()) GTEST_SKIP() << "no generated resources in this build";
        app->runScene();
        app->step(1);
    }
    void TearDown() override {
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::AnimationCache::getInstance()->removeAllAnimations();
        RoundEnvironment::TearDown();
    }

    Leftovers snapshot() const {
        Leftovers l;
        l.textures = engine::TextureCache::getInstance()->getKeys();
        l.frames = engine::SpriteFrameCache::getInstance()->getSpriteFrameCount();
        l.animations = engine::AnimationCache::getInstance()->getAnimationCount();
        l.gameEventObservers = engine::NotificationCenter::getInstance()->getObserverCount("gameevent");
        l.timers = app->director()->getScheduler()->getTimerCount();
        l.updates = app->director()->getScheduler()->getUpdateCount();
        l.actionTargets = app->director()->getActionManager()->getTargetCount();
        l.layers = UILayerManager::getInstance()->size();
        return l;
    }
    static void expectSame(const Leftovers& one, const Leftovers& many) {
        EXPECT_EQ(keysText(one.textures), keysText(many.textures));
        EXPECT_EQ(one.frames, many.frames);
        EXPECT_EQ(one.animations, many.animations);
        EXPECT_EQ(one.gameEventObservers, many.gameEventObservers);
        EXPECT_EQ(one.timers, many.timers);
        EXPECT_EQ(one.updates, many.updates);
        EXPECT_EQ(one.actionTargets, many.actionTargets);
        EXPECT_EQ(one.layers, many.layers);
    }

    // A wall-clock time at which a normal round picks the scenery (0 desert, 1 ice, 2 forest).
    static int64_t millisForScenery(int tag) {
        int64_t t = 1700000000000LL;
        while (Random(t).nextInt(3) != tag) ++t;
        return t;
    }
    // A round of the scenery replacing whatever runs; played through its introduction and a pet-bomb fever, so
    // every picture it loads on its own has been loaded.
    GameLayer* playRound(int tag) {
        app->clock().setMillis(millisForScenery(tag));
        GameScene* scene = GameScene::create(0);
        EXPECT_NE(scene, nullptr);
        if (!scene) return nullptr;
        app->director()->replaceScene(scene);
        app->step(1);
        GameLayer* game = scene->getGameLayer();
        EXPECT_EQ(game->getSceneTag(), tag);
        playUntilStarted(game);
        game->feverOn();
        app->stepSeconds(2);
        game->feverOff();
        app->step(2);
        return game;
    }
    void leaveForEmptyScene() {
        app->director()->replaceScene(engine::Scene::create());
        app->step(2);
    }
    bool cached(const std::string& name) const {
        return engine::TextureCache::getInstance()->textureForKey(name) != nullptr;
    }
};

TEST_F(RoundResourcesTest, ARoundsOwnPicturesLeaveTheCachesWithIt) {
    for (int tag : {0, 1, 2}) {
        SCOPED_TRACE(tag);
        ASSERT_NE(playRound(tag), nullptr);
        const std::string own[] = {numbered("Images/game/game_scene_%d.jpg", tag),
                                   numbered("Images/game/bombon_bg_%d.jpg", tag),
                                   "Images/game/pinch_horizon.png",
                                   "Images/game/pinch_vertical.png",
                                   "Images/game/digits_yellow_small.png",
                                   "Images/game/digits_green_small.png",
                                   tag == 1 ? "Images/game/g_snow.png" : "Images/game/G_petal.png",
                                   "Particle/fireworkpoint.png",
                                   "Images/plist/Game/game_pop.zci"};
        for (const std::string& name : own) {
            EXPECT_TRUE(cached(name)) << name << " is loaded while the round runs";
            // The pinch frame shows each of its two pictures twice.
            const int uses = name.find("pinch_") != std::string::npos ? 2 : 1;
            EXPECT_EQ(ResourceManager::getInstance()->getTextureCount(name), uses) << name;
        }
        leaveForEmptyScene();
        for (const std::string& name : own) {
            EXPECT_FALSE(cached(name)) << name << " stayed after its round";
            EXPECT_EQ(ResourceManager::getInstance()->getTextureCount(name), 0) << name;
        }
    }
}

TEST_F(RoundResourcesTest, RoundsReplacingRoundsLeaveWhatOneRoundLeaves) {
    ASSERT_NE(playRound(0), nullptr);
    const size_t listeners = engine::NotificationCenter::getInstance()->getObserverCount("gameevent");
    leaveForEmptyScene();
    const Leftovers one = snapshot();

    // As the autoplay runs them: each round replaces the last one directly.
    for (int tag : {1, 2, 0}) {
        SCOPED_TRACE(tag);
        ASSERT_NE(playRound(tag), nullptr);
        // The new round holds its sheets and pictures once, whatever the rounds before it registered.
        EXPECT_EQ(ResourceManager::getInstance()->getPlistCount("Images/plist/Game/game_pop.plist"), 1);
        EXPECT_EQ(ResourceManager::getInstance()->getTextureCount("Images/plist/Game/game_pop.zci"), 1);
        EXPECT_EQ(ResourceManager::getInstance()->getTextureCount(numbered("Images/game/game_scene_%d.jpg", tag)), 1);
        EXPECT_EQ(engine::NotificationCenter::getInstance()->getObserverCount("gameevent"), listeners)
            << "the round and its companions listen, nothing of the rounds before";
    }
    leaveForEmptyScene();
    expectSame(one, snapshot());
}

// A sheet's texture reached by a path with "." or ".." steps is the same texture (decoded once, released by
// either spelling), as particle files name their textures relative to their own folder.
TEST_F(RoundResourcesTest, OneImageReachedByTwoPathsIsOneTexture) {
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    engine::Texture2D* direct = cache->addImage("Images/game/g_snow.png");
    ASSERT_NE(direct, nullptr);
    EXPECT_EQ(cache->addImage("Particle/../Images/game/g_snow.png"), direct);
    EXPECT_EQ(cache->addImage("Images/./game/g_snow.png"), direct);
    EXPECT_EQ(cache->getKeys(), std::vector<std::string>{"Images/game/g_snow.png"});
    cache->removeTextureForKey("Particle/../Images/game/g_snow.png");
    EXPECT_EQ(cache->getTextureCount(), 0u);
}

}  // namespace
