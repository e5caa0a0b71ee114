/*
 * Launches the application on headless audio and rendering through AppDelegate::nativeInit and
 * checks the set-up, context recreation, background handling, scene changes and shutdown. A test
 * sets GameStatus::s_ShowCover before launch() because that flag decides the first scene, then
 * steps the director with frames(). Outcomes are read from the singletons, the recorded audio
 * calls and the captured log lines. The singletons outlive a test, so SetUp and TearDown put them
 * back into a known state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/AppDelegate.h"
#include "ShellEnvironment.h"
#include "Classes/Platform/StatisticsManager.h"
#include "Classes/Player/Player.h"
#include "Classes/Round/GameScene.h"
#include "Classes/Scenes/CoverLayer.h"
#include "Classes/Scenes/GameStatus.h"
#include "Classes/Scenes/LoadingScene.h"
#include "Classes/Scenes/UICoverLayer.h"
#include "Classes/Scenes/UIScene.h"
#include "Classes/Scenes/Updater.h"
#include "Classes/Sound/SoundPlayer.h"
#include "Classes/UI/UIBackgroundLayer.h"
#include "engine/backend/headless/HeadlessAudio.h"
#include "engine/backend/headless/HeadlessRenderer.h"
#include "engine/director/Director.h"
#include "engine/events/KeypadDispatcher.h"
#include "engine/events/NotificationCenter.h"
#include "engine/events/TouchDispatcher.h"
#include "engine/platform/Clock.h"
#include "engine/platform/CrashReporter.h"
#include "engine/platform/Log.h"
#include "engine/textures/TextureCache.h"
#include "framework/Layer/LayerKeyDispatcher.h"
#include "framework/Layer/LayerTouchDispatcher.h"
#include "framework/Layer/UILayerManager.h"
#include "framework/Layout/Screen.h"
#include "framework/Resource/ResourceManager.h"

namespace {

using engine::Director;
using Calls = std::vector<std::string>;

// Observes notifications for a test; removed before the director is torn down.
class Probe : public engine::Ref {
public:
    // The caller owns the new object; TearDown gives it up with release().
    static Probe* make() { return new Probe(); }
};

class AppDelegateTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogToStderr(false);
        // The sink captures this fixture, so TearDown has to replace it before the fixture is
        // destroyed.
        engine::setLogSink([this](const std::string& l) { logLines.push_back(l); });
        engine::Clock::install(std::make_shared<engine::ManualClock>(1'700'000'000'000));
        engine::AudioEngine::install(nullptr);
        SoundPlayer::resetState();
        Director::getInstance()->reset();
        env = std::make_unique<ShellEnvironment>();
        Player::getInstance()->setGameStatus(GameStatus::STATUS_NONE);
        // The flag is static and would otherwise keep the value an earlier test gave it.
        GameStatus::s_ShowCover = true;
        probe = Probe::make();
    }
    // Observers go first: their lambdas refer to locals of the finished test, and a notification
    // posted during shutdown would reach dead variables. The probe is released only after that.
    void TearDown() override {
        engine::NotificationCenter::getInstance()->removeAllObservers(probe);
        probe->release();
        AppDelegate::shutdown();
        Director::getInstance()->reset();
        engine::CrashReporter::uninstall();
        LayerTouchDispatcher::getInstance()->reset();
        GameStatus::s_ShowCover = true;
        Player::getInstance()->setGameStatus(GameStatus::STATUS_NONE);
        // By now the scenes are gone, so a layer still in the stack has outlived its scene and
        // would leak into the next test.
        EXPECT_TRUE(UILayerManager::getInstance()->empty());
        SoundPlayer::resetState();
        ResourceManager::getInstance()->reset();
        env.reset();
        engine::Clock::install(nullptr);
        engine::setLogSink(nullptr);
        engine::setLogToStderr(true);
    }

    // A failed ASSERT here leaves launch() but not the calling test. The renderer is a fixture
    // member that the director merely points to, so the director is reset in TearDown before the
    // member dies.
    void launch(int w = 720, int h = 1280) {
        ASSERT_EQ(0, AppDelegate::nativeInit(w, h));
        ASSERT_NE(nullptr, AppDelegate::getInstance());
        Director::getInstance()->setRenderer(&renderer);
    }
    // At the default step 60 frames make one second of game time.
    void frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) Director::getInstance()->mainLoop(dt);
    }
    engine::HeadlessAudio* audio() { return engine::HeadlessAudio::getInstalled(); }
    size_t count(const char* call) { return audio()->getCallsNamed(call).size(); }
    // Matches any part of a line, so tests needn't know prefixes the logger adds.
    bool logged(const std::string& needle) const {
        for (const auto& l : logLines)
            if (l.find(needle) != std::string::npos) return true;
        return false;
    }
    template <class T>
    T* running() {
        // Gives null when another kind of scene is running, which lets tests check both that a
        // scene is there and that it is not.
        return dynamic_cast<T*>(Director::getInstance()->getRunningScene());
    }

    std::unique_ptr<ShellEnvironment> env;
    engine::HeadlessRenderer renderer;
    Probe* probe = nullptr;
    std::vector<std::string> logLines;
};

TEST_F(AppDelegateTest, LaunchSequenceSetsUpTheDirectorAndTheFirstScene) {
    launch(720, 1280);
    Director* director = Director::getInstance();
    engine::GLView* view = director->getOpenGLView();
    ASSERT_NE(nullptr, view);
    EXPECT_EQ(engine::Size(720, 1280), view->getFrameSize());
    EXPECT_EQ(engine::ResolutionPolicy::NO_BORDER, view->getResolutionPolicy());
    // The design width is 614 and the height follows the frame's shape: 614 * 1280 / 720 =
    // 1091.556.
    EXPECT_NEAR(614.0f, view->getDesignResolutionSize().width, 1e-3);
    EXPECT_NEAR(1091.556f, view->getDesignResolutionSize().height, 1e-3);
    ASSERT_NE(nullptr, Screen::getCurrentScreen());
    EXPECT_FLOAT_EQ(720.0f, Screen::getCurrentScreen()->getScreenWidth());
    EXPECT_EQ(engine::Director::Projection::k2D, director->getProjection());
    EXPECT_DOUBLE_EQ(1.0 / 60, director->getAnimationInterval());
    EXPECT_TRUE(engine::TouchDispatcher::getInstance()->hasDelegate(LayerTouchDispatcher::getInstance()));
    EXPECT_TRUE(engine::KeypadDispatcher::getInstance()->hasDelegate(LayerKeyDispatcher::getInstance()));
    EXPECT_EQ(Updater::getInstance(), director->getFrameUpdater());
    // The shutdown test expects the same 61 for unloadEffect, so a change in the number of effects
    // has to be made in both places.
    EXPECT_EQ(61u, count("preloadEffect"));
    EXPECT_EQ(5u, count("preloadBackgroundMusic"));
    EXPECT_EQ(AppDelegate::STATISTICS_URL, StatisticsManager::getInstance()->getUrl());
    // Comparing with the constant alone would still pass if the constant changed, so the port is
    // checked separately.
    EXPECT_NE(std::string::npos, StatisticsManager::getInstance()->getUrl().find(":8888"));
    EXPECT_FALSE(AppDelegate::getInstance()->getWasPausedInBackground());
    EXPECT_TRUE(engine::CrashReporter::isInstalled());

    // With s_ShowCover left at true the loading scene comes first, and the menu scene is not
    // running yet.
    ASSERT_NE(nullptr, running<LoadingScene>());
    EXPECT_TRUE(ResourceManager::getInstance()->isGlobalPlist("Images/plist/Share/Share.plist"));
    EXPECT_TRUE(ResourceManager::getInstance()->isGlobalTexture("Images/plist/Share/Share.zci"));
    EXPECT_TRUE(logged("Armature/LoadingBear.xml")) << "the loading bear is registered (missing here)";
    EXPECT_EQ(nullptr, running<UIScene>());
}

TEST_F(AppDelegateTest, UpdaterRunsItsCallbacksEveryFrame) {
    launch();
    int ticks = 0;
    const int handle = Updater::getInstance()->addFrameCallback([&ticks](float) { ++ticks; });
    frames(3);
    // The fourth frame runs after the removal, so the count has to stay at 3.
    Updater::getInstance()->removeFrameCallback(handle);
    frames(1);
    EXPECT_EQ(3, ticks);
}

TEST_F(AppDelegateTest, WithoutTheCoverTheFirstSceneIsANormalRound) {
    GameStatus::s_ShowCover = false;
    launch();
    GameScene* round = running<GameScene>();
    ASSERT_NE(nullptr, round);
    EXPECT_EQ(0, round->getMode());
    // A scene change takes effect on a following frame, so two frames would reveal one that had
    // been queued at launch.
    frames(2);
    EXPECT_EQ(round, running<GameScene>()) << "no login takes place";
}

// Calling nativeInit() while a delegate exists must take the restore path: the same delegate and
// the same scene carry on, and just the graphics state is rebuilt.
TEST_F(AppDelegateTest, RecreatedGraphicsContextRestoresWithoutRelaunching) {
    // Gives the cache a file-backed texture, so that there is something to reload.
    env->writeFile("Images/a.png", ShellEnvironment::smallPng());
    launch();
    frames(1);
    ASSERT_NE(nullptr, engine::TextureCache::getInstance()->addImage("Images/a.png"));
    AppDelegate* delegate = AppDelegate::getInstance();
    engine::Scene* scene = Director::getInstance()->getRunningScene();
    // Clears what launching recorded, so the exact lists below cover the second nativeInit()
    // alone.
    Director::getInstance()->clearGLOperations();
    audio()->clearCalls();
    const unsigned reloads = engine::TextureCache::getInstance()->getReloadCount();
    // Stores how many GL operations had been recorded at the moment of the event. A value of 3
    // puts it after reloadDefaultShaders and before setGLDefaultValues, and the single element
    // shows it was posted once.
    std::vector<size_t> opsWhenPosted;
    engine::NotificationCenter::getInstance()->addObserver(
        probe, [&](const engine::NotificationObject&) { opsWhenPosted.push_back(Director::getInstance()->getGLOperations().size()); },
        "event_come_to_foreground");

    EXPECT_EQ(0, AppDelegate::nativeInit(720, 1280));

    EXPECT_EQ(delegate, AppDelegate::getInstance());
    EXPECT_EQ(scene, Director::getInstance()->getRunningScene());
    EXPECT_EQ((Calls{"reinitPrimitiveDrawing", "invalidateStateCache", "reloadDefaultShaders", "setGLDefaultValues"}),
              Director::getInstance()->getGLOperations());
    EXPECT_EQ(reloads + 1, engine::TextureCache::getInstance()->getReloadCount());
    EXPECT_EQ(std::vector<size_t>{3}, opsWhenPosted) << "posted after the textures, before the GL defaults";
    EXPECT_TRUE(audio()->getCalls().empty()) << "no second launch: nothing preloaded again";
}

TEST_F(AppDelegateTest, BackgroundDuringARound) {
    struct Case {
        bool music;
        size_t resumes;
    };
    // SetUp runs once per test, not once per row, so each pass launches the application itself and
    // tears it down at the end.
    for (const Case c : {Case{true, 1}, Case{false, 0}}) {
        SCOPED_TRACE(c.music ? "music on" : "music off");
        GameStatus::s_ShowCover = false;
        launch();
        Player::getInstance()->setMusicEnabled(c.music);
        std::vector<bool> pausedWhenPosted;
        // The "gameevent" name carries several events told apart by their payload, so the handler
        // filters on the text before it samples the paused state.
        engine::NotificationCenter::getInstance()->addObserver(
            probe,
            [&](const engine::NotificationObject& o) {
                if (o.equals("gameenterbackground")) pausedWhenPosted.push_back(Director::getInstance()->isPaused());
            },
            "gameevent");
        audio()->clearCalls();

        AppDelegate* app = AppDelegate::getInstance();
        app->applicationDidEnterBackground();
        EXPECT_EQ(std::vector<bool>{false}, pausedWhenPosted) << "the round hears of it before the director pauses";
        EXPECT_TRUE(Director::getInstance()->isPaused());
        EXPECT_FALSE(Director::getInstance()->isAnimating());
        // The flag records whether the director was already paused before going to the background.
        // Here it was running, so returning may resume it.
        EXPECT_FALSE(app->getWasPausedInBackground());
        // Counted since clearCalls(), so the figures include what the round itself does on hearing
        // the event.
        EXPECT_EQ(2u, count("pauseBackgroundMusic"));
        EXPECT_EQ(1u, count("stopAllEffects"));

        app->applicationWillEnterForeground();
        EXPECT_FALSE(Director::getInstance()->isPaused());
        EXPECT_TRUE(Director::getInstance()->isAnimating());
        // Music resumes once if the player has it on and not at all if it is off, even though the
        // director resumes in both cases.
        EXPECT_EQ(c.resumes, count("resumeBackgroundMusic"));

        // The handler refers to pausedWhenPosted, which ends with this pass, so it has to be
        // removed here and not in TearDown.
        engine::NotificationCenter::getInstance()->removeAllObservers(probe);
        AppDelegate::shutdown();
        Director::getInstance()->reset();
    }
}

TEST_F(AppDelegateTest, BackgroundWhileThePauseMenuHoldsTheGame) {
    GameStatus::s_ShowCover = false;
    launch();
    // Pausing before the background event is what sets the remembered flag. Without that memory,
    // returning to the foreground would resume a game the player had paused.
    Director::getInstance()->pause();  // the pause menu
    audio()->clearCalls();
    AppDelegate* app = AppDelegate::getInstance();
    app->applicationDidEnterBackground();
    EXPECT_TRUE(app->getWasPausedInBackground());
    EXPECT_TRUE(Director::getInstance()->isAnimating()) << "the animation was not stopped";
    app->applicationWillEnterForeground();
    EXPECT_TRUE(Director::getInstance()->isPaused()) << "the game stays paused";
    EXPECT_EQ(0u, count("resumeBackgroundMusic")) << "the music stays paused";
}

TEST_F(AppDelegateTest, FirstMenuScreenByGameStatus) {
    struct Row {
        int status;
        int screen;
    };
    // Statuses 2 and 3 have screens of their own; the others tried here, including -1 and the
    // unknown 42, fall back to screen 0.
    const Row rows[] = {{-1, 0}, {1, 0}, {2, 1}, {3, 15}, {4, 0}, {5, 0}, {0, 0}, {42, 0}};
    GameStatus::s_ShowCover = false;
    launch();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.status);
        EXPECT_EQ(r.screen, GameStatus::firstMenuScreenFor(r.status));
        // The status must be in place before the menu scene is built, because the menu picks its
        // first screen from it.
        Player::getInstance()->setGameStatus(r.status);
        Director::getInstance()->replaceScene(UIScene::create());
        // replaceScene() only queues the new scene; the switch happens in the next frame.
        frames(1);
        ASSERT_NE(nullptr, running<UIScene>());
        ASSERT_NE(nullptr, UIBackgroundLayer::peekInstance());
        EXPECT_EQ(r.screen, UIBackgroundLayer::peekInstance()->getFirstScreenId());
        // Going back to a round destroys the menu root, so the next row builds a fresh one and
        // can't read the screen chosen for this row.
        Director::getInstance()->replaceScene(GameScene::create(0));
        frames(1);
        EXPECT_EQ(nullptr, UIBackgroundLayer::peekInstance()) << "the menu root dies with its scene";
    }
}

TEST_F(AppDelegateTest, LeavingARoundForANewGame) {
    GameStatus::s_ShowCover = false;
    launch();
    // Both flags are raised so that the checks at the end can show that leaving the round clears
    // them.
    Player::getInstance()->setToolThunderPopEnabled(true);
    Player::getInstance()->setToolVacuumPopEnabled(true);
    // What the pause menu does for "new game".
    Player::getInstance()->setGameStatus(GameStatus::STATUS_NEW_GAME);
    Director::getInstance()->resume();
    SoundPlayer::stopBGMusic();
    // Cleared after stopBGMusic(), whose own call would otherwise appear in the exact list
    // compared below.
    audio()->clearCalls();
    Director::getInstance()->replaceScene(UIScene::create());
    frames(1);
    ASSERT_NE(nullptr, running<UIScene>());
    // The menu enters first and starts its music; then the round leaves and stops its sound effects.
    EXPECT_EQ((Calls{"setBackgroundMusicVolume 0.80", "playBackgroundMusic Audio/bubble_bg_ui.ogg loop",
                     "stopAllEffects"}),
              audio()->getCalls())
        << "the menu music starts looping once the scene has entered";
    EXPECT_EQ(GameStatus::SCREEN_GAME_PROPS, UIBackgroundLayer::peekInstance()->getFirstScreenId());
    // The log line proves that the old round was really destroyed. A leftover reference would keep
    // it alive unseen behind the menu.
    EXPECT_TRUE(logged("=====>gamescene destory====="));
    EXPECT_FALSE(Player::getInstance()->getToolThunderPopEnabled());
    EXPECT_FALSE(Player::getInstance()->getToolVacuumPopEnabled());
}

TEST_F(AppDelegateTest, CoverLayerStartsARoundAfterOneSecond) {
    launch();
    // Starts from the menu, so that a running GameScene afterwards can only be the work of the
    // cover layer.
    Director::getInstance()->replaceScene(UIScene::create());
    frames(1);
    ASSERT_NE(nullptr, running<UIScene>());
    CoverLayer* cover = CoverLayer::create();
    ASSERT_NE(nullptr, cover);
    EXPECT_FALSE(cover->isTouchEnabled());
    Director::getInstance()->getRunningScene()->addChild(cover);
    audio()->clearCalls();
    // 50 frames are about 0.83 s, still under the second. The 12 that follow make 62 frames or
    // about 1.03 s, which leaves a little room for the queued scene change to happen.
    frames(50);
    EXPECT_NE(nullptr, running<UIScene>()) << "not before one second";
    frames(12);
    GameScene* round = running<GameScene>();
    ASSERT_NE(nullptr, round);
    EXPECT_EQ(0, round->getMode());
    EXPECT_EQ(1u, count("stopBackgroundMusic"));
}

TEST_F(AppDelegateTest, CoverLayerBackKeyEndsTheApplication) {
    launch();
    frames(1);
    CoverLayer* cover = CoverLayer::create();
    Director::getInstance()->getRunningScene()->addChild(cover);
    // The key enters through the view, so the path from the key dispatcher to the layer is tested
    // as well. Ending is a request that the director records, which is why the test can go on.
    Director::getInstance()->getOpenGLView()->handleKeyBack();
    EXPECT_TRUE(Director::getInstance()->isEndRequested());
}

TEST_F(AppDelegateTest, DimmingLayerIsBlackTranslucentAndPenetrating) {
    launch();
    UICoverLayer* dim = UICoverLayer::create();
    ASSERT_NE(nullptr, dim);
    // 220 out of 255 is about 86 percent opaque, so the screen behind stays faintly visible.
    EXPECT_EQ(220, dim->getOpacity());
    EXPECT_EQ(engine::Color3B(0, 0, 0), dim->getColor());
    // Being penetrating, the layer darkens the screen without keeping touches from the layers
    // under it.
    EXPECT_TRUE(dim->isTouchPenetrate());
    EXPECT_EQ(Director::getInstance()->getWinSize(), dim->getContentSize());
}

TEST_F(AppDelegateTest, ShutdownReleasesTheApplicationsResources) {
    launch();
    audio()->clearCalls();
    // TearDown calls shutdown() again, so a second call without a delegate has to be harmless.
    AppDelegate::shutdown();
    EXPECT_EQ(nullptr, AppDelegate::getInstance());
    EXPECT_EQ(nullptr, Screen::getCurrentScreen());
    EXPECT_EQ(1u, count("stopBackgroundMusic"));
    EXPECT_EQ(1u, count("stopAllEffects"));
    // Matches the 61 effects preloaded at launch, so none stays loaded.
    EXPECT_EQ(61u, count("unloadEffect"));
}

}  // namespace
