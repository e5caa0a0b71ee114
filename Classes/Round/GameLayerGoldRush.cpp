// The gold-rush round's own steps: its background, the reminder before the start, the countdown that survives a
// revival, time up and the way to the prize wheel.
#include "Classes/Board/PopMatrix.h"
#include "Classes/Player/Player.h"
#include "Classes/Round/GameLayer.h"
#include "Classes/Scenes/GameStatus.h"
#include "Classes/Sound/SoundID.h"
#include "Classes/Sound/SoundPlayer.h"
#include "Classes/UI/ExtractRewardLayer.h"
#include "Classes/UI/GoldLevelPopupLayer.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Log.h"
#include "framework/Layout/LayoutUtil.h"

using engine::Point;

namespace {

// One twinkle: its offset from the background's centre, its size, and the seconds it rests between
// flashes.
struct Sparkle {
    float x, y, scale, pause;
};
const Sparkle SPARKLES[4] = {{-194, -13, 0.9f, 3.0f}, {167, 10, 0.7f, 2.2f}, {206, 70, 0.8f, 3.0f}, {-9, -33, 1.0f, 2.2f}};

}  // namespace

void GameLayer::initGoldRushBackground() {
    engine::Node* container = containerLayer ? static_cast<engine::Node*>(containerLayer) : this;
    engine::Sprite* bg = engine::Sprite::createWithSpriteFrameName("goldrushbg.png");
    if (!bg) return;
    container->addChild(bg, ZORDER_BACKGROUND + 3);
    LayoutUtil::layoutParentBottom(bg);
    const engine::Size s = bg->getContentSize();
    for (const Sparkle& k : SPARKLES) {
        engine::Sprite* bling = engine::Sprite::createWithSpriteFrameName("game_bling.png");
        if (!bling) continue;
        bling->setScale(k.scale);
        bling->setOpacity(0);
        bg->addChild(bling);
        // Positions are relative to the background because the sparkle is its child: on a picture
        // 600 wide, an offset of -194 gives x = 106.
        bling->setPosition(Point(s.width / 2 + k.x, s.height / 2 + k.y));
        // A cycle is one second of turning and fading plus the rest, so 4 seconds for a pause of
        // 3.0 and 3.2 for 2.2. The unequal periods keep the sparkles from all flashing together.
        // Each cycle also leaves the star 40 degrees further round.
        bling->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::Spawn::create(engine::RotateBy::create(0.5f, 20.0f), engine::FadeIn::create(0.5f)),
            engine::Spawn::create(engine::RotateBy::create(0.5f, 20.0f), engine::FadeOut::create(0.5f)),
            engine::DelayTime::create(k.pause))));
    }
}

void GameLayer::showGoldRushRemindLayer() {
    engine::Node* container = containerLayer ? static_cast<engine::Node*>(containerLayer) : this;
    GoldLevelPopupLayer* reminder = GoldLevelPopupLayer::create(this);
    // Without the reminder the introduction starts directly, so the round does not hang before its
    // beginning.
    if (!reminder) {
        actionReadyGo();
        return;
    }
    container->addChild(reminder, ZORDER_OCCLUDER + 3);
    LayoutUtil::layoutParentLeftBottom(reminder);
}

void GameLayer::resumeGoldRushCountdown() {
    // A rescue or a revival stopped the countdown with seconds left; the round still ends by time.
    if (!goldRush || !countdownSuspended || gameOver || roundEnded) return;
    // Cleared before restarting, so one suspension gives one resume; a further loss sets it again
    // in actionTimeCountDone.
    countdownSuspended = false;
    // With 12 seconds left the clock starts again at 12, not at GOLD_RUSH_SECONDS.
    if (countdown > 0) actionShowTimeCountDown(countdown);
    else reactToTimeUp();
}

void GameLayer::actionShowGoldRushTimeUp() {
    PopMatrix* m = board();
    // A gold rush can end on the fail line as well as by time, and the board's own state decides
    // which picture is shown.
    const bool overTheLine = m && m->isGameOver();
    showGameOverPicture(overTheLine ? "G2_gameover.png" : "G2_gameover_rush.png");
    scheduleOnce([this](float) { actionShowGoldRushBonusLottery(); }, GOLD_RUSH_TIME_UP_SECONDS,
                 "actionShowGoldRushBonusLottery");
}

// The gold-rush ending hands the collected coins to the prize wheel and does not pass through
// actionShowGameOverDone, so no round results are applied or uploaded on this path.
void GameLayer::actionShowGoldRushBonusLottery() {
    // Stops the delayed steps still scheduled on this layer before the wheel replaces its scene.
    unscheduleAllSelectors();
    SoundPlayer::stopBGMusic();
    Player::getInstance()->setGameStatus(GameStatus::STATUS_GOLD_LOTTERY);
    engine::log("=====>gold rush over: %d coins to the prize wheel<=====", gold);
    if (engine::Scene* wheel = ExtractRewardLayer::scene(gold)) engine::Director::getInstance()->replaceScene(wheel);
}
