/*
 * Shows the player's level, experience, money, crystals, hearts and number of gifts in a bar, and
 * opens the matching screens from it. init builds the pictures, fills them from the Player and
 * starts the per-frame update. Other code posts names on one notification channel, and
 * notificationCallback turns them into refreshes of the labels, hearts or gift badge. The hearts
 * are drawn from heartCount, a copy of the profile's count that update renews as hearts recover.
 * Buttons are blank areas laid over the drawn frames, and most of them go through
 * UIBackgroundLayer. Missing pictures leave null members, which the refresh methods skip.
 */
#include "Classes/UI/UIMainLayerTop.h"

#include <cstdio>
#include <vector>

#include "Classes/Player/Player.h"
#include "Classes/Sound/SoundID.h"
#include "Classes/Sound/SoundPlayer.h"
#include "Classes/UI/MenuScreens.h"
#include "Classes/UI/UIBackgroundLayer.h"
#include "Classes/Utils/FontConstant.h"
#include "Classes/Utils/GameUtils.h"
#include "Classes/Utils/ScaleMenuItemSprite.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/events/NotificationCenter.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/platform/Log.h"
#include "engine/textures/Animation.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "framework/Layer/UIConstants.h"
#include "framework/Layout/LayoutUtil.h"
#include "framework/Utils/TimeUtils.h"

namespace {
const char* const CHANNEL = "uimainlayertop";
const engine::Color3B LEVEL_COLOR(157, 64, 5);
const engine::Color3B GIFT_COLOR(254, 250, 85);
// Distance between heart slots. The flight in startAnimation subtracts it per slot, so the layout
// and the animation must use the same value.
constexpr float HEART_STEP = 50;
constexpr float HEART_FLIGHT_SECONDS = 1.5f;
constexpr float HEART_FRAME_SECONDS = 0.1f;
constexpr unsigned HEART_FRAME_LOOPS = 8;
// The level star sits on the left end of the experience line: drawn above it, so the line does not hide it.
constexpr int LEVEL_BADGE_Z = 1;

engine::Sprite* sprite(const char* frame) {
    // A missing picture is logged and gives null, so callers test the result before they place it.
    engine::Sprite* s = engine::Sprite::createWithSpriteFrameName(frame);
    if (!s) engine::log("UIMainLayerTop: missing picture %s", frame);
    return s;
}

engine::LabelBMFont* label(const std::string& text, const char* font, float scale) {
    engine::LabelBMFont* l = engine::LabelBMFont::create(text, font);
    if (l) l->setScale(scale);
    return l;
}

// A sparkle that turns and blinks forever; `hiddenWait` > 0 starts it hidden for that long each time.
void addSparkle(engine::Node* on, float dx, float dy, float scale, float hiddenWait, float tailWait) {
    // A null parent or a missing picture simply leaves the sparkle out.
    engine::Sprite* bling = on ? sprite("game_bling.png") : nullptr;
    if (!bling) return;
    bling->setScale(scale);
    on->addChild(bling);
    LayoutUtil::layoutParentLeftTop(bling, dx, dy);
    std::vector<engine::FiniteTimeAction*> steps;
    if (hiddenWait > 0) {
        // Hidden by visibility for the first round, since the sprite starts opaque; after that the
        // fade-out has already left it transparent.
        bling->setVisible(false);
        steps.push_back(engine::DelayTime::create(hiddenWait));
        steps.push_back(engine::Show::create());
    }
    steps.push_back(engine::Spawn::create(engine::RotateBy::create(0.3f, 20), engine::FadeIn::create(0.3f)));
    steps.push_back(engine::Spawn::create(engine::RotateBy::create(0.3f, 20), engine::FadeOut::create(0.3f)));
    // The waits give both sparkles the same period: money takes 0.3 + 0.3 + 1.4 = 2 seconds,
    // crystal 1.0 + 0.3 + 0.3 + 0.4 = 2 seconds. A round turns the sparkle by 40 degrees.
    steps.push_back(engine::DelayTime::create(tailWait));
    bling->runAction(engine::RepeatForever::create(engine::Sequence::create(steps)));
}

std::string number(int n) { return std::to_string(n); }
}  // namespace

