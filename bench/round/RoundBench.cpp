/*
 * Times whole game rounds and single frames of a round with Google Benchmark, driving the engine
 * through a headless application. Both benchmarks hold a Quiet while they run, which silences the
 * log and installs a manual clock. startRound then sets the pet and the random seeds and hands a
 * new scene to the director, and app.run steps the frames that are timed. The director, the clock
 * and the seeds are shared by the whole process, so state has to be set before a round and reset
 * after it.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "Classes/Board/BoardLog.h"
#include "Classes/Board/PopMatrix.h"
#include "Classes/Board/Random.h"
#include "Classes/Board/RandomManager.h"
#include "Classes/Pets/Pets.h"
#include "Classes/Round/Autoplay.h"
#include "Classes/Round/GameLayer.h"
#include "Classes/Round/GameScene.h"
#include "engine/backend/headless/HeadlessApplication.h"
#include "engine/director/Director.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/textures/TextureCache.h"
#include "framework/Layer/LayerTouchDispatcher.h"

namespace {

// Quiet engine, fixed clock and seeds.
struct Quiet {
    Quiet() {
        BoardLog::enabled = false;
        engine::setLogToStderr(false);
        engine::setLogSink([](const std::string&) {});
        clock = std::make_shared<engine::ManualClock>(1700000000000LL, 7);
        // Installed for the whole process, so the destructor installs null again before another
        // benchmark runs.
        engine::Clock::install(clock);
#ifdef BUBBLE_RESOURCES_DIR
        engine::FileUtils::getInstance()->setSearchPaths({BUBBLE_RESOURCES_DIR});
#endif
    }
    ~Quiet() {
        engine::setLogSink(nullptr);
        engine::setLogToStderr(true);
        engine::Clock::install(nullptr);
    }
    std::shared_ptr<engine::ManualClock> clock;
};

GameScene* startRound(engine::HeadlessApplication&, int pet, bool autoplay) {
    Pets::setRoundPet(pet, 10);
    // Seeded for each round and before the scene is created, so repeated rounds start from the
    // same random state.
    RandomManager::initRandomWithSeeds(21, 22, 23);
    GameScene* scene = GameScene::create(0);
    if (autoplay) scene->addChild(Autoplay::create());
    engine::Director* d = engine::Director::getInstance();
    if (d->getRunningScene()) d->replaceScene(scene);
    else d->runWithScene(scene);
    return scene;
}

// A headless autoplay round from its opening to game over; reports game seconds per wall second.
void BM_AutoplayRound(benchmark::State& state) {
    // Declared before the application and so destroyed after it, which keeps the log silent during
    // its teardown.
    Quiet quiet;
    double game = 0, wall = 0;
    for (auto _ : state) {
        engine::HeadlessApplication app;
        // As the headless program runs it: nothing is drawn.
        engine::Director::getInstance()->setRenderer(nullptr);
        engine::Director::getInstance()->setSkipsDrawingWork(true);
        engine::TextureCache::setDecodesPixels(false);
        LayerTouchDispatcher::getInstance()->reset();
        LayerTouchDispatcher::getInstance()->registerTouch();
        GameScene* scene = startRound(app, PET_NONE, true);
        // Starting the round is left out of game_per_wall, though the benchmark's own time
        // includes it.
        const auto start = std::chrono::steady_clock::now();
        int frames = 0;
        GameLayer* layer = scene->getGameLayer();
        // The cap is 216000 frames, one hour of play at 60 frames per second, so a round that
        // never ends still stops.
        while (!layer->getIsRoundEnded() && frames < 60 * 3600) {
            app.run(1);
            ++frames;
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        game += frames / 60.0;
        benchmark::DoNotOptimize(layer->getScore());
        state.counters["score"] = layer->getScore();
        engine::Director::getInstance()->reset();
        LayerTouchDispatcher::getInstance()->reset();
    }
    // Both switches are global and would otherwise carry over into benchmarks run later, such as
    // BM_RoundFrame.
    engine::Director::getInstance()->setSkipsDrawingWork(false);
    engine::TextureCache::setDecodesPixels(true);
    state.counters["game_s"] = game / state.iterations();
    state.counters["game_per_wall"] = wall > 0 ? game / wall : 0;
}
BENCHMARK(BM_AutoplayRound)->Unit(benchmark::kMillisecond)->Iterations(3);

// One frame of a round with a full board, the lion, the fever and a combo decoration running.
void BM_RoundFrame(benchmark::State& state) {
    Quiet quiet;
    engine::HeadlessApplication app;
    app.getRenderer().setRecording(false);
    GameLayer* layer = nullptr;
    // Builds the state to be timed. The layer is fetched again each time because the new scene
    // brings its own.
    auto fresh = [&] {
        GameScene* scene = startRound(app, PET_LION, false);
        app.run(1);
        layer = scene->getGameLayer();
        app.run(60 * 5);  // opening and Ready/Go
        GridModel g;
        // A local generator with a fixed seed fills the same 110 cells on every call.
        Random r(3);
        for (int row = 0; row < 11; ++row)
            for (int c = 0; c < 10; ++c) g.set(row, c, 1 + r.nextInt(6));
        layer->replaceBoard(g);
        engine::NotificationCenter::getInstance()->postNotification("gameevent", "bombon");
        if (Pets::pets) Pets::pets->showComboParticle(25);
    };
    fresh();
    int frames = 0;
    for (auto _ : state) {
        app.run(1);
        // A new round every 600 frames keeps the measured state alike; pausing leaves its setup
        // out of the time.
        if (++frames % 600 == 0 || layer->getIsGameOver()) {
            state.PauseTiming();
            fresh();
            state.ResumeTiming();
        }
    }
    engine::Director::getInstance()->reset();
}
BENCHMARK(BM_RoundFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
