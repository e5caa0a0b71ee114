/*
 * Builds a pop-up for sending a friend request by numeric id and reports the result in one status
 * label. A tap on the add button reads the text box and runs checkFriendId(); a refused id only
 * changes the label, while an accepted one goes out as a command whose answer returns to
 * addFriendCmdCallback(). The account's registration type decides the panel height, the add
 * button's place and whether a connect button appears. Connecting resets the player's data and
 * moves on to the loading scene.
 */
#include "Classes/UI/AddFriendsLayer.h"

#include "Classes/Net/CmdSender.h"
#include "Classes/Player/Player.h"
#include "Classes/Scenes/LoadingScene.h"
#include "Classes/Scenes/UICoverLayer.h"
#include "Classes/Sound/SoundID.h"
#include "Classes/Sound/SoundPlayer.h"
#include "Classes/UI/MenuWidgets.h"
#include "Classes/UI/SocialWidgets.h"
#include "Classes/Utils/BubbleTextBox.h"
#include "Classes/Utils/ScaleMenuItemSprite.h"
#include "engine/director/Director.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/platform/Log.h"
#include "framework/Layer/UIConstants.h"
#include "framework/Layout/LayoutUtil.h"

namespace {
const engine::Color3B RED(220, 40, 30);
const engine::Color3B GREEN(40, 160, 40);
const engine::Color3B BROWN(120, 60, 20);
// Result messages have their own scales, applied by setStatus(); the opening hint uses 0.7.
constexpr float SUCCESS_SCALE = 0.75f, ERROR_SCALE = 0.8f;
constexpr const char* ID_FONT = "Images/game/fonts/Comic_Sans_MS_Bold.ttf";
constexpr float ID_FONT_SIZE = 30;
constexpr float PANEL_HEIGHT = 520, PANEL_HEIGHT_FACEBOOK = 420;
// Heights of the buttons' top edges above the panel's bottom: the lowest keeps clear of the inner panel's rim.
constexpr float ADD_BUTTON_TOP = 240, FACEBOOK_BUTTON_TOP = 137;
}  // namespace

// Tests run in a fixed order and the first match decides: empty, then digits, then the player's
// own id, then the ids in the rank list. "12a" gives NotDigits, as does a sign or a space. Ids are
// compared as text, with no conversion to a number, so length cannot cause an overflow.
AddFriendsLayer::IdCheck AddFriendsLayer::checkFriendId(const std::string& id) {
    if (id.empty()) return IdCheck::Empty;
    for (char c : id) {
        if (c < '0' || c > '9') return IdCheck::NotDigits;
    }
    Player* player = Player::getInstance();
    if (id == player->getPlayerUserId()) return IdCheck::Own;
    for (const PlayerRankInfo& row : player->getPlayerRankInfo()) {
        if (row.owner == id) return IdCheck::AlreadyFriend;
    }
    return IdCheck::Send;
}

// Each refusal needs a case here; a value without one falls through to the empty key, which
// setStatus() would then look up.
const char* AddFriendsLayer::refusalTextKey(IdCheck check) {
    switch (check) {
    case IdCheck::Empty: return "add_friend_empty";
    case IdCheck::NotDigits: return "add_friend_digits";
    case IdCheck::Own: return "add_friend_self";
    case IdCheck::AlreadyFriend: return "add_friend_done";
    case IdCheck::Send: break;
    }
    return "";
}

