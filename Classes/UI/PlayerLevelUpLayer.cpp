/*
 * Shows the new level with its rewards and hands out the coins when the player closes it. Closing
 * sends the new balance to the server; the command's callback credits the coins if the server
 * agrees, and the final callback then continues the celebration chain and removes the layer. The
 * final callback has to come after the command's, because it goes on only if rewarded is set.
 * After a refusal or a failure the layer stays open, and the next close tries again.
 */
#include "Classes/UI/PlayerLevelUpLayer.h"

#include <cstdio>

#include "Classes/Net/CmdSender.h"
#include "Classes/Net/Cmds/BuyCrystalOrMoneyCmd.h"
#include "Classes/Net/NetworkUpdater.h"
#include "Classes/Platform/StatisticsManager.h"
#include "Classes/Player/Player.h"
#include "Classes/Sound/SoundID.h"
#include "Classes/Sound/SoundPlayer.h"
#include "Classes/UI/CelebrationChain.h"
#include "Classes/UI/CelebrationScreen.h"
#include "Classes/UI/OverlayKit.h"
#include "Classes/UI/ShowScoreLayer.h"
#include "Classes/Utils/ScaleMenuItemSprite.h"
#include "engine/events/NotificationCenter.h"
#include "engine/platform/Log.h"
#include "framework/Bridge/JniUtils.h"
#include "framework/Layout/LayoutUtil.h"

// If init fails, release gives up the reference held since construction, and the caller gets null.
PlayerLevelUpLayer* PlayerLevelUpLayer::create() {
    auto* layer = new PlayerLevelUpLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    layer->release();
    return nullptr;
}

bool PlayerLevelUpLayer::init() {
    if (!UILayer::init()) return false;
    OverlayKit::loadUiSheets();
    addChildItems();
    return true;
}

void PlayerLevelUpLayer::addChildItems() {
    CelebrationScreen::addBackdrop(this, 140, 0);
    engine::Node* star = OverlayKit::picture("game_level_up_star.png", engine::Size(160, 160));
    addChild(star, 2);
    LayoutUtil::layoutParentCenter(star, 0, 160);
    engine::Node* level = OverlayKit::label(std::to_string(Player::getInstance()->getRecLevel()), OverlayKit::FONT_NUMBER,
                                            1.8f, engine::Color3B(157, 64, 5));
    star->addChild(level);
    LayoutUtil::layoutParentCenter(level);
    engine::Node* title = OverlayKit::picture("game_title_level_up.png");
    addChild(title, 2);
    LayoutUtil::layoutParentTop(title, 0, -80);
    engine::Node* board = OverlayKit::picture("game_level_up_board.png", engine::Size(480, 200));
    addChild(board, 2);
    LayoutUtil::layoutParentCenter(board, 0, -180);
    char bonus[32];
    // The percent sign is passed as an argument, so it is not read as part of the format. A bonus
    // of 10 would read "+10%".
    std::snprintf(bonus, sizeof bonus, "+%d%s", ShowScoreLayer::level_bonus, "%");
    const struct {
        const char* key;
        std::string value;
        float dy;
    } lines[2] = {{"level_up_bonus_01", bonus, 35}, {"level_up_bonus_02", std::to_string(LEVEL_UP_REWARD_COINS), -35}};
    // Ends up as the value of the last line, so the coin reward has to stay last in the table for
    // the coin picture to land beside it.
    engine::Node* rewardValue = nullptr;
    for (const auto& line : lines) {
        engine::Node* text = OverlayKit::label(OverlayKit::localized(line.key), OverlayKit::FONT_SHADOW, 0.8f);
        text->setAnchorPoint(engine::Point(0, 0.5f));
        board->addChild(text);
        LayoutUtil::layoutParentLeft(text, 40, line.dy);
        engine::Node* value = OverlayKit::label(line.value, OverlayKit::FONT_SHADOW, 0.9f);
        value->setAnchorPoint(engine::Point(0, 0.5f));
        board->addChild(value);
        LayoutUtil::layoutParentRight(value, -60, line.dy);
        rewardValue = value;
    }
    // The coin goes just left of the reward, whatever the number's width.
    engine::Node* coin = OverlayKit::picture("game_money.png");
    board->addChild(coin);
    LayoutUtil::layoutLeft(coin, rewardValue, -8, 0);
    CelebrationScreen::addBear(this, "Deyi", -150, -20);
    closeButton = CelebrationScreen::addCloseButton(this, [this] { closeCallback(nullptr); });
}

