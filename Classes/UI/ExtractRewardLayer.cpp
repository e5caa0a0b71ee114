/*
 * Lets the player spin a wheel that multiplies the coins of a round. spinBtnCallback draws the
 * result first and then plays a rotation that ends at the matching angle; addReward takes over the
 * multiplier when the wheel rests. The first spin is free and each later one costs a diamond.
 * Closing asks for confirmation, after which quitExtractReward credits the coins, uploads the
 * profile and goes on to the menu scene. The flags spinning and leaving keep these paths apart, as
 * both buttons do nothing while either is set.
 */
#include "Classes/UI/ExtractRewardLayer.h"

#include <cstdio>

#include "Classes/Board/Random.h"
#include "Classes/Net/CmdSender.h"
#include "Classes/Net/Cmds/UploadPlayerInfoCmd.h"
#include "Classes/Player/Player.h"
#include "Classes/Pets/LotteryManager.h"
#include "Classes/Scenes/UIScene.h"
#include "Classes/Sound/SoundID.h"
#include "Classes/Sound/SoundPlayer.h"
#include "Classes/UI/BuyDiamondsLayer2.h"
#include "Classes/UI/MenuSheets.h"
#include "Classes/UI/UIPictures.h"
#include "Classes/Utils/ScaleMenuItemSprite.h"
#include "Classes/Utils/SimpleDialogLayer.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/events/NotificationCenter.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/textures/TextureCache.h"
#include "framework/Layout/LayoutUtil.h"
#include "framework/Resource/ResourceManager.h"

using engine::Point;

namespace {

constexpr const char* BOLD_FONT = "Images/game/fonts/Comic_Sans_MS_Bold.fnt";
constexpr const char* SHADOW_FONT = "Images/game/fonts/Comic_Sans_MS_Shadow.fnt";
const engine::Color3B SEGMENT_LABEL_COLOR(186, 239, 78);
constexpr float SPIN_RATE = 3.0f;
constexpr float GO_MARK_WIDTH = 110.0f;

struct Segment {
    float x, y;
    const char* picture;
    const char* label;
};
// Segment k sits at 60 k degrees round the wheel.
const Segment SEGMENTS[LotteryManager::GOLD_RUSH_SEGMENTS] = {
    {0, 154, "game_reward_coin_2.png", "x2"},     {136, 80, "game_reward_coin_1.png", "x1"},
    {136, -80, "game_reward_coin_3.png", "x3"},   {0, -158, "game_reward_coin_1.png", "x1"},
    {-136, -80, "game_reward_coin_4.png", "x5"},  {-136, 80, "game_reward_coin_1.png", "x1"},
};

}  // namespace

// Rest angles of the wheel by drawn index, kept between 60 and 360. The index is not the position
// in SEGMENTS: index 0 rests at 120, which brings the segment placed at 240 degrees, SEGMENTS[4],
// to the top, since 240 + 120 = 360.
const int ExtractRewardLayer::m_stopAngles[6] = {120, 180, 240, 300, 360, 60};

engine::Scene* ExtractRewardLayer::scene(int gold) {
    engine::Scene* s = engine::Scene::create();
    if (!s) return nullptr;
    ExtractRewardLayer* layer = create(gold);
    if (!layer) return nullptr;
    s->addChild(layer);
    LayoutUtil::layoutParentLeftBottom(layer);
    return s;
}

ExtractRewardLayer* ExtractRewardLayer::create(int gold) {
    auto* layer = new ExtractRewardLayer();
    if (layer->init(gold)) {
        layer->autorelease();
        return layer;
    }
    layer->release();
    return nullptr;
}