UIMainLayerTop* UIMainLayerTop::create() {
    auto* layer = new UIMainLayerTop();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    layer->release();
    return nullptr;
}

// The observer's lambda captures this layer, so it has to be removed before the layer is gone, or
// a later message would call into a dead object.
UIMainLayerTop::~UIMainLayerTop() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

bool UIMainLayerTop::init() {
    if (!Layer::init()) return false;
    engine::NotificationCenter::getInstance()->addObserver(
        this,
        [this](const engine::NotificationObject& o) {
            if (o.isString()) notificationCallback(o.asString());
        },
        CHANNEL);
    heartsDirty = false;
    heartCount = static_cast<int>(Player::getInstance()->getRecHoney());
    engine::log("Current Honey is: %d", heartCount);
    // UIBackgroundLayer::hideStep knows the bar by this tag when it finds it on top of the layer
    // stack, and then looks for the screen beneath it.
    setTag(UIConstants::TAG_UI_PUBLIC_LAYER);
    setTouchPenetrate(UIConstants::IS_DEBUG);
    // The labels and hearts are created here, so this must come before the refresh calls; earlier
    // they would find null members and show nothing.
    addChildItems();
    refreshLabels();
    refreshGiftNum();
    // Makes the first update draw the hearts once more when they are full, a state in which it
    // otherwise does nothing.
    heartsDirty = true;
    scheduleUpdate();
    updatePower(heartCount);
    return true;
}

void UIMainLayerTop::addChildItems() {
    auto* panel = GameUtils::createScale9("game_main_bg_5.png", engine::Rect(37, 32, 50, 95));
    // The three frames hang on this panel. Without it they stay null, and the hearts and the
    // buttons over the frames are left out as well.
    if (panel) {
        panel->setContentSize(engine::Size(getContentSize().width, BAR_HEIGHT));
        addChild(panel);
        LayoutUtil::layoutParentTop(panel, 0, -BAR_TOP_GAP);
        bar = panel;
        const engine::Rect frameCaps(15, 18, 20, 20);
        settingFrame = GameUtils::createScale9("game_btn_bg_0.png", frameCaps);
        heartsFrame = GameUtils::createScale9("game_btn_bg_0.png", frameCaps);
        giftFrame = GameUtils::createScale9("game_btn_bg_0.png", frameCaps);
        if (settingFrame) {
            settingFrame->setContentSize(engine::Size(75, 60));
            bar->addChild(settingFrame);
            LayoutUtil::layoutParentLeft(settingFrame, 10, 5);
        }
        if (heartsFrame) {
            heartsFrame->setContentSize(engine::Size(420, 60));
            bar->addChild(heartsFrame);
            LayoutUtil::layoutParentCenter(heartsFrame, 0, 5);
        }
        if (giftFrame) {
            giftFrame->setContentSize(engine::Size(75, 60));
            bar->addChild(giftFrame);
            LayoutUtil::layoutParentRight(giftFrame, -10, 5);
        }
    }
    addWealthRow();
    addHearts();
    addButtons();
}

