/*
 * Plays rounds one after another on the desktop and prints what each one came to. Launch prepares
 * the screen, input, pet, log and server, then startRound builds a scene and hands it to the
 * director, which calls onFrame through the frame updater. During an autoplay round onFrame copies
 * the game's figures into `pending` and answers its dialogs; finishRound turns `pending` into a
 * printed result and starts the next round or ends the program. A deterministic run shares one
 * manual clock, g_roundClock, between startRound, onFrame and the destructor, and it has to be
 * installed before the random streams are seeded.
 */
#include "Classes/Round/AutoplayApplication.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sstream>

#include "Classes/AppDelegate.h"
#include "Classes/Board/BoardLog.h"
#include "Classes/Board/PopMatrix.h"
#include "Classes/Board/RandomManager.h"
#include "Classes/Net/NetDevCheck.h"
#include "Classes/Pets/Pets.h"
#include "Classes/Player/Player.h"
#include "Classes/Round/Autoplay.h"
#include "Classes/Round/GameLayer.h"
#include "Classes/Round/GameScene.h"
#include "Classes/Round/RoundTimeline.h"
#include "Classes/Net/CmdSender.h"
#include "Classes/Net/NetworkUpdater.h"
#include "Classes/Player/Player.h"
#include "Classes/Tools/Tool.h"
#include "Classes/UI/RevivalLayer.h"
#include "Classes/UI/ShowScoreLayer.h"
#include "Classes/Utils/SimpleDialogLayer.h"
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
// Where an offline run sends its commands: nothing listens there, so each exchange fails at once.
constexpr const char* OFFLINE_ENDPOINT = "http://127.0.0.1:9/";
// A deterministic round's clock.
std::shared_ptr<engine::ManualClock> g_roundClock;

// Reads a SystemClock of its own instead of the installed clock, which in a deterministic round is
// the manual one and moves only by frame time.
int64_t wallMicros() {
    // Only for the report's wall time; nothing in the game reads it.
    return engine::SystemClock().nowMicros();
}

}  // namespace

AutoplayApplication::AutoplayApplication(engine::GLView* v, const Options& o) : view(v), options(o) {}

AutoplayApplication::~AutoplayApplication() {
    // The updater set at launch captures `this`, so it has to go before the object does.
    engine::Director::getInstance()->setFrameUpdater(std::function<void(float)>());
    Pets::setRoundPet(-1, 1);
    engine::ArmatureDataManager::getInstance()->purge();
    Screen::destroyCurrentScreen();
    SoundPlayer::stopAllSounds();
    // The same condition as at launch, so the log sink is reset only when this object replaced it.
    if (options.autoplay && options.rounds > 0) engine::setLogSink(nullptr);
    // The clock is uninstalled before the last handle kept here is dropped; without a
    // deterministic round there is none to remove.
    if (g_roundClock) {
        engine::Clock::install(nullptr);
        g_roundClock.reset();
    }
}

bool AutoplayApplication::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    // Without a view of its own the program uses the one the director already has; with neither,
    // launch fails before the screen is set up.
    if (view) director->setOpenGLView(view.get());
    engine::GLView* glView = director->getOpenGLView();
    if (!glView) return false;
    Screen::initForView(glView, AppDelegate::DESIGN_WIDTH, AppDelegate::DESIGN_HEIGHT);
    LayerTouchDispatcher::getInstance()->registerTouch();
    LayerKeyDispatcher::getInstance()->registerUIKeyDispatcher();
    director->setAnimationInterval(1.0 / 60);
    if (!options.draw) director->setRenderer(nullptr);
    if (options.pet >= 0) Pets::setRoundPet(options.pet, options.petLevel);
    director->setFrameUpdater([this](float dt) { onFrame(dt); });
    // A counted autoplay run prints only its results; the game's log lines would bury them.
    if (options.autoplay && options.rounds > 0) {
        // The sink swallows every message. Results are unaffected because they go to stdout
        // through printf.
        engine::setLogSink([](const std::string&) {});
        engine::setLogToStderr(false);
        BoardLog::enabled = false;
    }
    // The login has to come before the endpoint is chosen below: a failed login turns an autoplay
    // run offline, and that flag then redirects the commands and makes handleDialogs refuse
    // retries. The check's own output goes into `profile` and is not printed.
    if (!options.offline && (options.autoplay || options.login)) {
        std::ostringstream profile;
        const int code = NetDevCheck::run("", profile);
        if (code != 0 && options.autoplay) {
            std::fprintf(stderr,
                         "bubble: the game server at %s did not log this profile in (error %d); the rounds are "
                         "played offline and their uploads fail\n",
                         CmdSender::USED_SERVER_URL.get().c_str(), code);
            options.offline = true;
        } else if (code != 0) {
            // A person's round keeps the server: the network dialog's retry reaches it once it answers.
            std::fprintf(stderr,
                         "bubble: the game server at %s did not log this profile in (error %d); the round's upload "
                         "waits for it\n",
                         CmdSender::USED_SERVER_URL.get().c_str(), code);
        }
    }
    if (options.offline) CmdSender::setServerEndpoint(OFFLINE_ENDPOINT);
    if (options.timeline) timeline.reset(RoundTimeline::create(stdout));
    if (options.guideMark != -2) Player::getInstance()->setShouldShowGuideMark(options.guideMark);
    // For "revival" showScreen only makes up the profile and returns false, so a normal round
    // starts here and onScreenFrame brings up the offer once it runs.
    if (!options.screen.empty() && showScreen()) return true;
    startRound();
    return true;
}

