/*
 * Starts the game, pauses and resumes it around the background, and brings rendering back when the
 * graphics context is re-created. nativeInit is the entry: with no view in the director it
 * prepares crash reporting, makes a view and runs a new delegate, while with a view already there
 * it just restores graphics state. Launching sets up the director and screen first, then the input
 * dispatchers, the first scene and the services. The background and foreground handlers share one
 * flag that remembers whether the game was already paused. The delegate and the view factory live
 * in function-local statics, so both exist from their first use.
 */
#include "Classes/AppDelegate.h"

#include <memory>

#include "Classes/Net/HttpTransfer.h"
#include "Classes/Net/NetworkUpdater.h"
#include "Classes/Platform/FacebookController.h"
#include "Classes/Platform/IAPManager.h"
#include "Classes/Platform/StatisticsManager.h"
#include "Classes/Round/GameScene.h"
#include "Classes/Scenes/GameStatus.h"
#include "Classes/Scenes/LoadingScene.h"
#include "Classes/Scenes/Updater.h"
#include "Classes/UI/SocialScreens.h"
#include "Classes/Sound/SoundPlayer.h"
#include "Classes/UI/BuyDiamondsLayer2.h"
#include "Classes/UI/RevivalLayer.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/events/NotificationCenter.h"
#include "engine/platform/CrashReporter.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/textures/TextureCache.h"
#include "framework/Layer/LayerKeyDispatcher.h"
#include "framework/Layer/LayerTouchDispatcher.h"
#include "framework/Layout/Screen.h"

const char* const AppDelegate::STATISTICS_URL = StatisticsManager::DEFAULT_URL;

namespace {

std::unique_ptr<AppDelegate>& launchedDelegate() {
    static std::unique_ptr<AppDelegate> delegate;
    return delegate;
}

std::function<engine::GLView*(int, int)>& viewFactory() {
    static std::function<engine::GLView*(int, int)> factory;
    return factory;
}

}  // namespace

AppDelegate::AppDelegate(engine::GLView* view) : glView(view) {}

// The glView member is released after this body has run, so the screen and armature data go while
// the delegate still holds its reference. Sounds are stopped before their data is unloaded.
AppDelegate::~AppDelegate() {
    engine::ArmatureDataManager::getInstance()->purge();
    Screen::destroyCurrentScreen();
    SoundPlayer::stopAllSounds();
    SoundPlayer::unloadAll();
}

bool AppDelegate::applicationDidFinishLaunching() {
    // libcurl's process-wide set-up, on the main thread before any batch or statistics worker can start.
    HttpTransfer::globalInit();
    engine::Director* director = engine::Director::getInstance();
    // The view comes from the constructor, else from the director, else from a new window of the
    // 614 by 1024 design size. Screen::initForView below needs the one chosen here.
    if (!glView) glView.reset(director->getOpenGLView());
    if (!glView) glView.reset(engine::GLView::create(engine::Size(DESIGN_WIDTH, DESIGN_HEIGHT)));
    director->setOpenGLView(glView.get());
    director->setProjection(engine::Director::Projection::k2D);

    Screen::initForView(glView.get(), DESIGN_WIDTH, DESIGN_HEIGHT);

    LayerTouchDispatcher::getInstance()->registerTouch();
    LayerKeyDispatcher::getInstance()->registerUIKeyDispatcher();

    director->setAnimationInterval(1.0 / 60);

    engine::Scene* first = nullptr;
    if (GameStatus::s_ShowCover) first = LoadingScene::create();
    else first = GameScene::create(0);
    // A missing first scene is logged and launching carries on, so the services below are still
    // set up and the method still returns true.
    if (first) director->runWithScene(first);
    else engine::log("AppDelegate: the first scene could not be created");

    // The updater gets a factory and not a finished scene, so a login scene is built just when one
    // is asked for.
    NetworkUpdater::getInstance()->setLoginSceneFactory([]() -> engine::Scene* { return LoadingScene::create(); });
    Updater::getInstance()->registerWithFrameLoop();
    SoundPlayer::preloadAll();
    wasPausedInBackground = false;
    StatisticsManager::getInstance()->init(STATISTICS_URL);
    // The platform's Facebook, store and offer-wall reports have their receivers from the start.
    FacebookController::getInstance();
    SocialScreens::install();
    IAPManager::getInstance();
    // The revival offer inside a round opens the diamond shop over the round (no menu root there).
    RevivalLayer::setDiamondShopFactory([]() -> Layer* { return BuyDiamondsLayer2::showOnRunningScene(); });
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    // Posted before the director is paused, so observers hear of the change while the game is
    // still in its previous state.
    engine::NotificationCenter::getInstance()->postNotification("gameevent",
                                                                engine::NotificationObject("gameenterbackground"));
    engine::Director* director = engine::Director::getInstance();
    if (director->isPaused()) {
        // The game had already been paused before it left the screen, so
        // applicationWillEnterForeground must not resume it. In the other branch the pause is made
        // here and undone there.
        wasPausedInBackground = true;
    } else {
        director->pause();
        director->stopAnimation();
        wasPausedInBackground = false;
    }
    SoundPlayer::pauseBGMusic();
    engine::AudioEngine::getInstance()->stopAllEffects();
    engine::AudioEngine::getInstance()->pauseBackgroundMusic();
}

void AppDelegate::applicationWillEnterForeground() {
    // Returning here keeps an earlier pause in force: animation, director and background music all
    // stay stopped.
    if (wasPausedInBackground) return;
    engine::Director* director = engine::Director::getInstance();
    director->startAnimation();
    director->resume();
    SoundPlayer::resumeBgm();
}

void AppDelegate::restoreGraphicsContext() {
    engine::Director* director = engine::Director::getInstance();
    director->reinitPrimitiveDrawing();
    director->invalidateStateCache();
    director->reloadDefaultShaders();
    // Textures are reloaded after the state cache is dropped and the shaders are back, and before
    // the notification, so its observers run with the textures already requested again.
    engine::TextureCache::getInstance()->reloadAllTextures();
    engine::NotificationCenter::getInstance()->postNotification("event_come_to_foreground");
    director->setGLDefaultValues();
}

int AppDelegate::nativeInit(int width, int height) {
    if (engine::Director::getInstance()->getOpenGLView()) {
        restoreGraphicsContext();
        return 0;
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string dumps = files->getWritablePath();
    // The dump folder is created before the crash reporter is pointed at it. A reporter that fails
    // to install is logged and does not stop the start.
    files->createDirectory(dumps);
    if (!engine::CrashReporter::initExceptionHandler(dumps))
        engine::log("AppDelegate: crash reporter not installed for %s", dumps.c_str());

    engine::GLView* view = viewFactory() ? viewFactory()(width, height) : nullptr;
    // Covers both an unset factory and a factory that returns null; the frame size is then applied
    // to whichever view resulted.
    if (!view) view = engine::GLView::create(engine::Size(static_cast<float>(width), static_cast<float>(height)));
    view->setFrameSize(static_cast<float>(width), static_cast<float>(height));

    // Stored before run() is called, so getInstance() already returns the delegate during the
    // launch sequence.
    launchedDelegate() = std::make_unique<AppDelegate>(view);
    return launchedDelegate()->run();
}

// Must be called before the first nativeInit, because the factory is not consulted once the
// director has a view.
void AppDelegate::setViewFactory(std::function<engine::GLView*(int, int)> factory) {
    viewFactory() = std::move(factory);
}

AppDelegate* AppDelegate::getInstance() { return launchedDelegate().get(); }

void AppDelegate::shutdown() { launchedDelegate().reset(); }
