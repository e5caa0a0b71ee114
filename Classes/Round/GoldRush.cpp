/*
 * Decides from the player's attempt counter and gold trigger time when a gold-rush round is due,
 * and enters it. countFinishedRound raises the counter, shouldShowInvitation compares it with the
 * limit, and startRound stamps the time and sets the counter back to 0. No state is held here; it
 * all lives in Player.
 */
#include "Classes/Round/GoldRush.h"

#include "Classes/Player/Player.h"
#include "Classes/Utils/GameConstants.h"
#include "Classes/Round/GameScene.h"
#include "Classes/Round/RoundResults.h"
#include "Classes/Sound/SoundPlayer.h"
#include "engine/director/Director.h"
#include "engine/platform/Log.h"
#include "framework/Utils/TimeUtils.h"

bool GoldRush::wasPlayedToday() {
    const int trigger = Player::getInstance()->getGoldTriggerTime();
    return trigger != 0 && TimeUtils::isSameLocalDay(trigger, TimeUtils::getServerCurTime());
}

bool GoldRush::shouldCountAttempt() {
    Player* player = Player::getInstance();
    return RoundResults::shouldCountAttempt(player->getGameAttempt(), player->getGoldTriggerTime(),
                                            TimeUtils::getServerCurTime());
}

bool GoldRush::countFinishedRound() {
    // A round that does not count is still a success, so false is left to mean a failed
    // addGameAttempt.
    if (!shouldCountAttempt()) return true;
    return Player::getInstance()->addGameAttempt();
}

bool GoldRush::shouldShowInvitation() {
    return Player::getInstance()->getGameAttempt() == GameConstants::GOLD_RUSH_LIMIT;
}

bool GoldRush::startRound() {
    Player* player = Player::getInstance();
    player->setGoldTriggerTime(TimeUtils::getServerCurTime());
    player->setGameAttempt(0);
    SoundPlayer::stopBGMusic();
    GameScene* scene = GameScene::create(1);
    if (!scene) {
        engine::log("=====>gold rush: the round could not be created<=====");
        return false;
    }
    engine::Director* director = engine::Director::getInstance();
    // replaceScene needs a scene to replace; the very first one has to go through runWithScene.
    if (director->getRunningScene()) director->replaceScene(scene);
    else director->runWithScene(scene);
    return true;
}