bool ExtractRewardLayer::init(int roundGold) {
    if (!UILayer::init()) return false;
    // Stored before anything is built, because setResultText prints it further down.
    gold = roundGold;
    // The pictures below are looked up by frame name, so their sheets have to be loaded first.
    MenuSheets::load();
    // Touches below the wheel (a dialog's layer, the top bar) still get theirs.
    setTouchPenetrate(true);
    if (engine::Sprite* bg = ResourceManager::getInstance()->createSprite(this, "Images/plist/UI/game_reward_background.jpg")) {
        addChild(bg);
        LayoutUtil::layoutParentCenter(bg);
    }
    engine::Node* title = UIPictures::frame("game_reward_title.png", 320, 72);
    addChild(title);
    LayoutUtil::layoutParentTop(title, 0, -100);
    if (engine::Sprite* star = engine::Sprite::createWithSpriteFrameName("game_reward_star.png")) {
        title->addChild(star);
        LayoutUtil::layoutParentLeftTop(star, -20, 8);
    }
    engine::Node* plate = UIPictures::frame("game_reward_plate1.png", 440, 440);
    addChild(plate);
    LayoutUtil::layoutParentCenter(plate, 0, 20);
    buildWheel(plate);

    if (engine::Sprite* coin = engine::Sprite::createWithSpriteFrameName("game_daily_bonus_1.png")) {
        addChild(coin);
        LayoutUtil::layoutParentBottom(coin, -130, 190);
        resultLabel = engine::LabelBMFont::create("", BOLD_FONT);
        if (resultLabel) {
            // Anchored at its left edge, the label starts 20 to the right of the coin and longer
            // results grow to the right instead of over the coin.
            resultLabel->setAnchorPoint(Point(0, 0.5f));
            addChild(resultLabel);
            resultLabel->setPosition(Point(coin->getPositionX() + coin->getContentSize().width / 2 + 20,
                                           coin->getPositionY()));
        }
    }
    // Until the first spin ends, a round of 120 coins reads "120 x ? = ?".
    setResultText("?", "?");

    engine::Node* closeBg = UIPictures::stretched("game_btn_red_bg.png", 188, 90);
    if (engine::LabelBMFont* caption = engine::LabelBMFont::create(UIPictures::localized("button12"), SHADOW_FONT)) {
        caption->setScale(0.8f);
        closeBg->addChild(caption);
        LayoutUtil::layoutParentCenter(caption, 0, 5);
    }
    closeButton = ScaleMenuItemSprite::create(closeBg, nullptr, this, &ExtractRewardLayer::closeBtnCallback);
    if (closeButton) {
        closeButton->setAnchorPoint(Point(0.5f, 0.5f));
        addChild(closeButton);
        LayoutUtil::layoutParentBottom(closeButton, 0, 70);
        registerMenuItem(closeButton);
    }

    particle = engine::ParticleSystem::create("Particle/turnPlate.plist");
    if (particle) {
        ResourceManager::getInstance()->addTexture(this, "Particle/turnPlate.png", false);
        if (engine::Texture2D* t = engine::TextureCache::getInstance()->addImage("Particle/turnPlate.png"))
            particle->setTexture(t);
        addChild(particle);
        LayoutUtil::layoutParentCenter(particle);
    }
    return true;
}

void ExtractRewardLayer::buildWheel(engine::Node* plate) {
    wheel = UIPictures::frame("game_reward_plate2.png", 400, 400);
    plate->addChild(wheel);
    LayoutUtil::layoutParentCenter(wheel);
    const engine::Size w = wheel->getContentSize();
    for (int k = 0; k < LotteryManager::GOLD_RUSH_SEGMENTS; ++k) {
        const Segment& s = SEGMENTS[k];
        engine::Node* segment = UIPictures::frame(s.picture, 70, 70);
        // Each picture is turned by the angle at which it sits, so its top points outwards:
        // segment 2 lies at (136, -80) and is turned by 120 degrees. Its label, placed below the
        // picture, therefore ends up on the side of the hub.
        segment->setRotation(60.0f * static_cast<float>(k));
        wheel->addChild(segment);
        segment->setPosition(Point(w.width / 2 + s.x, w.height / 2 + s.y));
        if (engine::LabelBMFont* label = engine::LabelBMFont::create(s.label, BOLD_FONT)) {
            label->setColor(SEGMENT_LABEL_COLOR);
            segment->addChild(label);
            label->setPosition(Point(segment->getContentSize().width / 2, -28));
        }
    }
    engine::Node* arrow = UIPictures::frame("game_reward_indicator.png", 50, 70);
    pointer = ScaleMenuItemSprite::create(arrow, nullptr, this, &ExtractRewardLayer::spinBtnCallback);
    // Without a pointer the marks are not made either, which is why lotteryBegin tests each one
    // before use.
    if (!pointer) return;
    pointer->setAnchorPoint(Point(0.5f, 0.5f));
    // The pointer belongs to the plate and not to the wheel, so it stands still while the wheel
    // turns.
    plate->addChild(pointer);
    LayoutUtil::layoutParentCenter(pointer, 0, 12);
    registerMenuItem(pointer);
    goMark = UIPictures::frame("game_reward_go.png", 120, 40);
    // The caption fits on the pointer.
    if (goMark->getContentSize().width > GO_MARK_WIDTH) goMark->setScale(GO_MARK_WIDTH / goMark->getContentSize().width);
    pointer->addChild(goMark);
    LayoutUtil::layoutParentCenter(goMark);
    numMark = UIPictures::frame("game_reward_num.png", 70, 40);
    pointer->addChild(numMark);
    LayoutUtil::layoutParentCenter(numMark, 0, -8);
    crystalMark = UIPictures::frame("game_crystal.png", 40, 40);
    crystalMark->setScale(0.8f);
    pointer->addChild(crystalMark);
    LayoutUtil::layoutParentCenter(crystalMark, 0, 14);
    // The first spin shows only the "go" picture; lotteryBegin swaps it for the number and the
    // diamond, as every further spin has a price.
    numMark->setVisible(false);
    crystalMark->setVisible(false);
}

