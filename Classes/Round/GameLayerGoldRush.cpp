// The gold-rush round's end: the time-up picture, then the menus with the prize-wheel status.
#include "Classes/Board/PopMatrix.h"
#include "Classes/Player/Player.h"
#include "Classes/Round/GameLayer.h"
#include "Classes/Scenes/GameStatus.h"
#include "Classes/Scenes/UIScene.h"
#include "Classes/Sound/SoundID.h"
#include "Classes/Sound/SoundPlayer.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/nodes/Sprite.h"
#include "framework/Layout/LayoutUtil.h"

namespace {
constexpr float TIME_UP_SECONDS = 3.0f;
}

void GameLayer::actionShowGoldRushTimeUp() {
    engine::Node* container = containerLayer ? static_cast<engine::Node*>(containerLayer) : this;
    const bool overLine = board() && board()->isGameOver();
    if (engine::Sprite* picture =
            engine::Sprite::createWithSpriteFrameName(overLine ? "G2_gameover.png" : "G2_gameover_rush.png")) {
        gameOverPicture = picture;
        container->addChild(picture, ZORDER_TIPS);
        LayoutUtil::layoutParentCenter(picture);
        picture->setScale(3.0f);
        picture->setOpacity(0);
        picture->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::ScaleTo::create(0.3f, 1.0f), engine::FadeTo::create(0.3f, 50)),
            engine::FadeTo::create(0.3f, 255)));
    }
    playSound(SOUND_GAME_OVER);
    scheduleOnce(
        [this](float) {
            unscheduleAllSelectors();
            SoundPlayer::stopBGMusic();
            Player::getInstance()->setGameStatus(GameStatus::STATUS_GOLD_LOTTERY);
            if (UIScene* menus = UIScene::create()) engine::Director::getInstance()->replaceScene(menus);
        },
        TIME_UP_SECONDS, "actionShowGoldRushBonusLottery");
}
