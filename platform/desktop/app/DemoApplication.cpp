/*
 * Runs one scene, the showcase or the one from makeScene, in a design area fitted to the window,
 * and halts and restarts animation and audio as the application leaves and re-enters the
 * foreground.
 */
#include "platform/desktop/app/DemoApplication.h"

#include <algorithm>
#include <utility>

#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "platform/desktop/app/ShowcaseScene.h"

using namespace engine;

DemoApplication::DemoApplication(GLView* v, std::function<Scene*()> make) : view(v), makeScene(std::move(make)) {}

DemoApplication::~DemoApplication() = default;

bool DemoApplication::applicationDidFinishLaunching() {
    Director* director = Director::getInstance();
    // Without a view of its own the application uses the one the director already has; with
    // neither, the launch fails.
    if (view) director->setOpenGLView(view.get());
    GLView* glView = director->getOpenGLView();
    if (!glView) return false;
    // The design area: one side equals 614 x 1024, the other grows to the window's aspect ratio.
    const Size frame = glView->getFrameSize();
    // The smaller ratio wins, so neither side falls below its design length. A 1228 x 1024 window
    // gives min(2, 1) = 1 and an area of 1228 x 1024; a 307 x 1024 window gives 0.5 and 614 x
    // 2048.
    const float scale = std::min(frame.width / 614.0f, frame.height / 1024.0f);
    glView->setDesignResolutionSize(frame.width / scale, frame.height / scale, ResolutionPolicy::NO_BORDER);
    director->setAnimationInterval(1.0 / 60.0);
    Scene* scene = makeScene ? makeScene() : ShowcaseScene::create(true);
    if (!scene) return false;
    director->runWithScene(scene);
    return true;
}

void DemoApplication::applicationDidEnterBackground() {
    Director::getInstance()->stopAnimation();
    AudioEngine::getInstance()->pauseBackgroundMusic();
    AudioEngine::getInstance()->pauseAllEffects();
}

void DemoApplication::applicationWillEnterForeground() {
    Director::getInstance()->startAnimation();
    AudioEngine::getInstance()->resumeBackgroundMusic();
    AudioEngine::getInstance()->resumeAllEffects();
}
