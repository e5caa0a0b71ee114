// The desktop round player's gold rush: the round, the prize wheel spun once, its coins, the next round.
#include <cstdio>

#include "Classes/Pets/Pets.h"
#include "Classes/Round/Autoplay.h"
#include "Classes/Round/AutoplayApplication.h"
#include "Classes/Round/GameLayer.h"
#include "Classes/UI/ExtractRewardLayer.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/Clock.h"

namespace {

// Looks only at the scene's direct children, so a wheel nested deeper is not found. A null scene,
// as before the first one runs, gives null.
ExtractRewardLayer* findWheel(engine::Scene* scene) {
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* wheel = dynamic_cast<ExtractRewardLayer*>(child)) return wheel;
    return nullptr;
}

}  // namespace

// Whether the running scene holds a wheel decides the step: without one the round is still being
// played or closing, with one the wheel is spun, awaited and credited over several frames.
void AutoplayApplication::onGoldRushFrame(float) {
    engine::Director* director = engine::Director::getInstance();
    ExtractRewardLayer* wheel = findWheel(director->getRunningScene());
    if (!wheel) {
        GameLayer* game = GameLayer::getCurrent();
        // The flag makes this a single snapshot, taken on the first frame seen after the round's
        // end.
        if (game && game->getIsRoundEnded() && !goldRushRoundTaken) {
            goldRushRoundTaken = true;
            goldRushRound = RoundResult();
            goldRushRound.seed = options.seed + static_cast<uint32_t>(roundIndex);
            Pets* pet = Pets::getPets(nullptr);
            goldRushRound.pet = pet ? pet->getType() : PET_NONE;
            goldRushRound.score = game->getScore();
            goldRushRound.coins = game->getGold();
            goldRushRound.shots = game->getShotCount();
            goldRushRound.gameSeconds = autoplay ? autoplay->getRoundSeconds() : 0;
        }
        return;
    }
    // Returning right after the spin leaves the first look at getIsSpinning to a later frame.
    if (!wheelSpun) {
        wheelSpun = true;
        wheel->spinBtnCallback(nullptr);
        return;
    }
    if (wheel->getIsSpinning()) return;
    RoundResult r = goldRushRound;
    // The round's start was also read from a SystemClock, so the difference is real time even
    // while a manual clock is installed.
    r.wallSeconds = static_cast<double>(engine::SystemClock().nowMicros() - roundStartMicros) / 1e6;
    const int credited = wheel->creditReward();
    r.credited = credited;
    // Replaces the coins noted at the round's end with the wheel's own figure, which is what the
    // printed line and the summary then show.
    r.coins = wheel->getGold();
    results.push_back(r);
    std::printf("%s wheel x%d credited %d\n", formatResult(roundIndex, r).c_str(), wheel->getMultiplier(), credited);
    std::fflush(stdout);
    // Both flags are cleared before the next round starts; otherwise its figures would not be
    // taken and its wheel would be credited without a spin.
    wheelSpun = false;
    goldRushRoundTaken = false;
    ++roundIndex;
    if (options.rounds > 0 && roundIndex >= options.rounds) {
        std::printf("%s\n", formatSummary(results).c_str());
        std::fflush(stdout);
        finished = true;
        director->end();
        return;
    }
    startRound();
}
