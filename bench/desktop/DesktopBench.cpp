// A full-board round frame (about 150 sprites, labels and a particle system) at 614 x 1024 on the offscreen driver
// with the software renderer: the engine's whole frame (actions, particles, armatures, the node tree, the SDL
// renderer) against a plain SDL loop replaying the engine's own SDL calls of one such frame; start-up from an empty
// cache to the first drawn frame; and the game's own start-up (player store, loading scene, login, menu) run
// headless through the program's start path.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <unistd.h>

#include "engine/armature/ArmatureDataManager.h"
#include "engine/backend/sdl/SdlDrawCall.h"
#include "engine/backend/sdl/SdlGLView.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "framework/Bridge/PlatformBridge.h"
#include "platform/desktop/app/DesktopGame.h"
#include "platform/desktop/app/DesktopRunner.h"
#include "platform/desktop/app/ShowcaseScene.h"

using namespace engine;

namespace {

RefPtr<SdlGLView> openView() {
    SdlGLView::Options o;
    o.width = 614;
    o.height = 1024;
    o.offscreen = true;
    o.software = true;
    RefPtr<SdlGLView> view(SdlGLView::create(o));
    if (view) view->setDesignResolutionSize(614, 1024, ResolutionPolicy::NO_BORDER);
    return view;
}

constexpr int WARM_UP_FRAMES = 12 * 60;

void clearCaches() {
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    TextureCache::getInstance()->removeAllTextures();
    ArmatureDataManager::getInstance()->purge();
}

// Runs the board scene until its particles are in their steady state (the snow lives up to 11 s and is capped at 40
// flakes), so every measured frame, the engine's and the replayed one, draws as much.
bool startBoard(SdlGLView* view) {
    FileUtils::getInstance()->setSearchPaths({BUBBLE_RESOURCES_DIR});
    Director* d = Director::getInstance();
    d->setOpenGLView(view);
    d->setRenderer(view->getRenderer());
    Scene* scene = ShowcaseScene::create(false);
    if (!scene) return false;
    d->runWithScene(scene);
    for (int i = 0; i < WARM_UP_FRAMES; ++i) d->mainLoop(1.0f / 60.0f);
    return true;
}

void BM_BoardFrameEngine(benchmark::State& state) {
    RefPtr<SdlGLView> view = openView();
    if (!view || !startBoard(view.get())) {
        state.SkipWithError("no offscreen SDL view or no resources");
        return;
    }
    for (auto _ : state) Director::getInstance()->mainLoop(1.0f / 60.0f);
    state.counters["draws"] = static_cast<double>(view->getRenderer()->getLastFrameDrawCount());
    Director::getInstance()->reset();
    clearCaches();
}
BENCHMARK(BM_BoardFrameEngine)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The peer: the engine's SDL calls of one full-board frame (every quad with its tint and blend mode, the particle
// quads, the labels' glyphs, the aim dots' geometry), recorded once and replayed frame after frame by a plain loop.
void BM_BoardFramePlainSdl(benchmark::State& state) {
    RefPtr<SdlGLView> view = openView();
    if (!view || !startBoard(view.get())) {
        state.SkipWithError("no offscreen SDL view or no resources");
        return;
    }
    SdlRenderer* r = view->getRenderer();
    std::vector<SdlDrawCall> calls;
    r->setRecording(&calls);
    Director::getInstance()->mainLoop(1.0f / 60.0f);
    r->setRecording(nullptr);
    SDL_Renderer* renderer = r->getSdlRenderer();
    for (auto _ : state) {
        if (!SdlDrawCall::replay(renderer, calls)) {
            state.SkipWithError("the frame holds a clip layer or render target a plain replay cannot draw");
            break;
        }
    }
    std::size_t draws = 0;
    for (const SdlDrawCall& c : calls)
        if (c.kind != SdlDrawCall::Kind::Clear && c.kind != SdlDrawCall::Kind::Present) ++draws;
    state.counters["draws"] = static_cast<double>(draws);
    Director::getInstance()->reset();
    clearCaches();
}
BENCHMARK(BM_BoardFramePlainSdl)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_StartupToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        clearCaches();
        RefPtr<SdlGLView> view = openView();
        if (!view) {
            state.SkipWithError("no offscreen SDL view");
            return;
        }
        FileUtils::getInstance()->setSearchPaths({BUBBLE_RESOURCES_DIR});
        Director* d = Director::getInstance();
        d->setOpenGLView(view.get());
        d->setRenderer(view->getRenderer());
        Scene* scene = ShowcaseScene::create(true);
        d->runWithScene(scene);
        d->mainLoop(1.0f / 60.0f);
        state.PauseTiming();
        d->reset();
        view = RefPtr<SdlGLView>();
        state.ResumeTiming();
    }
    clearCaches();
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(7)->Repetitions(1);

// The program's start path to the menu scene: the store opened on an existing data directory, the launch sequence,
// the global sheets of the loading scene and the login placeholder, the menu drawn (headless) on frame 3.
void BM_GameStartupToMenu(benchmark::State& state) {
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("bubble-bench-" + std::to_string(::getpid()))).string();
    DesktopOptions o;
    o.headless = true;
    o.frames = 3;
    o.dataDir = dir;
    o.assets = BUBBLE_RESOURCES_DIR;
    auto factory = [&o](GLView* view) { return DesktopGame::makeApplication(o, view); };
    setLogToStderr(false);
    for (auto _ : state) {
        clearCaches();
        if (runDesktop(o, "bubble", factory) != 0) {
            state.SkipWithError("the start path failed");
            break;
        }
        state.PauseTiming();
        PlatformBridge::install(nullptr);
        state.ResumeTiming();
    }
    setLogToStderr(true);
    clearCaches();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_GameStartupToMenu)->Unit(benchmark::kMillisecond)->Iterations(7)->Repetitions(1);

}  // namespace