void UIMainLayerTop::addWealthRow() {
    if (engine::Sprite* grade = sprite("game_star_grade.png")) {
        addChild(grade, LEVEL_BADGE_Z);
        LayoutUtil::layoutParentTop(grade, -265, -7);
        levelLabel = label("1", FontConstant::BMFONT_COMIC_SANS_MS_SHADOW, 0.9f);
        if (levelLabel) {
            // The star is the parent of the level label, so without the star picture there is no
            // label and refreshLabels skips the level.
            levelLabel->setColor(LEVEL_COLOR);
            grade->addChild(levelLabel);
            LayoutUtil::layoutParentCenter(levelLabel, 3, 3);
        }
    }
    expLine = GameUtils::createScale9("game_add_m_c_line.png", engine::Rect(17, 0, 16, 45));
    if (expLine) {
        expLine->setContentSize(engine::Size(120, 45));
        addChild(expLine);
        LayoutUtil::layoutParentTop(expLine, -200, -22);
        // Neither the fill nor the percentage is placed here: refreshLabels does it, because their
        // positions depend on the size and text they get there.
        progressLine = GameUtils::createScale9("game_star_line.png", engine::Rect(17, 0, 12, 40));
        if (progressLine) expLine->addChild(progressLine);
        progressLabel = label("0%", FontConstant::BMFONT_COMIC_SANS_MS_SHADOW, 0.9f);
        if (progressLabel) expLine->addChild(progressLabel, 1);
    }
    if (engine::Sprite* money = sprite("game_money.png")) {
        addChild(money);
        LayoutUtil::layoutParentTop(money, -60, -20);
        addSparkle(money, -1, 6, 0.7f, 0, 1.4f);
        moneyLabel = label("0", FontConstant::BMFONT_COMIC_SANS_MS_BOLD, 1.1f);
        if (moneyLabel) {
            // Anchored at the left edge, so a longer number grows to the right and keeps its
            // distance from the icon.
            moneyLabel->setAnchorPoint(engine::Point(0, 0.5f));
            addChild(moneyLabel);
            LayoutUtil::layoutRight(moneyLabel, money, 10, 0);
        }
    }
    if (engine::Sprite* crystal = sprite("game_crystal.png")) {
        addChild(crystal);
        LayoutUtil::layoutParentTop(crystal, 130, -20);
        addSparkle(crystal, 5, 11, 1.0f, 1.0f, 0.4f);
        crystalLabel = label("0", FontConstant::BMFONT_COMIC_SANS_MS_BOLD, 1.1f);
        if (crystalLabel) {
            crystalLabel->setAnchorPoint(engine::Point(0, 0.5f));
            addChild(crystalLabel);
            LayoutUtil::layoutRight(crystalLabel, crystal, 10, 0);
        }
        // Just a picture; the touch area over the whole wealth row comes from addButtons.
        if (engine::Sprite* add = sprite("game_add_red_heart.png")) {
            addChild(add);
            LayoutUtil::layoutRight(add, crystal, 100, -3);
        }
    }
}

void UIMainLayerTop::addHearts() {
    if (!heartsFrame) return;
    for (int i = 0; i < HEARTS; ++i) {
        // An empty heart lies in each slot with a full one above it, so hiding the full heart is
        // enough to show the slot as empty. The slots start at 20 and are 50 apart, which puts the
        // second at 70.
        if (engine::Sprite* empty = sprite("game_send_red_heart_0.png")) {
            heartsFrame->addChild(empty);
            LayoutUtil::layoutParentLeft(empty, 20 + HEART_STEP * i, -1);
        }
        fullHearts[i] = sprite("game_send_red_heart_1.png");
        if (fullHearts[i]) {
            fullHearts[i]->setTag(i);
            heartsFrame->addChild(fullHearts[i], 1);
            LayoutUtil::layoutParentLeft(fullHearts[i], 20 + HEART_STEP * i, 0);
        }
    }
    if (engine::Sprite* add = sprite("game_add_red_heart.png")) {
        heartsFrame->addChild(add);
        LayoutUtil::layoutParentRight(add, -20, -3);
    }
    timerLabel = label("", FontConstant::BMFONT_COMIC_SANS_MS_BOLD, 0.9f);
    if (timerLabel) {
        // Drawn above the hearts. The label has two uses: the countdown to the next heart, or the
        // number of hearts beyond the slots.
        heartsFrame->addChild(timerLabel, 2);
        LayoutUtil::layoutParentRight(timerLabel, -110, 0);
    }
}

