/*
 * Shows the settings popup: switches for music, sound and the Facebook account, and buttons for
 * contact and for leaving the game. addChildItems() makes the panels first, since addRow() and
 * addWideButton() put their items on the inner one. The switches work the other way round from
 * what one may expect: selected means off. The music and sound handlers store the new state in
 * Player and turn the switch themselves, while the Facebook handler changes the account and
 * replaces the whole scene with the loading scene.
 */
#include "Classes/UI/SettingLayer.h"

#include "Classes/Platform/FacebookController.h"
#include "Classes/Platform/FacebookUtil.h"
#include "Classes/Platform/StatisticsManager.h"
#include "Classes/Player/Player.h"
#include "Classes/Scenes/LoadingScene.h"
#include "Classes/Sound/SoundID.h"
#include "Classes/Sound/SoundPlayer.h"
#include "Classes/UI/MenuDialogs.h"
#include "Classes/UI/MenuWidgets.h"
#include "Classes/UI/UIBackgroundLayer.h"
#include "Classes/Utils/GameUtils.h"
#include "Classes/Utils/ScaleMenuItemSprite.h"
#include "Classes/Utils/SimpleDialogLayer.h"
#include "Classes/Utils/SwitchButton.h"
#include "engine/director/Director.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/Log.h"
#include "framework/Bridge/JniUtils.h"
#include "framework/Layer/UIConstants.h"
#include "framework/Layout/LayoutUtil.h"

namespace {
// Each rectangle marks the part of a picture that stretches, as x, y, width and height. What lies
// outside keeps its size, so rims and corners are not distorted when a panel is resized.
const engine::Rect PANEL_CAPS(20, 25, 534, 19);
const engine::Rect INNER_CAPS(20, 30, 492, 417);
const engine::Rect BAR_CAPS(0, 0, 14, 44);
const engine::Rect SWITCH_CAPS(20, 0, 10, 46);
const engine::Rect BUTTON_CAPS(15, 25, 20, 30);
const engine::Color3B BUTTON_TEXT_COLOR(246, 237, 220);
constexpr float PANEL_HEIGHT = 500;
constexpr float INNER_HEIGHT = 450;
constexpr int STATISTICS_DATA_VERSION = 0;

// One state of a switch: its background with the state's knob at one end and its text at the other (on: the
// knob right, off: left).
engine::Node* switchFace(const char* picture, const char* textKey, bool knobRight) {
    engine::Node* face = MenuWidgets::panel("game_switch_btn_bg.png", SWITCH_CAPS, 100, 48);
    const engine::Size s = face->getContentSize();
    // On a face 100 wide, the on state has its knob at 72 and its text at 30; the off state has
    // them at 28 and 70.
    const float knobX = knobRight ? s.width * 0.72f : s.width * 0.28f;
    const float textX = knobRight ? s.width * 0.3f : s.width * 0.7f;
    MenuWidgets::addAt(face, MenuWidgets::picture(picture), knobX, s.height / 2);
    if (engine::LabelBMFont* l = MenuWidgets::label(MenuWidgets::text(textKey), MenuWidgets::BOLD_FONT, 0.6f))
        MenuWidgets::addAt(face, l, textX, s.height / 2 + 2, 1);
    // Both faces start at the same corner, so they cover the same area and changing state doesn't
    // shift the switch.
    face->setAnchorPoint(engine::Point(0, 0));
    face->setPosition(engine::Point(0, 0));
    return face;
}

engine::LabelBMFont* sectionLabel(const char* key) {
    return MenuWidgets::label(MenuWidgets::text(key), MenuWidgets::SHADOW_FONT, 0.8f);
}
}  // namespace

SettingLayer* SettingLayer::create() {
    auto* layer = new SettingLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    layer->release();
    return nullptr;
}

bool SettingLayer::init() {
    if (!UILayer::init()) return false;
    isLeaving = false;
    addChildItems();
    layout();
    return true;
}

