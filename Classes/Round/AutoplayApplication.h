#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/director/GLView.h"
#include "engine/platform/Application.h"

class Autoplay;
class GameLayer;
class RoundTimeline;

// The desktop's round player: it starts normal rounds directly (no login, no menus), with the autoplay player
// when asked. A person plays with the mouse; after game over a touch starts the next round. With autoplay and
// a round count it plays that many rounds, prints one line per round and a summary, and ends the program.
class AutoplayApplication : public engine::Application {
public:
    struct Options {
        bool autoplay = false;
        // Rounds to play before the program ends (0: until the window closes).
        int rounds = 0;
        // Pet kind 29..41 (-1: the profile's pet) and its level.
        int pet = -1;
        int petLevel = 1;
        // Seed of round i is seed + i; the round's clock starts at a fixed time, so a seed replays exactly.
        uint32_t seed = 0;
        bool deterministic = false;
        float thinkSeconds = 0.0f;
        // Draw the frames (off for a headless run, where nothing would see them).
        bool draw = true;
        // Take the revival offer (paying for it) instead of refusing it.
        bool revive = false;
        // Booster kinds (0..9) every round starts with, charged as the pre-round screen charges them.
        std::vector<int> boosters;
        // No game server: commands fail at once and the autoplay dismisses the network dialog. Otherwise the
        // player is registered (once) and logged in before the first round, as the login screen would, so the
        // uploads are accepted; a server that does not log the player in makes the run offline.
        bool offline = false;
        // Log in before the first round for a person's rounds too (a server was named), so their uploads count.
        bool login = false;
        // Gold-rush rounds; the autoplay spins the prize wheel once and takes its coins.
        bool goldRush = false;
        // The profile's guide mark to set first (-2: keep the profile's).
        int guideMark = -2;
        // A screen shown on its own instead of rounds (one of SCREEN_NAMES).
        std::string screen;
        // Print a line for every insertion of new rows (RoundTimeline), for the balancing report.
        bool timeline = false;
    };

    struct RoundResult {
        uint32_t seed = 0;
        int pet = 0;
        int score = 0;
        int coins = 0;
        int shots = 0;
        int maxCombo = 0;
        float gameSeconds = 0;
        double wallSeconds = 0;
        int exp = 0;         // experience credited
        int level = 0;       // the player's level after the round
        int credited = 0;    // coins credited
        bool uploaded = false;
    };

    // The screens Options::screen can name: the prize wheel, the gold-rush invitation, the revival offer over a
    // lost round, the result screen in the menus, the level-up and the new-best screens.
    static constexpr const char* SCREEN_NAMES[] = {"wheel", "invitation", "revival", "result", "levelup", "newbest"};
    static bool isScreenName(const std::string& name);

    // The pre-round price of a booster kind in coins and diamonds (score and coin bonus have none: 0).
    static void boosterPrice(int type, int& coins, int& diamonds);
    // Chooses and charges the boosters for the next round; false (nothing charged) when the player cannot pay.
    static bool chargeBooster(int type);

    AutoplayApplication(engine::GLView* view, const Options& options);
    ~AutoplayApplication() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    const std::vector<RoundResult>& getResults() const { return results; }
    static std::string formatResult(int index, const RoundResult& r);
    static std::string formatSummary(const std::vector<RoundResult>& results);

private:
    void startRound();
    void onFrame(float dt);
    // Answers the round's dialogs: the revival offer and, offline, the network dialog.
    void handleDialogs(GameLayer* game);
    void finishRound();
    // Gold rush: the round, then the wheel (spun once, its coins taken), then the next round.
    void onGoldRushFrame(float dt);
    // Shows the screen named by the options; false when rounds are to be played first (or there is no such screen).
    bool showScreen();
    // A screen shown over a running round (the revival offer) comes once the round runs.
    void onScreenFrame();

    engine::RefPtr<engine::GLView> view;
    Options options;
    engine::RefPtr<RoundTimeline> timeline;
    Autoplay* autoplay = nullptr;
    int roundIndex = 0;
    float sinceEnd = 0;
    bool finished = false;
    std::vector<RoundResult> results;
    int64_t roundStartMicros = 0;
    int64_t frames = 0;
    RoundResult pending;
    bool roundRunning = false;
    bool uploadGivenUp = false;
    // Retries taken for the current network dialog's batch; a server that keeps refusing is given up on.
    int retriesTaken = 0;
    static constexpr int MAX_RETRIES = 3;
    // Payments confirmed for the current revival offer.
    int revivalPayments = 0;
    static constexpr int MAX_REVIVAL_PAYMENTS = 2;
    bool screenShown = false;
    bool wheelSpun = false;
    // The gold-rush round's figures, taken when it ended (its controller is gone once the wheel shows).
    RoundResult goldRushRound;
    bool goldRushRoundTaken = false;
};
