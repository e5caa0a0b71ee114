// The desktop round player's gold rush: the round, the prize wheel spun once, its coins, the next round; and the
// round screens shown on their own for a look at them.
#include <cstdio>

#include "Classes/Pets/Pets.h"
#include "Classes/Round/Autoplay.h"
#include "Classes/Round/AutoplayApplication.h"
#include "Classes/Round/GameLayer.h"
#include "Classes/UI/ExtractRewardLayer.h"
#include "Classes/UI/GoldRushGuideLayer.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Clock.h"
#include "framework/Layout/LayoutUtil.h"
#include "framework/Resource/ResourceManager.h"

namespace {

// The coins the wheel is shown with on its own.
constexpr int SCREEN_WHEEL_COINS = 1234;

ExtractRewardLayer* findWheel(engine::Scene* scene) {
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* wheel = dynamic_cast<ExtractRewardLayer*>(child)) return wheel;
    return nullptr;
}

}  // namespace

void AutoplayApplication::onGoldRushFrame(float) {
    engine::Director* director = engine::Director::getInstance();
    ExtractRewardLayer* wheel = findWheel(director->getRunningScene());
    if (!wheel) {
        GameLayer* game = GameLayer::getCurrent();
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
    if (!wheelSpun) {
        wheelSpun = true;
        wheel->spinBtnCallback(nullptr);
        return;
    }
    if (wheel->getIsSpinning()) return;
    RoundResult r = goldRushRound;
    r.wallSeconds = static_cast<double>(engine::SystemClock().nowMicros() - roundStartMicros) / 1e6;
    const int credited = wheel->creditReward();
    r.credited = credited;
    r.coins = wheel->getGold();
    results.push_back(r);
    std::printf("%s wheel x%d credited %d\n", formatResult(roundIndex, r).c_str(), wheel->getMultiplier(), credited);
    std::fflush(stdout);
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

bool AutoplayApplication::showScreen() {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = nullptr;
    if (options.screen == "wheel") {
        scene = ExtractRewardLayer::scene(SCREEN_WHEEL_COINS);
    } else if (options.screen == "invitation") {
        scene = engine::Scene::create();
        if (engine::Sprite* bg =
                ResourceManager::getInstance()->createSprite(scene, "Images/plist/UI/game_main_bg_1.jpg", true)) {
            scene->addChild(bg);
            LayoutUtil::layoutParentCenter(bg);
        }
        if (GoldRushGuideLayer* invitation = GoldRushGuideLayer::create(nullptr)) {
            scene->addChild(invitation);
            LayoutUtil::layoutParentLeftBottom(invitation);
        }
    }
    if (!scene) return false;
    if (director->getRunningScene()) director->replaceScene(scene);
    else director->runWithScene(scene);
    return true;
}
