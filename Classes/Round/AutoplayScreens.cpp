// The round's screens shown on their own for a look at them (`--screen NAME`): the prize wheel, the gold-rush
// invitation, the revival offer over a lost round, the result screen, the level-up and the new-best screens. The
// profile they show is made up here (the desktop keeps it in memory only).
#include <cstdio>

#include "Classes/Events/GameEvents.h"
#include "Classes/Player/Player.h"
#include "Classes/Round/AutoplayApplication.h"
#include "Classes/Round/GameLayer.h"
#include "Classes/Round/RoundResults.h"
#include "Classes/Scenes/GameStatus.h"
#include "Classes/Scenes/UIScene.h"
#include "Classes/UI/ExtractRewardLayer.h"
#include "Classes/UI/GoldRushGuideLayer.h"
#include "Classes/UI/HighScoreLayer.h"
#include "Classes/UI/OverlayKit.h"
#include "Classes/UI/PlayerLevelUpLayer.h"
#include "Classes/UI/ShowScoreLayer.h"
#include "engine/director/Director.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "framework/Layout/LayoutUtil.h"
#include "framework/Resource/ResourceManager.h"

namespace {

// The coins the wheel is shown with on its own.
constexpr int SCREEN_WHEEL_COINS = 1234;

// One plausible round of a level-12 player with a pet, the random item "coins x3" and a coin discount x2, who
// levels up to 13 and sets a new best; the numbers follow the results' rules.
constexpr int ROUND_SCORE = 49500;
constexpr int ROUND_GOLD = 118;
constexpr int ROUND_MAX_COMBO = 14;
constexpr int LEVEL_BEFORE = 12;
constexpr int RANDOM_ITEM_TYPE = 2;
constexpr int COIN_DISCOUNT = 2;
constexpr int SHOWN_PET_ID = 1003;
// The revival offer's round: past 80 % of the weekly best.
constexpr int REVIVAL_ROUND_SCORE = 11480;
constexpr int REVIVAL_WEEKLY_BEST = 12500;

void makeUpProfile() {
    Player* p = Player::getInstance();
    p->setUserName("Bear Fan");
    p->setRecMoney(2400);
    p->setRecCrystal(12);
    unsigned exp = 0;
    while (Player::checkLevel(exp) < LEVEL_BEFORE) exp += 50;
    p->setRecExp(exp);
    p->setRecLevel(LEVEL_BEFORE);
    p->setPetLevelById(SHOWN_PET_ID);
    p->setRecSelectedPet(SHOWN_PET_ID);
    p->setShouldShowGuideMark(1);
    p->setWeeklyHighestScore(REVIVAL_WEEKLY_BEST);
    p->setHighestScore(REVIVAL_WEEKLY_BEST);
}

// Writes the made-up round's results as the end of a round does (profile, flags, the result screen's values).
void writeMadeUpResults() {
    Player* p = Player::getInstance();
    p->setToolRandomEnabled(true);
    p->setToolRandomType(RANDOM_ITEM_TYPE);
    p->setDiscountAmount(RoundResults::DISCOUNT_COINS, COIN_DISCOUNT);
    // Enough experience for the next level.
    unsigned exp = p->getRecExp();
    while (Player::checkLevel(exp + (ROUND_MAX_COMBO * 5 + 350)) <= LEVEL_BEFORE) exp += 50;
    p->setRecExp(exp);
    RoundResults::Round round;
    round.gold = ROUND_GOLD;
    round.score = ROUND_SCORE;
    round.maxCombo = ROUND_MAX_COMBO;
    RoundResults::apply(round);
}

engine::Scene* sceneOnMenuBackground(engine::Node* layer) {
    engine::Scene* scene = engine::Scene::create();
    if (engine::Sprite* bg =
            ResourceManager::getInstance()->createSprite(scene, "Images/plist/UI/game_main_bg_1.jpg", true)) {
        scene->addChild(bg);
        LayoutUtil::layoutParentCenter(bg);
    }
    if (layer) {
        scene->addChild(layer, 1);
        LayoutUtil::layoutParentLeftBottom(layer);
    }
    return scene;
}

}  // namespace

bool AutoplayApplication::isScreenName(const std::string& name) {
    for (const char* n : SCREEN_NAMES)
        if (name == n) return true;
    return false;
}

bool AutoplayApplication::showScreen() {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = nullptr;
    const std::string& name = options.screen;
    if (name == "wheel") {
        scene = ExtractRewardLayer::scene(SCREEN_WHEEL_COINS);
    } else if (name == "invitation") {
        scene = sceneOnMenuBackground(GoldRushGuideLayer::create(nullptr));
    } else if (name == "revival") {
        // A round is played until it runs; then it is lost and the offer shows (onScreenFrame).
        makeUpProfile();
        return false;
    } else if (name == "result" || name == "levelup" || name == "newbest") {
        makeUpProfile();
        writeMadeUpResults();
        if (name == "result") {
            // The menus open the result screen under their top bar, as after a round's upload (with the sheets
            // the login loads).
            OverlayKit::loadUiSheets();
            ResourceManager::getInstance()->loadPlistFromZCI(nullptr, "Images/plist/Share/Share.plist",
                                                             "Images/plist/Share/Share.zci", true);
            Player::getInstance()->setGameStatus(GameStatus::STATUS_ROUND_RESULT);
            scene = UIScene::create();
        } else if (name == "levelup") {
            scene = sceneOnMenuBackground(PlayerLevelUpLayer::create());
        } else {
            scene = sceneOnMenuBackground(HighScoreLayer::create());
        }
    }
    if (!scene) return false;
    screenShown = true;
    if (director->getRunningScene()) director->replaceScene(scene);
    else director->runWithScene(scene);
    return true;
}

void AutoplayApplication::onScreenFrame() {
    if (screenShown || options.screen != "revival") return;
    GameLayer* game = GameLayer::getCurrent();
    if (!game || !game->isGameStart()) return;
    screenShown = true;
    game->addScore(REVIVAL_ROUND_SCORE - game->getScore());
    // Lost as the board loses: the bubbles turn to their game-over look, then the offer comes.
    engine::NotificationCenter::getInstance()->postNotification(GameEvents::GAME_EVENT, GameEvents::GAME_OVER);
    game->actionEndGameBegin();
    game->actionEndGameDone();
}
