// The three lessons of a player's first round: fire, swap, use a booster.
#include <algorithm>
#include <cmath>

#include "Classes/Board/PopMatrix.h"
#include "Classes/Player/Player.h"
#include "Classes/Round/GameLayer.h"
#include "Classes/UI/GameGuideBaseLayer.h"
#include "Classes/UI/UIPictures.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/Log.h"
#include "framework/Layout/LayoutUtil.h"
#include "framework/Layout/Screen.h"

using engine::Rect;

namespace {

// Hangs the guide on the running scene rather than on the round, at a z-order of 1000, so that it
// draws above the round's own layers. The layout call follows addChild because it places the guide
// relative to its parent.
void showOnTop(GuideBaseLayer* guide) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!guide || !scene) return;
    scene->addChild(guide, 1000);
    LayoutUtil::layoutParentLeftBottom(guide);
}

}  // namespace

// The mark stays 0 until guideUsePropsCallback sets it to 1, so a player who leaves before the
// last lesson ends gets all three again.
bool GameLayer::shouldShowGuides() const {
    return !goldRush && Player::getInstance()->getShouldShowGuideMark() == 0;
}

void GameLayer::showLaunchPopGuide() {
    engine::log("===GameLayer showLaunchPopGuide===");
    GameGuideBaseLayer* guide = GameGuideBaseLayer::create(this);
    if (!guide) return;
    guide->setParameters(this, &GameLayer::guideLaunchPopCallback, UIPictures::localized("guide_erase_bubbles"),
                         GuideBaseLayer::HOLE_RECT);
    guide->setLayoutType(1, 1, 5);
    const Screen* screen = Screen::getCurrentScreen();
    const float width = screen ? screen->getScaledDesignedWidth() : getContentSize().width;
    // The hole's origin lies this far below zero: the height of all but two of the initial rows
    // plus the occluder. The hole itself is three rows high, and both values are floored to whole
    // points.
    const float bandTop = std::floor(PopMatrix::POP_ROW_HEIGHT * (PopMatrix::POP_INIT_ROW_COUNT - 2) +
                                     PopMatrix::OCCLUDER_LENGTH);
    guide->setLayout(Rect(50, -70, 350, 60), Rect(450, -40, 135, 192),
                     Rect(0, -bandTop, width, std::floor(PopMatrix::POP_ROW_HEIGHT * 3)));
    showOnTop(guide);
    activeGuide = guide;
}

void GameLayer::guideLaunchPopCallback() {
    engine::log("===GameLayer guideLaunchPopCallback hasLaunched===");
    showExchangeGuide();
}

void GameLayer::showExchangeGuide() {
    engine::log("===GameLayer showExchangeGuide===");
    GameGuideBaseLayer* guide = GameGuideBaseLayer::create(this);
    if (!guide) return;
    guide->setParameters(this, &GameLayer::guideExchangePopCallback, UIPictures::localized("guide_change_bubbles"),
                         GuideBaseLayer::HOLE_CIRCLE);
    guide->setLayoutType(0, 0, 27);
    const float y = getHeightByPopRow(PopMatrix::POP_THROWABLE_ROW) - 10;
    // Without a switch marker a 70 by 70 size stands in. The longer side plus 70 gives a square
    // hole, so a 70-point marker yields one of 140 by 140.
    const engine::Size marker = switchMarker ? switchMarker->getContentSize() : engine::Size(70, 70);
    const float s = std::max(marker.width, marker.height);
    guide->setLayout(Rect(40, 350, 350, 60), Rect(300, 170, 135, 192), Rect(125, y + 35, s + 70, s + 70));
    showOnTop(guide);
    activeGuide = guide;
}

void GameLayer::guideExchangePopCallback() {
    engine::log("===GameLayer guideExchangePopCallback===");
    showUsePropsGuide();
}

void GameLayer::showUsePropsGuide() {
    engine::log("===GameLayer showUsePropsGuide===");
    // Made without a round: the touches in the hole reach the boosters through the round's frame loop.
    GameGuideBaseLayer* guide = GameGuideBaseLayer::create();
    if (!guide) return;
    guide->setParameters(this, &GameLayer::guideUsePropsCallback, UIPictures::localized("guide_use_props"),
                         GuideBaseLayer::HOLE_RECT);
    guide->setLayoutType(2, 7, 28);
    guide->setLayout(Rect(-50, 220, 400, 60), Rect(50, 20, 135, 192), Rect(0, 0, 190, 115));
    guide->setImages("wee_left.png");
    showOnTop(guide);
    activeGuide = guide;
}

// Ends the chain of lessons. No guide follows, so activeGuide is cleared here instead of being
// replaced, and the board's drop mark goes to -1 before gameStart runs.
void GameLayer::guideUsePropsCallback() {
    engine::log("===GameLayer guideUsePropsCallback===");
    activeGuide = nullptr;
    Player::getInstance()->setShouldShowGuideMark(1);
    if (PopMatrix* m = board()) m->setGuideDropMark(-1);
    gameStart();
}
