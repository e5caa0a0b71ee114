#include "Classes/UI/SocialWidgets.h"

#include "Classes/Net/CmdSender.h"
#include "Classes/Player/Player.h"
#include "Classes/Scenes/UICoverLayer.h"
#include "Classes/UI/UIBackgroundLayer.h"
#include "Classes/Utils/ScaleMenuItemSprite.h"
#include "framework/Layer/UIConstants.h"
#include "Classes/UI/MenuWidgets.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "framework/Layout/LayoutUtil.h"

namespace SocialWidgets {
namespace {
constexpr int PHOTO_TAG = 7001;
constexpr int FIRST_STAR_PET = 1001, FIRST_MOON_PET = 1005, FIRST_SUN_PET = 1009, LAST_PET = 1012;
constexpr float BADGE_OFFSET = 40.0f;
constexpr float PET_ICON_SCALE = 0.6f;
const engine::Rect MAIN_BG_INSETS(20, 25, 534, 19);
const engine::Rect POP_BG_INSETS(20, 30, 492, 417);
constexpr float POP_BG_MARGIN = 50, CLOSE_SIZE = 80, CLOSE_INSET = 22;
// The number font is white; on the cream panels it needs a warm dark tint.
const engine::Color3B SCORE_COLOUR(157, 64, 5);
}  // namespace

std::string cupFrame(int row) {
    static const char* const cups[RANK_CUP_ROWS] = {"game_cup_gold.png", "game_cup_silver.png", "game_cup_copper.png"};
    return row >= 0 && row < RANK_CUP_ROWS ? cups[row] : "";
}

std::string coinFrame(int row) {
    static const char* const coins[RANK_CUP_ROWS] = {"game_coin_gold.png", "game_coin_silver.png", "game_coin_copper.png"};
    return row >= 0 && row < RANK_CUP_ROWS ? coins[row] : "";
}

engine::Node* rankMark(int row) {
    if (row < RANK_CUP_ROWS) return MenuWidgets::picture(cupFrame(row));
    return MenuWidgets::label(std::to_string(row + 1), MenuWidgets::NUMBER_FONT, 0.9f);
}

std::string scoreText(int score) { return score == 0 ? NO_SCORE_TEXT : std::to_string(score); }

engine::LabelBMFont* scoreLabel(int score, float scale) {
    engine::LabelBMFont* label = MenuWidgets::label(scoreText(score), MenuWidgets::NUMBER_FONT, scale);
    label->setAnchorPoint(engine::Point(0, 0.5f));
    label->setColor(SCORE_COLOUR);
    return label;
}

std::string petBadgeFrame(int petId) {
    if (petId >= FIRST_STAR_PET && petId < FIRST_MOON_PET) return "game_pet_star.png";
    if (petId >= FIRST_MOON_PET && petId < FIRST_SUN_PET) return "game_pet_moon.png";
    if (petId >= FIRST_SUN_PET && petId <= LAST_PET) return "game_pet_sun.png";
    return "";
}

engine::Node* petIcon(int petId) {
    engine::Node* holder = MenuWidgets::box(80, 80);
    engine::Node* pet = MenuWidgets::picture(MenuWidgets::format("pet_%d.png", petId));
    pet->setScale(PET_ICON_SCALE);
    MenuWidgets::addAt(holder, pet, 40, 40);
    const std::string badge = petBadgeFrame(petId);
    if (!badge.empty()) MenuWidgets::addAt(holder, MenuWidgets::picture(badge), 40 + BADGE_OFFSET / 2, BADGE_OFFSET / 2, 1);
    return holder;
}

PlayerRankInfo selfRow() {
    Player* player = Player::getInstance();
    PlayerRankInfo self;
    self.owner = player->getPlayerUserId();
    self.weekScore = static_cast<int>(player->getHighestScore());
    self.highestScore = self.weekScore;
    self.ownerName = player->getUserName();
    self.pet = player->getRecSelectedPet();
    self.level = static_cast<int>(player->getRecLevel());
    self.pic = 0;
    return self;
}

std::string photoPath(const std::string& userId) { return CmdSender::getInstance()->getPhotoPath(userId); }

bool hasPhoto(const std::string& userId) {
    const std::string path = photoPath(userId);
    return !path.empty() && engine::FileUtils::getInstance()->isFileExist(path);
}

engine::Node* photoFrame(const std::string& userId, int pic, float photoHeight, std::vector<std::string>* awaited) {
    engine::Node* frame = MenuWidgets::box(PHOTO_FRAME_SIZE, PHOTO_FRAME_SIZE);
    engine::Node* placeholder = MenuWidgets::picture("game_friend_pic_default.png");
    MenuWidgets::addAt(frame, placeholder, PHOTO_FRAME_SIZE / 2, PHOTO_FRAME_SIZE / 2);
    MenuWidgets::addAt(frame, MenuWidgets::picture("game_friend_pic.png"), PHOTO_FRAME_SIZE / 2, PHOTO_FRAME_SIZE / 2);
    if (pic == PHOTO_AVAILABLE && showPhoto(frame, userId, photoHeight)) return frame;
    if (pic == PHOTO_AVAILABLE && awaited && CmdSender::isValidPhotoId(userId)) {
        engine::log("FriendsRankListView-->no-pic-id-->%s", userId.c_str());
        awaited->push_back(userId);
    }
    return frame;
}

bool showPhoto(engine::Node* frame, const std::string& userId, float photoHeight) {
    if (!frame || !hasPhoto(userId)) return false;
    engine::Sprite* photo = engine::Sprite::create(photoPath(userId));
    if (!photo || photo->getContentSize().height <= 0) return false;
    if (engine::Node* old = frame->getChildByTag(PHOTO_TAG)) old->removeFromParent();
    photo->setScale(photoHeight / photo->getContentSize().height);
    photo->setTag(PHOTO_TAG);
    // Over the frame's pictures: the photo takes the placeholder's place.
    MenuWidgets::addAt(frame, photo, PHOTO_FRAME_SIZE / 2, PHOTO_FRAME_SIZE / 2, 1);
    return true;
}

void refreshPhotos(std::vector<std::string>& awaited, std::vector<engine::Node*>& frames, float photoHeight) {
    for (std::size_t i = 0; i < awaited.size();) {
        engine::Node* frame = i < frames.size() ? frames[i] : nullptr;
        if (showPhoto(frame, awaited[i], photoHeight)) {
            awaited.erase(awaited.begin() + static_cast<std::ptrdiff_t>(i));
            if (i < frames.size()) frames.erase(frames.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            engine::log("FriendsRankListView--->photo-download-again-id-%s", awaited[i].c_str());
            ++i;
        }
    }
}

engine::Node* popupFrame(Layer* layer, float height, const std::string& closeName, std::function<void(engine::Ref*)> onClose,
                         ScaleMenuItemSprite** closeOut) {
    using namespace MenuWidgets;
    const float width = UIConstants::UI_BG_POPUP_1_WIDTH;
    engine::Node* outer = panel("game_main_bg_2.png", MAIN_BG_INSETS, width, height);
    layer->addChild(outer);
    LayoutUtil::layoutParentCenter(outer);
    addAt(outer, panel("game_pop_bg.png", POP_BG_INSETS, UIConstants::UI_BG_POPUP_2_WIDTH, height - POP_BG_MARGIN), width / 2,
          height / 2);
    engine::Node* holder = box(CLOSE_SIZE, CLOSE_SIZE);
    addAt(holder, picture("game_popup_close.png"), CLOSE_SIZE / 2, CLOSE_SIZE / 2);
    ScaleMenuItemSprite* close = button(holder, std::move(onClose));
    close->setName(closeName);
    layer->addChild(close, 2);
    // Centred just inside the panel's top-right corner.
    LayoutUtil::layoutCenter(close, outer, width / 2 - CLOSE_INSET, height / 2 - CLOSE_INSET);
    layer->registerMenuItem(close);
    if (closeOut) *closeOut = close;
    return outer;
}

void closePopup(Layer* popup) {
    if (!popup) return;
    UIBackgroundLayer* root = UIBackgroundLayer::peekInstance();
    if (root && popup->getParent() == root) {
        root->removeLayer(popup);
        return;
    }
    popup->removeFromParent();
}

void addOwnCover(Layer* popup) {
    if (!UIBackgroundLayer::peekInstance()) addCover(popup);
}

void addCover(Layer* popup) {
    if (!popup) return;
    if (UICoverLayer* cover = UICoverLayer::create()) {
        cover->setTouchPenetrate(true);
        popup->addChild(cover, -1);
        LayoutUtil::layoutParentLeftBottom(cover);
    }
}

bool isChannelBusy() { return CmdSender::s_bIsProcessingCommand || CmdSender::s_bIsRespHandled; }

void requestPhotos(const std::vector<std::string>& awaited) {
    if (!awaited.empty()) CmdSender::getInstance()->getPhoto(awaited);
}
}  // namespace SocialWidgets