AddFriendsLayer* AddFriendsLayer::create() {
    auto* layer = new AddFriendsLayer();
    if (!layer->init()) {
        // Not yet autoreleased at this point, so a failed layer is deleted directly.
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool AddFriendsLayer::init() {
    if (!UILayer::init()) return false;
    using namespace MenuWidgets;
    const bool facebook = Player::getInstance()->getRegType() == Player::REGISTER_TYPE_FACEBOOK;
    // Facebook accounts get no connect button, so their panel is 100 lower and the add button
    // takes the lower slot at 137. Any other type gets the tall panel, though only
    // REGISTER_TYPE_DEFAULT gets the second button.
    const float height = facebook ? PANEL_HEIGHT_FACEBOOK : PANEL_HEIGHT;
    SocialWidgets::addOwnCover(this);
    engine::Node* panel =
        SocialWidgets::popupFrame(this, height, "add_friend_close", [this](engine::Ref* s) { closeCallback(s); }, &closeButton);

    engine::Node* idBox = MenuWidgets::panel("game_pet_bg.png", engine::Rect(20, 20, 115, 85), 480, 110);
    // Rows are measured down from the panel's top, so they follow its height: the id box sits at
    // 400 in the tall panel and at 300 in the short one.
    addAt(panel, idBox, UIConstants::UI_BG_POPUP_1_WIDTH / 2.0f, height - 120, 1);
    engine::LabelBMFont* idLabel = label("ID:", SHADOW_FONT, 0.8f);
    idLabel->setColor(BROWN);
    addAt(idBox, idLabel, 55, 55, 1);
    textBox = BubbleTextBox::create();
    // The screen also works without a text box: addFrindsCallback() then reads an empty id and
    // shows the matching refusal.
    if (textBox) {
        textBox->setEditBoxSize(engine::Size(TEXT_BOX_WIDTH, TEXT_BOX_HEIGHT));
        textBox->setEditBoxBgSize(engine::Size(TEXT_BOX_WIDTH + 10, TEXT_BOX_HEIGHT + 10));
        textBox->setMaxLength(MAX_ID_LENGTH);
        // Sizes and maximum length are set before this call; input mode, font and colour belong to
        // the edit box itself and are set after it, once getEditBox() returns one.
        textBox->createTextBox();
        if (textBox->getEditBox()) {
            // Sending does not rely on this mode, as checkFriendId() tests every character again.
            textBox->getEditBox()->setInputMode(engine::EditBox::InputMode::NUMERIC);
            textBox->getEditBox()->setFont(ID_FONT, ID_FONT_SIZE);
            textBox->getEditBox()->setFontColor(BROWN);
        }
        textBox->setAnchorPoint(engine::Point(0.5f, 0.5f));
        textBox->setName("friend_id");
        addAt(idBox, textBox, 280, 55, 1);
    }

    statusLabel = label(text("popup34"), SHADOW_FONT, 0.7f, 460);
    statusLabel->setColor(BROWN);
    addAt(panel, statusLabel, UIConstants::UI_BG_POPUP_1_WIDTH / 2.0f, height - 215, 1);

    addButton = captionButton("game_button_bg_1.png", engine::Rect(0, 0, 120, 60), 188, 80, text("button23"), 0.75f,
                              [this](engine::Ref* s) { addFrindsCallback(s); });
    addButton->setName("add_friend_send");
    addChild(addButton, 2);
    // The button is a child of the layer, not of the panel, but is placed relative to the panel's
    // bottom edge.
    LayoutUtil::layoutBottom(addButton, panel, 0, facebook ? FACEBOOK_BUTTON_TOP : ADD_BUTTON_TOP);
    registerMenuItem(addButton);

    if (Player::getInstance()->getRegType() == Player::REGISTER_TYPE_DEFAULT) {
        facebookButton = captionButton("game_fb_btn_bg.png", engine::Rect(0, 0, 260, 80), 360, 84, text("setting12"), 0.7f,
                                       [this](engine::Ref* s) { inviteFriendsCallback(s); });
        facebookButton->setName("add_friend_facebook");
        addChild(facebookButton, 2);
        LayoutUtil::layoutBottom(facebookButton, panel, 0, FACEBOOK_BUTTON_TOP);
        registerMenuItem(facebookButton);
    }
    return true;
}

// Text, colour and scale are set together, so nothing of the previous message's look remains after
// a second try.
void AddFriendsLayer::setStatus(const char* key, bool good, float scale) {
    if (!statusLabel) return;
    statusLabel->setString(MenuWidgets::text(key));
    statusLabel->setColor(good ? GREEN : RED);
    statusLabel->setScale(scale);
}

void AddFriendsLayer::addFrindsCallback(engine::Ref*) {
    const std::string id = textBox ? textBox->getEditBoxText() : std::string();
    // The id is typed by the player: logged only when it is a plain number.
    const IdCheck check = checkFriendId(id);
    engine::log("AddFriendsLayer--->inputID:%s", check == IdCheck::NotDigits ? "<not a number>" : id.c_str());
    SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
    if (check != IdCheck::Send) {
        setStatus(refusalTextKey(check), false, ERROR_SCALE);
        return;
    }
    AddFriendCmd* cmd = CmdSender::getInstance()->getAddFriendCmd(id);
    // The command has one owner at a time: addFriendCmdCallback() deletes it after an answer, and
    // the branch below deletes it when sendCommands() refuses it. A refused send leaves the status
    // label as it was.
    cmd->setCallBackParams(this, &AddFriendsLayer::addFriendCmdCallback);
    if (!CmdSender::getInstance()->sendCommands(1, cmd)) {
        engine::log("AddFriendsLayer: the request was not sent, another exchange is in flight");
        delete cmd;
    }
}

// Error number 0 means success; any other value shows the general error text. The command is
// deleted last because its output is read first.
void AddFriendsLayer::addFriendCmdCallback(Cmd* cmd) {
    if (cmd->getOutput()->getErrorNo() == 0) setStatus("add_friend_success", true, SUCCESS_SCALE);
    else setStatus("add_friend_error", false, ERROR_SCALE);
    delete cmd;
}

void AddFriendsLayer::inviteFriendsCallback(engine::Ref*) {
    Player* player = Player::getInstance();
    // The type is read again at the tap instead of being kept from init().
    const std::string type = player->getRegType();
    engine::log("AddFriendsLayer-->regType:%s", type.c_str());
    if (type == Player::REGISTER_TYPE_DEFAULT) {
        engine::log("AddFriendsLayer-->Connect with Facebook...");
        // Marked first: clearing the profile keeps the account's id and password for the binding.
        player->setIsBindFacebook(true);
        player->resetMemory();
        if (engine::Scene* loading = LoadingScene::create()) engine::Director::getInstance()->replaceScene(loading);
    } else if (type == Player::REGISTER_TYPE_FACEBOOK) {
        engine::log("AddFriendsLayer-->Invite friends");
    }
}

bool AddFriendsLayer::onKeyBackClicked() {
    // closeCallback() ignores its sender, so the back key can pass null and share the button's
    // path.
    closeCallback(nullptr);
    return true;
}

void AddFriendsLayer::closeCallback(engine::Ref*) {
    SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
    SocialWidgets::closePopup(this);
}
