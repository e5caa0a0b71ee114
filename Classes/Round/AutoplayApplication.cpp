#include "Classes/Round/AutoplayApplication.h"

#include <cstdio>
#include <memory>

#include "Classes/Board/BoardLog.h"
#include "Classes/Board/PopMatrix.h"
#include "Classes/Board/RandomManager.h"
#include "Classes/Pets/Pets.h"
#include "Classes/Round/Autoplay.h"
#include "Classes/Round/GameLayer.h"
#include "Classes/Round/GameScene.h"
#include "Classes/Sound/SoundPlayer.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/director/Director.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "framework/Layer/LayerKeyDispatcher.h"
#include "framework/Layer/LayerTouchDispatcher.h"
#include "framework/Layout/Screen.h"

namespace {

// The fixed start of a deterministic round's clock.
constexpr int64_t ROUND_CLOCK_START_MS = 1700000000000LL;
// Game seconds the game-over picture stays before the autoplay starts the next round.
constexpr float SECONDS_AFTER_GAME_OVER = 1.0f;
// A deterministic round's clock.
std::shared_ptr<engine::ManualClock> g_roundClock;

int64_t wallMicros() {
    // Only for the report's wall time; nothing in the game reads it.
    return engine::SystemClock().nowMicros();
}

}  // namespace

AutoplayApplication::AutoplayApplication(engine::GLView* v, const Options& o) : view(v), options(o) {}

AutoplayApplication::~AutoplayApplication() {
    engine::Director::getInstance()->setFrameUpdater(std::function<void(float)>());
    Pets::setRoundPet(-1, 1);
    engine::ArmatureDataManager::getInstance()->purge();
    Screen::destroyCurrentScreen();
    SoundPlayer::stopAllSounds();
    if (options.autoplay && options.rounds > 0) engine::setLogSink(nullptr);
    if (g_roundClock) {
        engine::Clock::install(nullptr);
        g_roundClock.reset();
    }
}

bool AutoplayApplication::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    if (view) director->setOpenGLView(view.get());
    engine::GLView* glView = director->getOpenGLView();
    if (!glView) return false;
    const engine::Size frame = glView->getFrameSize();
    Screen* screen = Screen::init(frame.width, frame.height, 614, 1024);
    glView->setDesignResolutionSize(screen->getScaledDesignedWidth(), screen->getScaledDesignedHeight(),
                                    engine::ResolutionPolicy::NO_BORDER);
    LayerTouchDispatcher::getInstance()->registerTouch();
    LayerKeyDispatcher::getInstance()->registerUIKeyDispatcher();
    director->setAnimationInterval(1.0 / 60);
    if (!options.draw) director->setRenderer(nullptr);
    if (options.pet >= 0) Pets::setRoundPet(options.pet, options.petLevel);
    director->setFrameUpdater([this](float dt) { onFrame(dt); });
    // A counted autoplay run prints only its results; the game's log lines would bury them.
    if (options.autoplay && options.rounds > 0) {
        engine::setLogSink([](const std::string&) {});
        engine::setLogToStderr(false);
        BoardLog::enabled = false;
    }
    startRound();
    return true;
}

void AutoplayApplication::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    SoundPlayer::pauseBGMusic();
}

void AutoplayApplication::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    SoundPlayer::resumeBgm();
}

void AutoplayApplication::startRound() {
    if (options.deterministic) {
        const uint32_t seed = options.seed + static_cast<uint32_t>(roundIndex);
        // The streams are seeded from the clock's time, so the seed sets the round's starting time.
        g_roundClock = std::make_shared<engine::ManualClock>(ROUND_CLOCK_START_MS + static_cast<int64_t>(seed) * 7919, seed);
        engine::Clock::install(g_roundClock);
        RandomManager::initRandom();
    }
    roundStartMicros = wallMicros();
    sinceEnd = 0;
    GameScene* scene = GameScene::create(0);
    if (!scene) {
        engine::log("=====>autoplay: the round could not be created<=====");
        finished = true;
        engine::Director::getInstance()->end();
        return;
    }
    autoplay = nullptr;
    if (options.autoplay) {
        autoplay = Autoplay::create();
        autoplay->setThinkSeconds(options.thinkSeconds);
        scene->addChild(autoplay);
    }
    engine::Director* director = engine::Director::getInstance();
    if (director->getRunningScene()) director->replaceScene(scene);
    else director->runWithScene(scene);
}

void AutoplayApplication::onFrame(float dt) {
    ++frames;
    if (g_roundClock) g_roundClock->advanceMillis(static_cast<int64_t>(dt * 1000.0f + 0.5f));
    if (finished || !options.autoplay) return;
    GameLayer* game = GameLayer::getCurrent();
    if (!game || !game->getIsRoundEnded()) return;
    if (sinceEnd == 0)
        engine::log("=====>autoplay: round %d over after %.2f game seconds, frame %lld<=====", roundIndex + 1,
                    static_cast<double>(autoplay ? autoplay->getRoundSeconds() : 0), static_cast<long long>(frames));
    sinceEnd += dt;
    if (sinceEnd < SECONDS_AFTER_GAME_OVER) return;
    RoundResult r;
    r.seed = options.seed + static_cast<uint32_t>(roundIndex);
    Pets* pet = Pets::getPets(nullptr);
    r.pet = pet ? pet->getType() : PET_NONE;
    r.score = game->getScore();
    r.coins = game->getGold();
    r.shots = game->getShotCount();
    r.maxCombo = PopMatrix::max_combo;
    r.gameSeconds = autoplay ? autoplay->getRoundSeconds() : 0;
    r.wallSeconds = static_cast<double>(wallMicros() - roundStartMicros) / 1e6;
    results.push_back(r);
    std::printf("%s\n", formatResult(roundIndex, r).c_str());
    std::fflush(stdout);
    ++roundIndex;
    if (options.rounds > 0 && roundIndex >= options.rounds) {
        std::printf("%s\n", formatSummary(results).c_str());
        std::fflush(stdout);
        finished = true;
        engine::Director::getInstance()->end();
        return;
    }
    startRound();
}

std::string AutoplayApplication::formatResult(int index, const RoundResult& r) {
    char line[256];
    std::snprintf(line, sizeof line,
                  "round %d: seed %u pet %d score %d coins %d shots %d combo %d game %.2fs wall %.3fs", index + 1,
                  r.seed, r.pet, r.score, r.coins, r.shots, r.maxCombo, static_cast<double>(r.gameSeconds),
                  r.wallSeconds);
    return line;
}

std::string AutoplayApplication::formatSummary(const std::vector<RoundResult>& all) {
    long long score = 0, coins = 0, shots = 0;
    int combo = 0;
    double game = 0, wall = 0;
    for (const RoundResult& r : all) {
        score += r.score;
        coins += r.coins;
        shots += r.shots;
        combo = std::max(combo, r.maxCombo);
        game += r.gameSeconds;
        wall += r.wallSeconds;
    }
    const double n = all.empty() ? 1.0 : static_cast<double>(all.size());
    char line[320];
    std::snprintf(line, sizeof line,
                  "summary: %zu rounds, score total %lld mean %.1f, coins %lld, shots %lld, best combo %d, game %.2fs, "
                  "wall %.3fs, game/wall %.0f",
                  all.size(), score, static_cast<double>(score) / n, coins, shots, combo, game, wall,
                  wall > 0 ? game / wall : 0.0);
    return line;
}
