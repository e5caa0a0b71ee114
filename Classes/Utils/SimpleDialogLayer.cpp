/*
 * Builds a message dialog once, then fits its layout and texts to a type number each time it
 * enters a scene. The setters only store the type, actions and texts, and onEnter applies them, so
 * they belong before the dialog is shown. A press plays the click, shrinks the dialog, runs the
 * stored action and ends in dismiss; the back key takes a shorter path to the same dismiss. The
 * busy flag is shared by both button callbacks, so neither can start while the other's action
 * runs.
 */
#include "Classes/Utils/SimpleDialogLayer.h"

#include "Classes/Net/NetworkUpdater.h"
#include "Classes/Utils/Dialogs/NetDialogHooks.h"
#include "Classes/Utils/GameUtils.h"
#include "Classes/Utils/ScaleMenuItemSprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Log.h"
#include "framework/Layer/UIConstants.h"
#include "framework/Layout/LayoutUtil.h"

namespace {
const engine::Color3B TEXT_COLOR(252, 245, 182);
constexpr const char* SHADOW_FONT = "Images/game/fonts/Comic_Sans_MS_Shadow.fnt";
constexpr const char* BOLD_FONT = "Images/game/fonts/Comic_Sans_MS_Bold.fnt";
constexpr const char* TTF_FONT = "Images/game/fonts/Comic_Sans_MS.ttf";

// Places the node at the middle of the parent's content size plus an offset: in a 200 x 80 parent
// with dy 5 it lands at (100, 45). The position is computed once, so it has to be set again
// whenever the parent is resized.
void centreIn(engine::Node* node, engine::Node* parent, float dx = 0, float dy = 0) {
    const engine::Size& s = parent->getContentSize();
    node->setPosition(engine::Point(s.width / 2 + dx, s.height / 2 + dy));
}
}  // namespace