ScaleMenuItemSprite* UIMainLayerTop::addAreaButton(engine::Node* over, void (UIMainLayerTop::*handler)(engine::Ref*),
                                                   engine::Node* picture) {
    // `over` must already be placed and have a parent, because the button is added to that parent
    // and copies the size, position and anchor.
    if (!over || !over->getParent()) return nullptr;
    // Two empty nodes of the same size serve as the faces: they draw nothing but give the button
    // its touch area.
    engine::Node* normal = engine::Node::create();
    engine::Node* pressed = engine::Node::create();
    normal->setContentSize(over->getContentSize());
    pressed->setContentSize(over->getContentSize());
    ScaleMenuItemSprite* item = ScaleMenuItemSprite::create(normal, pressed, this, handler);
    if (!item) return nullptr;
    if (picture) {
        // The picture is a child of the button and not of the frame, so it follows the button's
        // own changes.
        item->addChild(picture);
        LayoutUtil::layoutParentCenter(picture, 0, 0);
    }
    over->getParent()->addChild(item, 5);
    item->setPosition(over->getPosition());
    item->setAnchorPoint(over->getAnchorPoint());
    registerMenuItem(item);
    return item;
}

void UIMainLayerTop::addButtons() {
    // The money and crystal row opens the diamond shop.
    engine::Node* wealth = engine::Node::create();
    wealth->setContentSize(engine::Size(400, 60));
    wealth->setAnchorPoint(engine::Point(0.5f, 0.5f));
    addChild(wealth);
    LayoutUtil::layoutParentTop(wealth, 110, -12);
    crystalButton = addAreaButton(wealth, &UIMainLayerTop::addCrystalCallback, nullptr);
    if (crystalButton) crystalButton->getParent()->reorderChild(crystalButton, 100);
    // This node served as a measure for the button. It can go only now, since addAreaButton needs
    // its parent and position.
    wealth->removeFromParent();
    heartsButton = addAreaButton(heartsFrame, &UIMainLayerTop::addRedHeartCallback, nullptr);
    settingButton = addAreaButton(settingFrame, &UIMainLayerTop::settingCallback, sprite("game_setting.png"));
    if (giftFrame) {
        if (engine::Sprite* mail = sprite("game_send_mail.png")) {
            giftFrame->addChild(mail);
            LayoutUtil::layoutParentCenter(mail, 0, 0);
            giftBadge = sprite("game_gift_num_bg.png");
            if (giftBadge) {
                // The number sits on the badge and the badge on the envelope, so hiding the badge
                // in refreshGiftNum hides the number with it.
                mail->addChild(giftBadge, 1);
                LayoutUtil::layoutParentRightBottom(giftBadge, 10, 0);
                giftLabel = label("0", FontConstant::BMFONT_COMIC_SANS_MS_BOLD, 0.6f);
                if (giftLabel) {
                    giftLabel->setColor(GIFT_COLOR);
                    giftBadge->addChild(giftLabel);
                    LayoutUtil::layoutParentCenter(giftLabel, 0, 0);
                }
            }
        }
    }
    // The envelope is already drawn on the frame, so no picture is passed and the button is a bare
    // touch area.
    giftsButton = addAreaButton(giftFrame, &UIMainLayerTop::getGiftsCallback, nullptr);
}

void UIMainLayerTop::refreshLabels() {
    Player* player = Player::getInstance();
    // The temporary values are used only if both are set. With temporary money 500 and crystals
    // -1, both numbers come from the profile, so the two labels never mix the sources.
    const bool snapshot = player->getTempMoney() >= 0 && player->getTempCrystal() >= 0;
    const int money = snapshot ? player->getTempMoney() : player->getRecMoney();
    const int crystal = snapshot ? player->getTempCrystal() : player->getRecCrystal();
    if (moneyLabel) moneyLabel->setString(number(money));
    if (crystalLabel) crystalLabel->setString(number(crystal));
    const unsigned exp = player->getRecExp();
    if (levelLabel) levelLabel->setString(number(static_cast<int>(player->getRecLevel())));
    const int progress = static_cast<int>(Player::checkUpgradeProgress(exp));
    if (progressLabel) {
        // Large enough for any int: up to 11 characters, the percent sign and the closing zero
        // make 13.
        char text[16];
        std::snprintf(text, sizeof text, "%d%s", progress, "%");
        progressLabel->setString(text);
        // Placed again after the text changed, as the centring depends on the label's new width.
        LayoutUtil::layoutParentCenter(progressLabel, 0, 2);
    }
    if (progressLine) {
        // The line is 16 wide at 0 percent, 56 at 40 and 116 at 100, which stays within the 120 of
        // the frame behind it.
        progressLine->setContentSize(engine::Size(static_cast<float>(progress + 16), 40));
        LayoutUtil::layoutParentLeft(progressLine, 0, 0.5f);
    }
}