// Both outputs are zeroed first, so a kind without a price comes back as 0 / 0, which
// chargeBooster treats as free.
void AutoplayApplication::boosterPrice(int type, int& coins, int& diamonds) {
    // As the pre-round screen prices them: revive 1000 / 2, the rare thunder and vacuum 1000 / 2, the others 500 / 1.
    coins = 0;
    diamonds = 0;
    switch (type) {
        case TOOL_REVIVE:
        case TOOL_THUNDER_POP:
        case TOOL_VACUUM: coins = 1000; diamonds = 2; break;
        case TOOL_SALLY:
        case TOOL_MAGIC_POP:
        case TOOL_POWER_POP:
        case TOOL_TIME_SLOW:
        case TOOL_LONG_AIM_LINE: coins = 500; diamonds = 1; break;
        default: break;
    }
}

// Pays wholly in coins or, when they fall short, wholly in diamonds, never a mix. With 900 coins
// and 2 diamonds, a revive (1000 / 2) leaves the 900 coins alone and takes both diamonds.
bool AutoplayApplication::chargeBooster(int type) {
    Player* p = Player::getInstance();
    int coins = 0, diamonds = 0;
    boosterPrice(type, coins, diamonds);
    // The pre-round screen charges a temporary snapshot of the wealth and commits it when the round starts.
    p->setTempMoney(p->getRecMoney());
    p->setTempCrystal(p->getRecCrystal());
    if (coins > 0) {
        if (p->getTempMoney() >= coins) p->setTempMoney(p->getTempMoney() - coins);
        else if (p->getTempCrystal() >= diamonds) p->setTempCrystal(p->getTempCrystal() - diamonds);
        else {
            engine::log("=====>autoplay: booster %d not affordable, not taken<=====", type);
            // Only the temporary amounts have changed so far, so resetting them to -1 is enough to
            // leave the recorded wealth as it was.
            p->setTempMoney(-1);
            p->setTempCrystal(-1);
            return false;
        }
    }
    switch (type) {
        case TOOL_SALLY: p->setToolSallyEnabled(true); break;
        case TOOL_MAGIC_POP: p->setToolMagicPopEnabled(true); break;
        case TOOL_POWER_POP: p->setToolPowerPopEnabled(true); break;
        case TOOL_THUNDER_POP: p->setToolThunderPopEnabled(true); break;
        case TOOL_VACUUM: p->setToolVacuumPopEnabled(true); break;
        case TOOL_REVIVE: p->setToolReviveEnabled(true); break;
        case TOOL_TIME_SLOW: p->setToolTimeSlowEnabled(true); break;
        case TOOL_LONG_AIM_LINE: p->setToolLongAimLineEnabled(true); break;
        // Kinds without a switch on the player are counted, so listing one twice adds two. The
        // type is an array index here; startRound checks its range before calling.
        default: GameLayer::s_extraToolCounts[type] += 1; break;
    }
    // Reached only when the booster was free or paid for; the snapshot now becomes the recorded
    // wealth.
    p->setRecMoney(p->getTempMoney());
    p->setRecCrystal(p->getTempCrystal());
    p->setTempMoney(-1);
    p->setTempCrystal(-1);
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
        // With options.seed 5, the third round (roundIndex 2) gets seed 7 and its clock starts 7 x
        // 7919 = 55433 ms after the fixed start. The 64-bit cast below keeps that product from
        // overflowing.
        const uint32_t seed = options.seed + static_cast<uint32_t>(roundIndex);
        // The streams are seeded from the clock's time, so the seed sets the round's starting time.
        g_roundClock = std::make_shared<engine::ManualClock>(ROUND_CLOCK_START_MS + static_cast<int64_t>(seed) * 7919, seed);
        engine::Clock::install(g_roundClock);
        // Must follow the clock's installation, or the streams would be seeded from the previous
        // clock. The lucky line stream then gets its own constant seed, the same in each round.
        RandomManager::initRandom();
        RandomManager::luckyLineRandom.setSeed(RandomManager::LUCKY_LINE_SEED);
    }
    roundStartMicros = wallMicros();
    if (timeline) timeline->setRound(roundIndex + 1);
    sinceEnd = 0;
    uploadGivenUp = false;
    // The pet set here is provisional; onFrame replaces it with the type of the pet actually in
    // the round.
    pending = RoundResult();
    pending.pet = options.pet >= 0 ? options.pet : PET_NONE;
    // chargeBooster adds to these counts, so they are cleared first or the last round's extras
    // would carry over. Charging comes before the scene is created, so the boosters are already
    // set when it is built.
    for (int& n : GameLayer::s_extraToolCounts) n = 0;
    for (int type : options.boosters)
        if (type >= 0 && type < TOOL_TYPE_COUNT) chargeBooster(type);
    GameScene* scene = GameScene::create(options.goldRush ? 1 : 0);
    if (!scene) {
        engine::log("=====>autoplay: the round could not be created<=====");
        // Marks the run as over so that onFrame does no more round work if another frame comes
        // before the director stops.
        finished = true;
        engine::Director::getInstance()->end();
        return;
    }
    // The pointer does not own the player, which is a child of the round's scene. It stays null in
    // a person's round, so its readers test it first.
    autoplay = nullptr;
    if (options.autoplay) {
        autoplay = Autoplay::create();
        autoplay->setThinkSeconds(options.thinkSeconds);
        scene->addChild(autoplay);
    }
    engine::Director* director = engine::Director::getInstance();
    if (director->getRunningScene()) director->replaceScene(scene);
    else director->runWithScene(scene);
    roundRunning = true;
}