void ExtractRewardLayer::onEnter() {
    UILayer::onEnter();
}

// Takes both values as text so that init can pass question marks. The result is cut to 95
// characters if it is longer, and resultText is kept even when there is no label.
void ExtractRewardLayer::setResultText(const std::string& multiplierText, const std::string& totalText) {
    char text[96];
    std::snprintf(text, sizeof text, "%s x %s = %s", std::to_string(gold).c_str(), multiplierText.c_str(),
                  totalText.c_str());
    resultText = text;
    if (resultLabel) resultLabel->setString(resultText);
}

void ExtractRewardLayer::spinBtnCallback(engine::Ref*) {
    if (spinning || leaving) return;
    SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
    // spinCount is raised in lotteryBegin, so it is still 0 here for the free spin and at least 1
    // for a paid one.
    if (spinCount > 0) {
        Player* player = Player::getInstance();
        // Without a diamond the spin does not start and nothing is taken; the dialog offers the
        // shop instead.
        if (player->getRecCrystal() < 1) {
            showDialog("popup20", &ExtractRewardLayer::openDiamondShop);
            return;
        }
        player->setRecCrystal(player->getRecCrystal() - 1);
        engine::NotificationCenter::getInstance()->postNotification("uimainlayertop", "updateAll");
    }
    spinning = true;
    Random random(engine::Clock::get().nowMillis());
    const int index = LotteryManager::drawGoldRushSegment(random);
    // The way from the last rest angle to the new one, which may be negative: from 360 to 60 it is
    // -300. The 720 added in the last phase keeps the wheel turning forwards, here by 420 degrees,
    // and the same index twice gives two full turns.
    const int turn = m_stopAngles[index] - stopAngle;
    stopAngle = m_stopAngles[index];
    lastSegment = index;
    if (particle) particle->setVisible(false);
    lotteryBegin();
    // The first two phases make 2 and 12 whole turns, so they do not affect where the wheel stops;
    // only the last phase carries the difference. addReward comes at the end of the sequence, so
    // the result does not show before the wheel rests.
    wheel->runAction(engine::Sequence::create(
        engine::EaseIn::create(engine::RotateBy::create(SPIN_UP_SECONDS, 720.0f), SPIN_RATE),
        engine::RotateBy::create(SPIN_FULL_SECONDS, 4320.0f),
        engine::EaseOut::create(engine::RotateBy::create(SPIN_DOWN_SECONDS, static_cast<float>(turn) + 720.0f),
                                SPIN_RATE),
        engine::CallFunc::create([this, index] { addReward(index); })));
}

void ExtractRewardLayer::lotteryBegin() {
    SoundPlayer::play(SOUND_LUCKY, 1, 0);
    // Counted at the start of the spin, which makes the next press a paid one.
    spinCount += 1;
    if (goMark) goMark->setVisible(false);
    if (numMark) numMark->setVisible(true);
    if (crystalMark) crystalMark->setVisible(true);
    // The close button is hidden and disabled until addReward brings it back, so the player cannot
    // leave between the payment and the result.
    if (closeButton) {
        closeButton->setVisible(false);
        closeButton->setEnabled(false);
    }
    if (pointer) pointer->setEnabled(false);
}