void PlayerLevelUpLayer::onEnter() {
    UILayer::onEnter();
    SoundPlayer::play(SOUND_LEVEL_UP, 1, 0);
}

// The back key does not close the layer, so the reward cannot be skipped that way; leaving goes
// through the close button.
bool PlayerLevelUpLayer::onKeyBackClicked() {
    return true;
}

void PlayerLevelUpLayer::closeCallback(engine::Ref*) {
    // While the reward is with the server, and once it was credited, a close must not ask for it again.
    if (pending || rewarded || closing) return;
    Player* p = Player::getInstance();
    CmdSender* sender = CmdSender::getInstance();
    // The command carries totals, not the difference: with 3000 coins it asks for 5000, and the
    // diamonds go along unchanged.
    BuyCrystalOrMoneyCmd* cmd = sender->getBuyCrystalOrMoneyCmd(p->getRecMoney() + LEVEL_UP_REWARD_COINS, p->getRecCrystal());
    cmd->setCallBackParams(this, &PlayerLevelUpLayer::getBuyCrystalOrMoneyCmdCallback);
    NetworkUpdater::getInstance()->setFinalCallBackParams(this, &PlayerLevelUpLayer::getBuyCrystalOrMoneyCmdDone);
    // If the sender does not take the command, it still belongs to this method and is deleted
    // here. pending stays false, so a later close can try again.
    if (!sender->sendCommands(1, cmd)) {
        engine::log("=====>level-up reward not sent: another exchange is in flight<=====");
        delete cmd;
        return;
    }
    pending = true;
}

// Missing output counts as a refusal. The coins are added on the device only after the server's
// yes, and rewarded keeps them from being added twice. The command is deleted here whatever the
// answer was.
void PlayerLevelUpLayer::getBuyCrystalOrMoneyCmdCallback(Cmd* cmd) {
    pending = false;
    if (cmd->getOutput() && cmd->getOutput()->isOk() && !rewarded) {
        rewarded = true;
        Player::getInstance()->addRecMoney(LEVEL_UP_REWARD_COINS);
        SoundPlayer::play(SOUND_COIN_COST, 1, 0);
        engine::NotificationCenter::getInstance()->postNotification("uimainlayertop", "updateAll");
    }
    delete cmd;
}

// Clears pending here too, so the close button works again once the exchange is over, whatever its
// result.
void PlayerLevelUpLayer::getBuyCrystalOrMoneyCmdDone() {
    pending = false;
    // Without the server's yes the chain waits for the player to close again.
    if (!rewarded || closing) return;
    closeLayerAndShowOtherLayer();
}

void PlayerLevelUpLayer::closeLayerAndShowOtherLayer() {
    // Set before anything else, so that another final callback or close cannot continue the chain
    // a second time.
    closing = true;
    Player* p = Player::getInstance();
    // Runs after the credit, so the reported balance already includes the 2000 coins.
    StatisticsManager::getInstance()->onGetPlayerUpgrade(JniUtils::getDeviceID(), CelebrationScreen::DATA_VERSION,
                                                         p->getPlayerUserId(), p->getIsFBPlayer(),
                                                         static_cast<int>(p->getRecLevel()), p->getRecSelectedPet(),
                                                         p->getPetLevelById(p->getRecSelectedPet()), p->getRecMoney(),
                                                         p->getRecCrystal());
    p->setIsPlayerLevelUp(false);
    // The reminder takes precedence; the chain goes on from the FriendPassed step only if no
    // reminder was shown.
    if (!CelebrationChain::showFacebookReminderIfDue()) CelebrationChain::continueFrom(CelebrationChain::Step::FriendPassed);
    // Comes last because removal may release the last reference to this layer, after which its
    // members must not be touched.
    removeLayerCallback();
}

void PlayerLevelUpLayer::removeLayerCallback() {
    if (getParent()) removeFromParentAndCleanup(true);
}