void AutoplayApplication::onFrame(float dt) {
    ++frames;
    // Rounds to the nearest millisecond: a frame of 1/60 s is 16.67 ms and advances the clock by
    // 17.
    if (g_roundClock) g_roundClock->advanceMillis(static_cast<int64_t>(dt * 1000.0f + 0.5f));
    // Finished server exchanges reach the game here, as the frame loop's updater hands them over in the game.
    NetworkUpdater::getInstance()->update();
    if (!options.screen.empty()) onScreenFrame();
    // A person's round stops here: its figures are not collected and its dialogs are left to the
    // player.
    if (finished || !options.autoplay) return;
    if (options.goldRush) {
        onGoldRushFrame(dt);
        return;
    }
    if (!roundRunning) return;
    GameLayer* game = GameLayer::getCurrent();
    if (!game) {
        // The upload's answer took the round to the menus.
        finishRound();
        return;
    }
    // Copied every frame because the game layer may already be gone when finishRound needs the
    // figures; the last copy is then what gets reported.
    pending.score = game->getScore();
    pending.coins = game->getGold();
    pending.shots = game->getShotCount();
    // The maximum is kept so that a later drop in the shared counter cannot lower the round's best
    // combo.
    pending.maxCombo = std::max(pending.maxCombo, PopMatrix::max_combo);
    if (Pets* pet = Pets::getPets(nullptr)) pending.pet = pet->getType();
    pending.uploaded = game->getIsUploadSucceeded();
    handleDialogs(game);
    // sinceEnd is still 0 on the first frame after the end and grows just below, which keeps this
    // line from repeating on later frames.
    if (game->getIsRoundEnded() && sinceEnd == 0)
        engine::log("=====>autoplay: round %d over after %.2f game seconds, frame %lld<=====", roundIndex + 1,
                    static_cast<double>(autoplay ? autoplay->getRoundSeconds() : 0), static_cast<long long>(frames));
    if (game->getIsRoundEnded()) sinceEnd += dt;
    // The results phase alone is not enough: the round also waits for its upload to succeed or be
    // given up. handleDialogs ran earlier in this frame, so giving up can finish the round at
    // once.
    if (game->getEndPhase() == RoundEndPhase::Results && (game->getIsResultUploaded() || uploadGivenUp)) finishRound();
}