void ExtractRewardLayer::addReward(int index) {
    // A new result replaces the earlier one, even a better one: with 200 coins, x3 shows 600 and a
    // following x1 brings it back to 200. Nothing is credited yet.
    multiplier = LotteryManager::getGoldRushLotteryReward(index);
    setResultText(std::to_string(multiplier), std::to_string(gold * multiplier));
    spinning = false;
    if (closeButton) {
        closeButton->setVisible(true);
        closeButton->setEnabled(true);
    }
    if (pointer) pointer->setEnabled(true);
    if (particle) particle->setVisible(true);
}

void ExtractRewardLayer::closeBtnCallback(engine::Ref*) {
    if (spinning || leaving) return;
    SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
    showDialog("popup32", &ExtractRewardLayer::quitExtractReward);
}

void ExtractRewardLayer::showDialog(const char* textKey, void (ExtractRewardLayer::*confirm)()) {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    SimpleDialogLayer* dialog = SimpleDialogLayer::create();
    if (!dialog || !running) return;
    // The cast holds because the handler is called on the layer passed beside it, and that is this
    // ExtractRewardLayer.
    dialog->setParameters(1, static_cast<Layer*>(this), static_cast<SimpleDialogLayer::LayerAction>(confirm), nullptr);
    dialog->setDialogContent("", UIPictures::localized(textKey), UIPictures::localized("button04"));
    // The dialog goes into the running scene, not into this layer, and its z order of 100 puts it
    // above the wheel.
    running->addChild(dialog, 100);
    LayoutUtil::layoutParentLeftBottom(dialog);
}

void ExtractRewardLayer::openDiamondShop() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    BuyDiamondsLayer2* shop = running ? BuyDiamondsLayer2::create() : nullptr;
    if (!shop) {
        engine::log("=====>ExtractRewardLayer: the diamond shop could not be opened<=====");
        return;
    }
    // The wheel's touches come back when the shop closes.
    shop->setOpenerLayer(this);
    running->addChild(shop, 100);
    LayoutUtil::layoutParentLeftBottom(shop);
}

void ExtractRewardLayer::quitExtractReward() {
    if (leaving) return;
    // Set before the credit and never cleared here, so a repeated confirmation ends at the check
    // above and the buttons stop responding.
    leaving = true;
    // Credited before the upload command is requested, so the profile already holds the coins by
    // then.
    creditReward();
    UploadPlayerInfoCmd* cmd = CmdSender::getInstance()->getUploadPlayerInfoCmd();
    cmd->setCallBackParams(this, &ExtractRewardLayer::updateInfoCmdCallback);
    // When the command is sent, the change to the menu waits for updateInfoCmdCallback. When it is
    // not, no callback will come, so this branch deletes the command and changes the scene itself.
    if (!CmdSender::getInstance()->sendCommands(1, cmd)) {
        // The channel is busy: the coins are credited and kept; the upload goes with the next batch's profile.
        engine::log("==========Failed to Update Record to Server!==========");
        delete cmd;
        if (UIScene* menu = UIScene::create()) engine::Director::getInstance()->replaceScene(menu);
    }
}

int ExtractRewardLayer::creditReward() {
    // The flag makes the credit happen once: 200 coins at x3 add and return 600 on the first call,
    // and a second call returns 0.
    if (rewardCredited) return 0;
    rewardCredited = true;
    Player::getInstance()->addRecMoney(gold * multiplier);
    return gold * multiplier;
}

void ExtractRewardLayer::updateInfoCmdCallback(Cmd* cmd) {
    engine::log("=====================updateInfoCmdCallback===============================");
    // A refused upload is only logged. The coins are already in the local profile, so the menu
    // opens in either case.
    if (cmd && cmd->getOutput() && !cmd->getOutput()->isOk())
        engine::log("==========Failed to Update Record to Server!==========");
    else
        engine::log("============================Update Record to Server !===============================");
    // The command belongs to this callback once it has been answered, and its output is not needed
    // after the log.
    delete cmd;
    if (UIScene* menu = UIScene::create()) engine::Director::getInstance()->replaceScene(menu);
}
