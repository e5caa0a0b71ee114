/*
 * Measures two engine paths: a full frame of a crowded animated scene, and the delivery of one
 * notification to many observers. Both build their setup before the timed loop, and both pass
 * their callback counter to DoNotOptimize.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/actions/Actions.h"
#include "engine/backend/headless/HeadlessApplication.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Log.h"
#include "engine/textures/Texture2D.h"

using namespace engine;

// One frame of a scene with 1,000 sprites, each running an endless move/scale/fade/callback chain, drawn through
// the headless renderer without recording.
static void BM_MainLoopThousandSprites(benchmark::State& state) {
    setLogToStderr(false);
    HeadlessApplication app;
    app.getRenderer().setRecording(false);
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    Texture2D* tex = Texture2D::createSolid(32, 32, Color4B(200, 100, 50, 255));
    long callbacks = 0;
    for (int i = 0; i < 1000; ++i) {
        Sprite* s = Sprite::createWithTexture(tex);
        // Lays the sprites out 40 to a row: sprite 999 has column 39 and row 24, so it sits at
        // (585, 960).
        s->setPosition(Point(static_cast<float>(i % 40) * 15.0f, static_cast<float>(i / 40) * 40.0f));
        scene->addChild(s, i % 7);
        // One pass of the chain lasts 0.3 + 0.2 + 0.2 = 0.7 seconds, about 42 frames at the step
        // used below, and ends with one callback.
        s->runAction(RepeatForever::create(Sequence::create(
            MoveBy::create(0.3f, Point(5, 0)), ScaleTo::create(0.2f, 1.1f), FadeTo::create(0.2f, 128),
            CallFunc::create([&callbacks] { ++callbacks; }))));
    }
    app.run(2);
    for (auto _ : state) Director::getInstance()->mainLoop(1.0f / 60.0f);
    benchmark::DoNotOptimize(callbacks);
    state.counters["draws"] = static_cast<double>(app.getRenderer().getLastFrameCommandCount());
}
BENCHMARK(BM_MainLoopThousandSprites)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// One post on a channel with 20 observers.
static void BM_PostToTwentyObservers(benchmark::State& state) {
    struct Target : Ref {};
    static Target targets[20];
    NotificationCenter* nc = NotificationCenter::getInstance();
    long hits = 0;
    for (Target& t : targets) nc->addObserver(&t, [&hits](const NotificationObject&) { ++hits; }, "gameevent");
    const std::string name = "gameevent";
    const NotificationObject object("showpops");
    for (auto _ : state) nc->postNotification(name, object);
    benchmark::DoNotOptimize(hits);
    // The observers capture the local counter by reference while the centre outlives this
    // function, so they must go before it returns. Left registered, they would also add to the
    // next repetition's 20.
    for (Target& t : targets) nc->removeAllObservers(&t);
}
BENCHMARK(BM_PostToTwentyObservers)->Unit(benchmark::kNanosecond)->Repetitions(5)->ReportAggregatesOnly(true);