void UIMainLayerTop::refreshGiftNum() {
    Player* player = Player::getInstance();
    const int count = player->getGiftNum() + player->getMsgNum();
    if (giftLabel) giftLabel->setString(number(count));
    // Gifts and messages share one count, and the badge disappears when both are zero.
    if (giftBadge) giftBadge->setVisible(count != 0);
}

void UIMainLayerTop::updatePower(int n) {
    // Hearts beyond the slots appear as a number: HEARTS + 2 gives "+2" with every slot full. With
    // fewer than HEARTS the label belongs to the countdown that update writes.
    if (n > HEARTS && timerLabel) timerLabel->setString("+" + number(n - HEARTS));
    for (int i = 0; i < HEARTS; ++i)
        if (fullHearts[i]) fullHearts[i]->setVisible(i < n);
}

void UIMainLayerTop::showProfileHearts() {
    // With full hearts update leaves the drawing alone, so the flag asks it for one more redraw.
    heartsDirty = true;
    heartCount = static_cast<int>(Player::getInstance()->getRecHoney());
    updatePower(heartCount);
}

void UIMainLayerTop::update(float) {
    // Full hearts need no recovery, so the Player is not asked. The branch redraws once after a
    // change and then returns straight away each frame.
    if (heartCount > HEARTS - 1) {
        if (heartsDirty) {
            updatePower(heartCount);
            heartsDirty = false;
        }
        return;
    }
    // The recovery runs on the server-adjusted clock, like the start of the recovery a round sets; a clock that
    // went back counts as no time passed.
    Player* player = Player::getInstance();
    const Player::HoneyRecovery step = player->applyHoneyRecovery(TimeUtils::getServerCurTime());
    // Written on every frame while hearts are missing, even if none was added, so that the
    // countdown runs.
    if (timerLabel && !step.full) timerLabel->setString(TimeUtils::getDisplayMinute(step.secondsToNext));
    if (step.added < 1 && !step.full) return;
    // Read back from the profile instead of adding step.added, so the bar cannot drift from the
    // stored count.
    heartCount = static_cast<int>(player->getRecHoney());
    // Cleared before updatePower, which may write a "+" number into the same label; the other
    // order would wipe that number.
    if (step.full && timerLabel) timerLabel->setString("");
    updatePower(heartCount);
}

void UIMainLayerTop::notificationCallback(const std::string& name) {
    if (name == "updatePower") {
        showProfileHearts();
    } else if (name == "updatePowerAndAnimation") {
        // The animation must start first, because it uses the old heartCount. If 3 hearts were
        // shown and the profile now has 2, the heart leaves from slot 2, which showProfileHearts
        // then hides.
        startAnimation();
        showProfileHearts();
    } else if (name == "updateTempMoneyAndCrystal") {
        refreshLabels();
    } else if (name == "updateAll") {
        refreshLabels();
        showProfileHearts();
    } else if (name == "updateGiftNum") {
        // Names not listed here are ignored.
        refreshGiftNum();
    }
}

