/*
 * Builds a popup with a title, a body text, a bind button and a close button, then carries out
 * either choice. Closing runs up to two stored continuations around the layer's removal, so
 * whoever opened the popup can go on from there. Binding takes the other way out: it resets the
 * player's profile and replaces the running scene, calling neither continuation. The continuations
 * have to be set before the popup is closed, since they are read only at that moment.
 */
#include "Classes/UI/FacebookBindRemindLayer.h"

#include "Classes/Player/Player.h"
#include "Classes/Scenes/LoadingScene.h"
#include "Classes/Scenes/UICoverLayer.h"
#include "Classes/Sound/SoundID.h"
#include "Classes/Sound/SoundPlayer.h"
#include "Classes/UI/MenuWidgets.h"
#include "Classes/UI/SocialWidgets.h"
#include "Classes/Utils/ScaleMenuItemSprite.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/EaseIn.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/labels/LabelBMFont.h"
#include "framework/Layer/UIConstants.h"
#include "framework/Layout/LayoutUtil.h"

namespace {
constexpr float PANEL_HEIGHT = 460;
// The bind button's top edge above the panel's bottom, clear of the inner panel's rim.
constexpr float BIND_BUTTON_TOP = 140;
const engine::Color3B BROWN(120, 60, 20);
}  // namespace

FacebookBindRemindLayer* FacebookBindRemindLayer::create() {
    auto* layer = new FacebookBindRemindLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool FacebookBindRemindLayer::init() {
    if (!UILayer::init()) return false;
    using namespace MenuWidgets;
    SocialWidgets::addOwnCover(this);
    const float width = UIConstants::UI_BG_POPUP_1_WIDTH;
    engine::Node* panel = SocialWidgets::popupFrame(this, PANEL_HEIGHT, "fb_remind_close",
                                                    [this](engine::Ref* s) { closeCallback(s); }, &closeButton);
    engine::Node* textBox = MenuWidgets::panel("game_pet_bg.png", engine::Rect(20, 20, 115, 85), 480, 200);
    addAt(panel, textBox, width / 2, PANEL_HEIGHT - 150, 1);
    engine::LabelBMFont* title = label(text("popup39"), SHADOW_FONT, 0.85f, 460);
    title->setColor(BROWN);
    addAt(textBox, title, 240, 140, 1);
    engine::LabelBMFont* body = label(text("popup40"), PLAIN_FONT, 0.7f, 440);
    body->setColor(BROWN);
    addAt(textBox, body, 240, 70, 1);

    bindButton = captionButton("game_fb_btn_bg.png", engine::Rect(0, 0, 260, 80), 360, 90, text("button25"), 0.75f,
                               [this](engine::Ref* s) { bindBtnCallback(s); });
    bindButton->setName("fb_remind_bind");
    addChild(bindButton, 2);
    // The button is a child of the layer, not of the panel, so its place has to be worked out
    // against the panel once both exist.
    LayoutUtil::layoutBottom(bindButton, panel, 0, BIND_BUTTON_TOP);
    registerMenuItem(bindButton);
    return true;
}

void FacebookBindRemindLayer::setCloseCallback(std::function<void()> action) { closeAction = std::move(action); }

void FacebookBindRemindLayer::closeCallback(engine::Ref*) {
    // A second press before the closing action has finished would otherwise queue another sequence
    // and run closeAction twice.
    if (closed) return;
    closed = true;
    SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
    runAction(engine::Sequence::create(engine::EaseIn::create(engine::ScaleTo::create(0, CLOSE_SCALE), CLOSE_EASE_RATE),
                                       engine::CallFunc::create([this] {
                                           // The extra reference keeps the layer's members usable
                                           // after removeFromParent, which may drop the last one.
                                           // closeAction runs while the layer is still in the
                                           // scene, the second continuation only once it is out.
                                           retain();
                                           if (closeAction) closeAction();
                                           // Moved into a local, which hides the bool member of
                                           // the same name inside this lambda.
                                           std::function<void()> closed = std::move(onClosed);
                                           removeFromParent();
                                           if (closed) closed();
                                           release();
                                       })));
}

void FacebookBindRemindLayer::bindBtnCallback(engine::Ref*) {
    SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
    Player* player = Player::getInstance();
    // Marked first: clearing the profile keeps the account's id and password for the binding.
    player->setIsBindFacebook(true);
    player->resetMemory();
    if (engine::Scene* loading = LoadingScene::create()) engine::Director::getInstance()->replaceScene(loading);
}