// Builds one row and returns its switch, or null if the switch can't be made; the bar, icon and
// text are then in place already. `y` is the offset from the top of the inner panel, so lower rows
// have more negative values. `off` is the starting state, passed on directly as "selected".
SwitchButton* SettingLayer::addRow(float y, const char* icon, const char* textKey, bool off,
                                   void (SettingLayer::*handler)(engine::Ref*)) {
    engine::Node* bar = MenuWidgets::panel("game_setting_title_bg.png", BAR_CAPS, 415, 45);
    innerPanel->addChild(bar);
    LayoutUtil::layoutParentLeftTop(bar, 50, y);
    engine::Node* pic = MenuWidgets::picture(icon);
    innerPanel->addChild(pic, 1);
    LayoutUtil::layoutParentLeftTop(pic, 30, y);
    if (engine::LabelBMFont* l = MenuWidgets::label(MenuWidgets::text(textKey), MenuWidgets::BOLD_FONT, 0.8f)) {
        // Anchored at its left middle, the text starts at the same distance from the bar's edge
        // whatever its length.
        l->setAnchorPoint(engine::Point(0, 0.5f));
        bar->addChild(l);
        LayoutUtil::layoutParentLeft(l, 40, 0);
    }
    // The first face belongs to the unselected state and shows on; the second belongs to the
    // selected state and shows off. Swapping them would make each switch show the opposite of the
    // stored setting.
    SwitchButton* item = SwitchButton::createWithSpriteFrame(switchFace("game_switch_btn_on.png", "setting10", true),
                                                             switchFace("game_switch_btn_off.png", "setting11", false),
                                                             this, handler);
    if (!item) return nullptr;
    item->setContentSize(engine::Size(100, 48));
    item->setSelected(off);
    bar->addChild(item, 2);
    LayoutUtil::layoutParentRight(item, 15, -1);
    registerMenuItem(item);
    return item;
}

// Builds one of the two buttons at the bottom of the inner panel; `left` picks the corner, with
// mirrored offsets of 35. The handler is a member function pointer and is called on this layer
// when the button is tapped.
ScaleMenuItemSprite* SettingLayer::addWideButton(const char* textKey, bool left,
                                                 void (SettingLayer::*handler)(engine::Ref*)) {
    engine::Node* face = MenuWidgets::panel("game_setting_btn_bg.png", BUTTON_CAPS, 220, 70);
    if (engine::LabelBMFont* l = MenuWidgets::label(MenuWidgets::text(textKey), MenuWidgets::SHADOW_FONT, 0.8f)) {
        l->setColor(BUTTON_TEXT_COLOR);
        // The face is 220 by 70, so 110 and 35 are its middle; the text sits 5 above that.
        MenuWidgets::addAt(face, l, 110, 35 + 5, 1);
    }
    ScaleMenuItemSprite* item = MenuWidgets::button(face, [this, handler](engine::Ref* s) { (this->*handler)(s); });
    if (!item) return nullptr;
    innerPanel->addChild(item, 2);
    if (left) LayoutUtil::layoutParentLeftBottom(item, 35, 30);
    else LayoutUtil::layoutParentRightBottom(item, -35, 30);
    registerMenuItem(item);
    return item;
}

void SettingLayer::addChildItems() {
    panel = MenuWidgets::panel("game_main_bg_2.png", PANEL_CAPS, UIConstants::UI_BG_POPUP_1_WIDTH, PANEL_HEIGHT);
    addChild(panel);
    LayoutUtil::layoutParentCenter(panel, 0, 0);
    innerPanel = MenuWidgets::panel("game_pop_bg.png", INNER_CAPS, UIConstants::UI_BG_POPUP_2_WIDTH, INNER_HEIGHT);
    // The inner panel is a sibling of the outer one, not its child. Both are centred, and with
    // heights of 450 and 500 the outer one shows 25 above and below.
    addChild(innerPanel, 1);
    LayoutUtil::layoutParentCenter(innerPanel, 0, 0);
    engine::Node* title = MenuWidgets::picture("game_title_setting.png");
    panel->addChild(title, 1);
    LayoutUtil::layoutParentTop(title, 0, 100);

    closeButton = MenuWidgets::closeButton([this](engine::Ref* s) { closeCallback(s); });
    if (closeButton) {
        innerPanel->addChild(closeButton, 3);
        LayoutUtil::layoutParentRightTop(closeButton, 45, 45);
        registerMenuItem(closeButton);
    }

    if (engine::LabelBMFont* l = sectionLabel("setting04")) {
        l->setAnchorPoint(engine::Point(0, 0.5f));
        innerPanel->addChild(l);
        LayoutUtil::layoutParentLeftTop(l, 30, -30);
    }
    Player* player = Player::getInstance();
    // Player stores "enabled" while addRow() wants "off", hence the negation here and for the
    // sound.
    musicSwitch = addRow(-80, "game_setting_bgm.png", "setting01", !player->getMusicEnabled(),
                         &SettingLayer::bgmCallback);
    soundSwitch = addRow(-160, "game_setting_sfx.png", "setting02", !player->getSoundEnabled(),
                         &SettingLayer::sfxCallback);
    if (engine::LabelBMFont* l = sectionLabel("setting05")) {
        l->setAnchorPoint(engine::Point(0, 0.5f));
        innerPanel->addChild(l);
        LayoutUtil::layoutParentLeftTop(l, 30, -220);
    }
    // The default register type means no account is bound, so the switch starts as off; with
    // another type it starts as on.
    facebookSwitch = addRow(-270, "game_setting_fb.png", "setting03",
                            player->getRegType() == Player::REGISTER_TYPE_DEFAULT, &SettingLayer::fbLoginCallback);
    contactButton = addWideButton("setting09", true, &SettingLayer::contactCallback);
    exitButton = addWideButton("setting14", false, &SettingLayer::exitGameCallback);
}