void AutoplayApplication::handleDialogs(GameLayer* game) {
    if (SimpleDialogLayer* error = NetworkUpdater::getInstance()->getErrorDialog(); error && error->getParent()) {
        // Offline nothing can succeed: the retry is refused. With a server the retry is taken, a few times.
        if (options.offline || retriesTaken >= MAX_RETRIES) {
            // The dialog is dismissed without its actions (its close ends the program) and the batch given up.
            NetworkUpdater::getInstance()->clearErrorDialog();
            NetworkUpdater::getInstance()->abandonBatch();
            // Only a batch dropped in the results phase counts as the round's upload; a network
            // error during play must not mark it as given up.
            if (game->getEndPhase() == RoundEndPhase::Results) uploadGivenUp = true;
            retriesTaken = 0;
        } else {
            ++retriesTaken;
            error->okBtnCallback(nullptr);
        }
        // A network dialog goes first; the revival offer waits until it is gone.
        return;
    }
    retriesTaken = 0;
    RevivalLayer* offer = game->getRevivalLayer();
    if (!offer) {
        revivalPayments = 0;
        return;
    }
    // The offer is left alone while a payment is under way and until it has grown to full size.
    if (offer->getIsPaying() || offer->getScale() < 1.0f) return;
    // A payment that did not go through leaves the offer up: after a few the offer is refused, as a person would
    // (offline none can succeed, and taking the offer for ever would never end the round).
    if (!options.revive || offer->getShop() || revivalPayments >= MAX_REVIVAL_PAYMENTS) {
        offer->cancelBtnCallback(nullptr);
    } else if (SimpleDialogLayer* confirm = offer->getDialog()) {
        // Accepting takes two steps on separate frames: the revival button is pressed first, and
        // once the offer has a dialog its OK is pressed and counted. After two counted payments an
        // offer that is still up is cancelled.
        ++revivalPayments;
        confirm->okBtnCallback(nullptr);
    } else {
        offer->revivalBtnCallback(nullptr);
    }
}

void AutoplayApplication::finishRound() {
    roundRunning = false;
    // A copy is needed because startRound resets `pending`.
    RoundResult r = pending;
    r.seed = options.seed + static_cast<uint32_t>(roundIndex);
    r.gameSeconds = autoplay ? autoplay->getRoundSeconds() : 0;
    r.wallSeconds = static_cast<double>(wallMicros() - roundStartMicros) / 1e6;
    r.exp = ShowScoreLayer::exps;
    r.level = static_cast<int>(Player::getInstance()->getRecLevel());
    r.credited = ShowScoreLayer::gold;
    results.push_back(r);
    std::printf("%s\n", formatResult(roundIndex, r).c_str());
    // Flushed so that each result appears as soon as its round ends, even when stdout is a pipe or
    // a file.
    std::fflush(stdout);
    ++roundIndex;
    // roundIndex has already moved on, so it equals the number of rounds played: with rounds = 3
    // the run ends when it reaches 3. A count of 0 sets no limit.
    if (options.rounds > 0 && roundIndex >= options.rounds) {
        std::printf("%s\n", formatSummary(results).c_str());
        std::fflush(stdout);
        finished = true;
        engine::Director::getInstance()->end();
        return;
    }
    startRound();
}

// The index counts from 0 and is printed from 1. snprintf cuts a line that would not fit the
// buffer instead of overrunning it.
std::string AutoplayApplication::formatResult(int index, const RoundResult& r) {
    char line[256];
    std::snprintf(line, sizeof line,
                  "round %d: seed %u pet %d score %d coins %d shots %d combo %d game %.2fs wall %.3fs exp %d level %d "
                  "credited %d upload %s",
                  index + 1, r.seed, r.pet, r.score, r.coins, r.shots, r.maxCombo, static_cast<double>(r.gameSeconds),
                  r.wallSeconds, r.exp, r.level, r.credited, r.uploaded ? "ok" : "failed");
    return line;
}

// The sums are wider than the per-round ints so that long runs do not overflow them; the combo is
// the best of all rounds, not a sum.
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
    // Dividing by 1 for an empty list prints a mean of 0.0. The ratio at the end has a similar
    // guard: 120 game seconds in 0.5 wall seconds print as 240, and a wall time of 0 prints 0.
    const double n = all.empty() ? 1.0 : static_cast<double>(all.size());
    char line[320];
    std::snprintf(line, sizeof line,
                  "summary: %zu rounds, score total %lld mean %.1f, coins %lld, shots %lld, best combo %d, game %.2fs, "
                  "wall %.3fs, game/wall %.0f",
                  all.size(), score, static_cast<double>(score) / n, coins, shots, combo, game, wall,
                  wall > 0 ? game / wall : 0.0);
    return line;
}
