/*
 * Shows the player's highest score over a backdrop with a title, a bear and a close button, and
 * plays a result sound on entering. The score is read once while the children are built, so the
 * label does not follow later changes. Closing runs in a fixed order: statistics, clearing the
 * history flag, removal, then the notification that lets the waiting code go on.
 */
#include "Classes/UI/HighScoreLayer.h"

#include "Classes/Platform/StatisticsManager.h"
#include "Classes/Player/Player.h"
#include "Classes/Sound/SoundID.h"
#include "Classes/Sound/SoundPlayer.h"
#include "Classes/UI/CelebrationScreen.h"
#include "Classes/UI/OverlayKit.h"
#include "Classes/Utils/ScaleMenuItemSprite.h"
#include "engine/events/NotificationCenter.h"
#include "framework/Bridge/JniUtils.h"
#include "framework/Layout/LayoutUtil.h"

HighScoreLayer* HighScoreLayer::create() {
    auto* layer = new HighScoreLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    layer->release();
    return nullptr;
}

bool HighScoreLayer::init() {
    if (!UILayer::init()) return false;
    OverlayKit::loadUiSheets();
    addChildItems();
    return true;
}

void HighScoreLayer::addChildItems() {
    CelebrationScreen::addBackdrop(this, 20, 40);
    engine::Node* title = OverlayKit::picture("game_title_high_score.png");
    addChild(title, 2);
    LayoutUtil::layoutParentTop(title, 0, -80);
    engine::Node* best = OverlayKit::label(std::to_string(Player::getInstance()->getHighestScore()), OverlayKit::FONT_NUMBER);
    addChild(best, 2);
    LayoutUtil::layoutParentTop(best, 0, -240);
    CelebrationScreen::addBear(this, "kiss", 0, -120);
    closeButton = CelebrationScreen::addCloseButton(this, [this] { closeCallback(nullptr); });
}

void HighScoreLayer::onEnter() {
    UILayer::onEnter();
    SoundPlayer::play(SOUND_RESULT_MAX, 1, 0);
}

// Returning true without acting swallows the back key, so the notification sent on closing cannot
// be skipped that way.
bool HighScoreLayer::onKeyBackClicked() {
    return true;
}

void HighScoreLayer::closeCallback(engine::Ref*) {
    // A second tap would send the statistics and the notification twice.
    if (closing) return;
    closing = true;
    Player* p = Player::getInstance();
    StatisticsManager::getInstance()->onGetPlayerHighScore(
        JniUtils::getDeviceID(), CelebrationScreen::DATA_VERSION, p->getPlayerUserId(), p->getIsFBPlayer(),
        static_cast<int>(p->getRecLevel()), p->getRecSelectedPet(), p->getPetLevelById(p->getRecSelectedPet()),
        static_cast<int>(p->getHighestScore()), p->getRecMoney(), p->getRecCrystal());
    p->setIsGetHistoryHighScore(false);
    // Removal may drop the last reference to this layer, so the line after it uses no members,
    // just the notification centre and literals.
    removeLayerCallback();
    engine::NotificationCenter::getInstance()->postNotification("showscorelayer", "continueExecute");
}

void HighScoreLayer::removeLayerCallback() {
    if (getParent()) removeFromParentAndCleanup(true);
}