void UIMainLayerTop::startAnimation() {
    // Slot of the last full heart: 3 hearts give slot 2, more than HEARTS give the last slot, and
    // 0 gives -1, which ends the method below.
    const int slot = heartCount > HEARTS ? HEARTS - 1 : heartCount - 1;
    if (slot < 0 || !fullHearts[slot] || !heartsFrame) {
        // No full heart to send away.
        engine::log("UIMainLayerTop::startAnimation: no heart to animate (%d hearts)", heartCount);
        return;
    }
    // A separate sprite flies, so the heart in the slot keeps its place and updatePower can go on
    // showing and hiding it.
    engine::Sprite* heart = sprite("game_send_red_heart_1.png");
    if (!heart) return;
    heartsFrame->addChild(heart, 3);
    heart->setPosition(fullHearts[slot]->getPosition());
    // Half of this sum is the midpoint between the setting and gift frames; a missing frame counts
    // as 0.
    const float frameXs = (settingFrame ? settingFrame->getPositionX() : 0) + (giftFrame ? giftFrame->getPositionX() : 0);
    const engine::Size s = heart->getContentSize();
    const float winHeight = engine::Director::getInstance()->getWinSize().height;
    // Subtracting the slot's offset makes the flight end at the same point whichever slot it
    // leaves from. Vertically it goes down: a window 960 high and a heart 40 high give 149 - 960 +
    // 40 = -771.
    const engine::Point delta(-HEART_STEP * slot - 100 + frameXs / 2 - s.width, 149 - winHeight + s.height);
    std::vector<engine::SpriteFrame*> frames;
    for (const char* name : {"bee_animate_0.png", "bee_animate_1.png"})
        if (engine::SpriteFrame* f = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name))
            frames.push_back(f);
    // Stays null when neither frame is loaded; the heart then flies without changing its picture.
    engine::FiniteTimeAction* flap = nullptr;
    if (!frames.empty())
        flap = engine::Animate::create(
            engine::Animation::createWithSpriteFrames(frames, HEART_FRAME_SECONDS, HEART_FRAME_LOOPS));
    engine::FiniteTimeAction* move =
        engine::EaseOut::create(engine::MoveBy::create(HEART_FLIGHT_SECONDS, delta), 2.0f);
    // The flapping takes 2 frames x 0.1 s x 8 loops = 1.6 seconds, slightly longer than the flight
    // of 1.5, so the heart rests for a moment before it is hidden and removed.
    heart->runAction(engine::Sequence::create(flap ? engine::Spawn::create(move, flap) : move, engine::Hide::create(),
                                              engine::RemoveSelf::create()));
    SoundPlayer::play(SOUND_HEART_COST, 1, 0);
    if (auto* trail = engine::ParticleSystemQuad::create("Particle/be.plist")) {
        if (auto* texture = engine::TextureCache::getInstance()->addImage("Particle/be.png")) trail->setTexture(texture);
        trail->setAutoRemoveOnFinish(true);
        // As a child of the heart the trail moves with it and is removed with it.
        heart->addChild(trail);
        trail->setPosition(engine::Point(s.width / 2, s.height / 2));
    }
}

void UIMainLayerTop::addCrystalCallback(engine::Ref*) {
    SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
    UIBackgroundLayer* root = UIBackgroundLayer::peekInstance();
    // The shop does not go through switchToLayer, so the test for a running switch has to be made
    // here.
    if (root && root->isLayerSwitching()) return;
    // The diamond shop lies over the whole running scene, not in the root; it gives the touches back itself.
    UILayer* shop = MenuScreens::create(MenuScreens::BUY_DIAMONDS);
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // The shop needs a running scene to hang on; without one the player gets the same dialog as
    // for a screen that cannot be created.
    if (!shop || !scene) {
        UIBackgroundLayer::showNotAvailable(MenuScreens::BUY_DIAMONDS);
        return;
    }
    // Added to the scene and not to the root, so the root's currentLayer and its flags do not
    // change while the shop is open.
    scene->addChild(shop, 100);
    LayoutUtil::layoutParentLeftBottom(shop, 0, 0);
}

void UIMainLayerTop::addRedHeartCallback(engine::Ref*) {
    SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
    // No test for a running switch is needed, as switchToLayer refuses by itself. Without a live
    // root the tap makes just the click sound.
    if (UIBackgroundLayer* root = UIBackgroundLayer::peekInstance()) root->switchToLayer(MenuScreens::BUY_HEARTS);
}

void UIMainLayerTop::settingCallback(engine::Ref*) {
    SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
    if (UIBackgroundLayer* root = UIBackgroundLayer::peekInstance()) root->switchToLayer(MenuScreens::SETTINGS);
}

void UIMainLayerTop::getGiftsCallback(engine::Ref*) {
    SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
    // peekInstance is used so that a tap never creates a new root, which getInstance would do.
    if (UIBackgroundLayer* root = UIBackgroundLayer::peekInstance())
        root->switchToLayer(MenuScreens::GIFTS_AND_MESSAGES);
}
