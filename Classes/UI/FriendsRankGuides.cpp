// The ranking's guides for a new player: the enter-game guide around the start button before the first round,
// and after it the gift, invite and summon guides, one after the other.
#include <algorithm>

#include "Classes/Player/Player.h"
#include "Classes/Sound/SoundID.h"
#include "Classes/Sound/SoundPlayer.h"
#include "Classes/UI/FriendsRankLayer.h"
#include "Classes/UI/GuideBaseLayer.h"
#include "Classes/UI/UIBackgroundLayer.h"
#include "Classes/UI/UIMainLayerTop.h"
#include "Classes/UI/UIPictures.h"
#include "Classes/Utils/ScaleMenuItemSprite.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/Log.h"
#include "framework/Layout/LayoutUtil.h"

using engine::Rect;

namespace {
// Above the menu root, its pop-ups and their dialogs.
constexpr int GUIDE_Z_ORDER = 1000;
// Layout type 0: every rect's origin is its left-bottom corner in the guide (the whole window).
constexpr int PLACE_LEFT_BOTTOM = 0;
constexpr float HOLE_MARGIN = 12;
constexpr float HINT_WIDTH = 400, HINT_HEIGHT = 90, HINT_GAP = 20;
constexpr float IMAGE_WIDTH = 135, IMAGE_HEIGHT = 192, IMAGE_GAP = 5;
constexpr float EDGE_MARGIN = 10;

float clampTo(float value, float low, float high) { return std::max(low, std::min(value, std::max(low, high))); }

// The node's box in window coordinates.
Rect worldBox(engine::Node* node) {
    const Rect box = node->getBoundingBox();
    engine::Node* parent = node->getParent();
    const engine::Point corner = parent ? parent->convertToWorldSpace(box.origin) : box.origin;
    const engine::Point far = parent ? parent->convertToWorldSpace(
                                           engine::Point(box.origin.x + box.size.width, box.origin.y + box.size.height))
                                     : engine::Point(box.origin.x + box.size.width, box.origin.y + box.size.height);
    return Rect(corner.x, corner.y, far.x - corner.x, far.y - corner.y);
}
}  // namespace

GuideBaseLayer* FriendsRankLayer::getActiveGuide() const {
    return activeGuide && activeGuide->getParent() ? activeGuide.get() : nullptr;
}

void FriendsRankLayer::showGuideAround(engine::Node* target, const char* textKey, void (FriendsRankLayer::*callback)()) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!target || !scene || getActiveGuide()) return;
    GuideBaseLayer* guide = GuideBaseLayer::create();
    if (!guide) return;
    guide->setParameters(this, callback, UIPictures::localized(textKey), GuideBaseLayer::HOLE_RECT);
    guide->setImages(GUIDE_PICTURE);
    guide->setLayoutType(PLACE_LEFT_BOTTOM, PLACE_LEFT_BOTTOM, PLACE_LEFT_BOTTOM);

    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const Rect button = worldBox(target);
    const Rect hole(button.origin.x - HOLE_MARGIN, button.origin.y - HOLE_MARGIN, button.size.width + 2 * HOLE_MARGIN,
                    button.size.height + 2 * HOLE_MARGIN);
    const float holeCentre = hole.origin.x + hole.size.width / 2;
    // The hint and the mascot beside it, as one group centred over the hole as far as the window allows, the
    // mascot on the side towards the middle of the window; above a button in the lower half, below one in the upper.
    const float groupWidth = IMAGE_WIDTH + IMAGE_GAP + HINT_WIDTH;
    const float groupX = clampTo(holeCentre - groupWidth / 2, EDGE_MARGIN, window.width - EDGE_MARGIN - groupWidth);
    const bool imageLeft = holeCentre >= window.width / 2;
    const float imageX = imageLeft ? groupX : groupX + HINT_WIDTH + IMAGE_GAP;
    const float hintX = imageLeft ? groupX + IMAGE_WIDTH + IMAGE_GAP : groupX;
    const bool above = hole.origin.y + hole.size.height / 2 < window.height / 2;
    const float hintY = above ? hole.origin.y + hole.size.height + HINT_GAP : hole.origin.y - HINT_GAP - HINT_HEIGHT;
    const float imageY = above ? hintY : hintY + HINT_HEIGHT - IMAGE_HEIGHT;
    guide->setLayout(Rect(hintX, hintY, HINT_WIDTH, HINT_HEIGHT), Rect(imageX, imageY, IMAGE_WIDTH, IMAGE_HEIGHT), hole);
    scene->addChild(guide, GUIDE_Z_ORDER);
    LayoutUtil::layoutParentLeftBottom(guide);
    activeGuide.reset(guide);
}

void FriendsRankLayer::showEnterGameGuide() {
    engine::log("===FriendsRankLayer showEnterGameGuide===");
    showGuideAround(startButton, "guide_enter_game", &FriendsRankLayer::enterGameGuideCallback);
}

void FriendsRankLayer::enterGameGuideCallback() {
    // The hole is the start button: it leads on to the booster screen as the button does.
    SoundPlayer::play(SOUND_BTN_CLICK, 1, 0);
    openScreen(SCREEN_BOOSTERS);
}

void FriendsRankLayer::showGiftsGuide() {
    engine::log("===FriendsRankLayer showGiftsGuide===");
    UIBackgroundLayer* root = UIBackgroundLayer::peekInstance();
    UIMainLayerTop* bar = root ? root->getTopBar() : nullptr;
    if (bar && bar->getGiftsButton()) showGuideAround(bar->getGiftsButton(), "guide_gifts", &FriendsRankLayer::giftsGuideCallback);
    else giftsGuideCallback();  // no top bar (the screen shown on its own): the next guide
}

void FriendsRankLayer::giftsGuideCallback() { showInviteGuide(); }

void FriendsRankLayer::showInviteGuide() {
    engine::log("===FriendsRankLayer showInviteGuide===");
    // The finished guide is still leaving the scene; the next one replaces it.
    activeGuide.reset();
    showGuideAround(addFriendButton, "guide_invite_friends", &FriendsRankLayer::inviteGuideCallback);
}

void FriendsRankLayer::inviteGuideCallback() { showSummonGuide(); }

void FriendsRankLayer::showSummonGuide() {
    engine::log("===FriendsRankLayer showSummonGuide===");
    activeGuide.reset();
    showGuideAround(summonButton, "guide_summon_pets", &FriendsRankLayer::summonGuideCallback);
}

void FriendsRankLayer::summonGuideCallback() {
    engine::log("===FriendsRankLayer guides done===");
    Player::getInstance()->setShouldShowGuideMark(GUIDE_DONE);
}