SimpleDialogLayer* SimpleDialogLayer::create() {
    auto* dialog = new SimpleDialogLayer();
    if (!dialog->init()) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

bool SimpleDialogLayer::init() {
    if (!UILayer::init()) return false;
    initBackground();
    return true;
}

// Creates the whole node tree but leaves the texts empty. Two message labels are made, a
// bitmap-font one and a TTF one with a fixed 440 x 100 box; applyLayoutVariant later shows just
// one of them.
void SimpleDialogLayer::initBackground() {
    const engine::Size win = getContentSize();
    dimLayer = engine::LayerColor::create(engine::Color4B(0, 0, 0, 220));
    if (dimLayer) {
        dimLayer->setPosition(engine::Point(0, 0));
        addChild(dimLayer);
    }
    panel = GameUtils::createPanel("game_main_bg_2.png", engine::Rect(20, 25, 534, 19),
                                   engine::Size(UIConstants::UI_BG_POPUP_1_WIDTH, 460));
    panel->setPosition(engine::Point(win.width / 2, win.height / 2));
    addChild(panel);
    innerPanel = GameUtils::createPanel("game_pop_bg.png", engine::Rect(20, 30, 492, 417),
                                        engine::Size(UIConstants::UI_BG_POPUP_2_WIDTH, 410));
    innerPanel->setPosition(engine::Point(win.width / 2, win.height / 2));
    addChild(innerPanel);
    contentBackground = GameUtils::createPanel("game_buffer_select_bg_n.png", engine::Rect(15, 17, 41, 33),
                                               engine::Size(UIConstants::UI_BG_POPUP_3_WIDTH, 150));
    centreIn(contentBackground, innerPanel);
    innerPanel->addChild(contentBackground);

    titleLabel = engine::LabelBMFont::create("", SHADOW_FONT, 0, engine::TextHAlignment::CENTER);
    if (titleLabel) {
        titleLabel->setColor(TEXT_COLOR);
        titleLabel->setVisible(false);
        titleLabel->setPosition(engine::Point(innerPanel->getContentSize().width / 2,
                                              innerPanel->getContentSize().height - 50));
        innerPanel->addChild(titleLabel);
    }
    messageLabel = engine::LabelBMFont::create("", BOLD_FONT, 460, engine::TextHAlignment::CENTER);
    if (messageLabel) {
        messageLabel->setColor(TEXT_COLOR);
        centreIn(messageLabel, contentBackground, 0, 3);
        contentBackground->addChild(messageLabel);
    }
    messageTextLabel = engine::LabelTTF::create("", TTF_FONT, 28, engine::Size(440, 100),
                                                engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    if (messageTextLabel) {
        messageTextLabel->setColor(TEXT_COLOR);
        messageTextLabel->setVisible(false);
        centreIn(messageTextLabel, contentBackground, 0, -15);
        contentBackground->addChild(messageTextLabel);
    }

    engine::Node* buttonPicture = GameUtils::createPicture("game_btn_bg_3.png", engine::Size(200, 80));
    okButton = ScaleMenuItemSprite::create(buttonPicture, nullptr, this, &SimpleDialogLayer::okBtnCallback);
    if (okButton) {
        okButton->setAnchorPoint(engine::Point(0.5f, 0.5f));
        buttonLabel = engine::LabelBMFont::create("", SHADOW_FONT);
        if (buttonLabel) {
            buttonLabel->setScale(0.8f);
            centreIn(buttonLabel, okButton, 0, 5);
            okButton->addChild(buttonLabel);
        }
        innerPanel->addChild(okButton);
        // The button is a child of the inner panel, not of this layer itself, and is registered as
        // a menu item in a separate step.
        registerMenuItem(okButton);
    }
    // The 80 x 80 holder is the button's normal node, with the close picture centred inside it.
    engine::Node* closeHolder = engine::Node::create();
    closeHolder->setContentSize(engine::Size(80, 80));
    engine::Node* closePicture = GameUtils::createPicture("game_popup_close.png", engine::Size(80, 80));
    centreIn(closePicture, closeHolder);
    closeHolder->addChild(closePicture);
    closeButton = ScaleMenuItemSprite::create(closeHolder, nullptr, this, &SimpleDialogLayer::closeBtnCallback);
    if (closeButton) {
        closeButton->setAnchorPoint(engine::Point(0.5f, 0.5f));
        innerPanel->addChild(closeButton);
        registerMenuItem(closeButton);
    }
    // The type is still 0 at this point, so this gives the default layout; onEnter runs it again
    // with the type stored by then.
    applyLayoutVariant();
}

void SimpleDialogLayer::setParameters(int newType, Layer* target, LayerAction confirm, LayerAction cancel) {
    type = newType;
    // The actions capture the target as a plain pointer; this hold is what keeps that pointer
    // valid. Setting new parameters replaces the hold and both actions together, so they must stay
    // in step.
    targetHold.reset(target);
    confirmAction = (target && confirm) ? std::function<void()>([target, confirm] { (target->*confirm)(); }) : nullptr;
    cancelAction = (target && cancel) ? std::function<void()>([target, cancel] { (target->*cancel)(); }) : nullptr;
}

void SimpleDialogLayer::setParameters(int newType, engine::Scene* target, SceneAction confirm, SceneAction cancel) {
    type = newType;
    targetHold.reset(target);
    confirmAction = (target && confirm) ? std::function<void()>([target, confirm] { (target->*confirm)(); }) : nullptr;
    cancelAction = (target && cancel) ? std::function<void()>([target, cancel] { (target->*cancel)(); }) : nullptr;
}

// Unlike the other two forms, this one drops any earlier hold and takes none on the updater, so
// the updater has to outlive the stored actions.
void SimpleDialogLayer::setParameters(int newType, NetworkUpdater* target, UpdaterAction confirm,
                                      UpdaterAction cancel) {
    type = newType;
    targetHold.reset();
    confirmAction = (target && confirm) ? std::function<void()>([target, confirm] { (target->*confirm)(); }) : nullptr;
    cancelAction = (target && cancel) ? std::function<void()>([target, cancel] { (target->*cancel)(); }) : nullptr;
}

void SimpleDialogLayer::setDialogContent(const std::string& newTitle, const std::string& newMessage,
                                         const std::string& newButtonText) {
    title = newTitle;
    message = newMessage;
    buttonText = newButtonText;
}

void SimpleDialogLayer::onEnter() {
    UILayer::onEnter();
    // Clears the flag so that a dialog entering a scene again accepts presses.
    busy = false;
    applyLayoutVariant();
    initContentText();
}

void SimpleDialogLayer::onExit() { UILayer::onExit(); }

// Sizes the content box by type, then places everything that depends on that size. It can be run
// repeatedly: positions are computed afresh and the event picture is created only if there is none
// yet.
void SimpleDialogLayer::applyLayoutVariant() {
    const engine::Size inner = innerPanel->getContentSize();
    float contentHeight = 150;
    float contentDy = 0;
    float buttonUp = 30;
    // Type 2, for example, gives a box 120 high, raised 50 above the middle, with the button's
    // lower edge 60 above the panel's bottom. In an inner panel 410 high the box centre is then at
    // 205 + 50 = 255. Types not listed keep the defaults set above.
    switch (type) {
    case 2: contentHeight = 120; contentDy = 50; buttonUp = 60; break;
    case 3: contentHeight = 150; contentDy = 50; buttonUp = 60; break;
    case 4: contentHeight = 60; contentDy = 50; buttonUp = 60; break;
    case 6: contentHeight = 200; contentDy = 20; break;
    default: break;
    }
    // The resize must come before the labels are centred below, since centreIn reads the box's
    // current size.
    contentBackground->setContentSize(engine::Size(UIConstants::UI_BG_POPUP_3_WIDTH, contentHeight));
    centreIn(contentBackground, innerPanel, 0, contentDy);
    if (messageLabel) {
        centreIn(messageLabel, contentBackground, 0, 3);
        messageLabel->setVisible(type != 2);
    }
    if (messageTextLabel) {
        centreIn(messageTextLabel, contentBackground, 0, -15);
        messageTextLabel->setVisible(type == 2);
    }
    if (titleLabel) titleLabel->setVisible(type == 6);
    // The picture test keeps a second entry from adding another copy. The picture is centred
    // horizontally, with its middle 100 units above the outer panel's top edge.
    if (type == 6 && !picture) {
        picture = engine::Sprite::createWithSpriteFrameName("game_title_event.png");
        if (picture) {
            picture->setAnchorPoint(engine::Point(0.5f, 0.5f));
            picture->setPosition(engine::Point(panel->getContentSize().width / 2, panel->getContentSize().height + 100));
            panel->addChild(picture);
        }
    }
    if (okButton) {
        const engine::Size b = okButton->getContentSize();
        // The anchor is the button's centre, so half its height is added to the wanted lower edge:
        // with buttonUp 60 and a button 80 high, y is 100.
        okButton->setPosition(engine::Point(inner.width / 2, buttonUp + b.height / 2));
    }
    if (closeButton) {
        // Its top-right corner on the inner panel's, moved by (45, 45).
        const engine::Size c = closeButton->getContentSize();
        // With an 80 x 80 control the centre is 5 units beyond the panel's corner on both axes,
        // because -40 + 45 = 5.
        closeButton->setPosition(engine::Point(inner.width - c.width / 2 + 45, inner.height - c.height / 2 + 45));
    }
}

// Writes the message only to the label that applyLayoutVariant shows for this type: the TTF label
// for type 2, the bitmap-font label otherwise.
void SimpleDialogLayer::initContentText() {
    if (titleLabel) titleLabel->setString(title);
    if (buttonLabel) buttonLabel->setString(buttonText);
    if (type == 2) {
        if (messageTextLabel) messageTextLabel->setString(message);
    } else if (messageLabel) {
        messageLabel->setString(message);
    }
}

// Recognises three network errors by comparing the whole message with their localized texts. The
// match is exact, so a message with anything added to such a text does not count.
bool SimpleDialogLayer::isEndingMessage() const {
    return message == NetDialogHooks::localize("network_error_503") ||
           message == NetDialogHooks::localize("network_error_406") ||
           message == NetDialogHooks::localize("network_error_407");
}

void SimpleDialogLayer::okBtnCallback(engine::Ref*) {
    NetDialogHooks::playClick();
    // Ignores a press that arrives while an action is still running, though the click sound has
    // already played.
    if (busy) return;
    busy = true;
    setScale(0.01f);  // shrinks away at once
    // Without this reference the dialog could be destroyed inside okBtn, and the lines after it
    // would use a dead object.
    engine::RefPtr<SimpleDialogLayer> self(this);  // the action may replace the scene holding the dialog
    okBtn();
    busy = false;
    dismiss("*****SimpleDialogLayer okBtnCallback*****");
}

// A stored confirm action takes priority. Only without one does an ending message hand over to the
// NetworkUpdater; with neither, the press just closes the dialog.
void SimpleDialogLayer::okBtn() {
    if (confirmAction) {
        confirmAction();
    } else if (isEndingMessage()) {
        NetworkUpdater::getInstance()->simpleDialogNoNetworkClose();
    }
}

// Follows the same steps as okBtnCallback, with closeBtn as the action.
void SimpleDialogLayer::closeBtnCallback(engine::Ref*) {
    NetDialogHooks::playClick();
    if (busy) return;
    busy = true;
    setScale(0.01f);  // shrinks away at once
    engine::RefPtr<SimpleDialogLayer> self(this);
    closeBtn();
    busy = false;
    dismiss("*****SimpleDialogLayer cancelBtnCallback*****");
}

// Has no fallback for ending messages: without a cancel action, closing only dismisses the dialog.
void SimpleDialogLayer::closeBtn() {
    if (cancelAction) cancelAction();
}

// Returns true whether or not the dialog closes. When it does close, the cancel action runs first,
// without the shrink or the busy flag used by the buttons.
bool SimpleDialogLayer::onKeyBackClicked() {
    // These two button texts mark dialogs that the back key must leave open, so the choice depends
    // on buttonText holding exactly the localized string.
    if (buttonText == NetDialogHooks::localize("button24") || buttonText == NetDialogHooks::localize("network_retry")) {
        return true;
    }
    engine::RefPtr<SimpleDialogLayer> self(this);
    if (cancelAction) cancelAction();
    NetDialogHooks::playClick();
    dismiss("*****SimpleDialogLayer onKeyBackClicked*****");
    return true;
}

// The common end of all three ways to close: removes the dialog from its parent, logs, then calls
// the dismiss handler.
void SimpleDialogLayer::dismiss(const char* logLine) {
    engine::RefPtr<SimpleDialogLayer> self(this);
    std::function<void()> handler;
    // Moving the handler out first empties the member, so a dismiss called again from inside the
    // handler cannot run it twice.
    handler.swap(dismissHandler);
    // An action may already have taken the dialog out of its parent, for instance by replacing the
    // scene.
    if (getParent()) removeFromParent();
    engine::log("%s", logLine);
    if (handler) handler();
}