void SettingLayer::closeCallback(engine::Ref*) {
    SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
    // peekInstance() may return null, in which case nothing is removed.
    if (UIBackgroundLayer* root = UIBackgroundLayer::peekInstance()) root->removeLayer(this);
}

// The switch has not turned yet when this runs, so its old state gives the new one. From off,
// selected is true: `on` becomes true, the sound is enabled and the switch is set to unselected.
void SettingLayer::sfxCallback(engine::Ref*) {
    SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
    engine::log("======SettingLayer==sfxCallback==");
    if (!soundSwitch) return;
    const bool on = soundSwitch->getSelected();  // selected = off, so the new state is its opposite
    Player::getInstance()->setSoundEnabled(on);
    soundSwitch->setSelected(!on);
    engine::log(on ? "======SFX Button set: on======" : "======SFX Button set: off======");
}

// Turns the setting as sfxCallback() does, but the music also has to be started or stopped right
// away.
void SettingLayer::bgmCallback(engine::Ref*) {
    SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
    engine::log("======SettingLayer==bgmCallback==");
    if (!musicSwitch) return;
    const bool on = musicSwitch->getSelected();
    Player::getInstance()->setMusicEnabled(on);
    musicSwitch->setSelected(!on);
    if (on) {
        SoundPlayer::repalyBGMusic();
        engine::log("======BGM Button set: on======");
    } else {
        SoundPlayer::stopBGMusic();
        engine::log("======BGM Button set: off======");
    }
}

// Binds an account when none is bound, or logs out of Facebook when one is; another register type
// changes nothing. The switch isn't turned here, because the loading scene takes the place of this
// popup.
void SettingLayer::fbLoginCallback(engine::Ref*) {
    SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
    engine::log("======SettingLayer==fbLoginCallback==");
    if (isLeaving) return;
    Player* player = Player::getInstance();
    const std::string type = player->getRegType();
    engine::log("SettingLayer----loginType--2-%s", type.c_str());
    if (type == Player::REGISTER_TYPE_DEFAULT) {
        engine::log("SettingLayer-->bindFacebook...");
        player->setIsBindFacebook(true);
        player->resetMemory();
    } else if (type == Player::REGISTER_TYPE_FACEBOOK) {
        // The report reads the player's id, level and balances, so it goes out before the session
        // and the saved file are reset.
        StatisticsManager::getInstance()->onLogoutFacebook(
            GameUtils::getDeviceID(), STATISTICS_DATA_VERSION, player->getPlayerUserId(), player->getIsFBPlayer(),
            static_cast<int>(player->getRecLevel()), player->getRecMoney(), player->getRecCrystal());
        player->setSessionId("");
        player->resetFile();
        FacebookController::getInstance()->logout();
    } else {
        return;
    }
    LoadingScene* loading = LoadingScene::create();
    if (!loading) {
        engine::log("SettingLayer: the loading scene could not be created");
        return;
    }
    // Set only once the loading scene exists, so a failed creation doesn't block another tap.
    // After that it stops a second tap from changing the account again before the scene has
    // changed.
    isLeaving = true;
    engine::Director::getInstance()->replaceScene(loading);
}

void SettingLayer::contactCallback(engine::Ref*) {
    SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
    engine::log("======SettingLayer==contactCallback==");
    FacebookUtil::getInstance()->ContactUsEmail(Player::getInstance()->getPlayerUserId());
}

// When the featured data is ready, its dialog is shown in place of the game's own exit dialog.
// Otherwise showExit() gets endPrdgrass() as its first action and none as its second.
void SettingLayer::exitGameCallback(engine::Ref*) {
    SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
    if (JniUtils::isFeaturedDataReady()) {
        JniUtils::showFeaturedDlg();
        return;
    }
    MenuDialogs::showExit(this, &SettingLayer::endPrdgrass, static_cast<void (SettingLayer::*)()>(nullptr));
}

// Ends the director and with it the running game; nothing is saved here.
void SettingLayer::endPrdgrass() { engine::Director::getInstance()->end(); }
