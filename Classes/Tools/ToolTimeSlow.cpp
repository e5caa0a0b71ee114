/*
 * Runs a countdown that a board warning sets off, with no button involved. On each frame update()
 * checks for a warning on a settled board and posts WILL_TIME_SLOW; the slow begins only when
 * TIME_SLOW comes back through notificationCallback(), which spends a use and picks a clock. After
 * that update() counts the seconds down, then removes the clock and restores the board's interval.
 * The flags requested and active stop a new request while one is pending or running.
 */
#include "Classes/Tools/ToolTimeSlow.h"

#include "Classes/Board/BoardGeometry.h"
#include "Classes/Board/PopMatrix.h"
#include "Classes/Events/GameEvents.h"
#include "Classes/Round/GameLayer.h"
#include "Classes/Utils/GameConstants.h"
#include "engine/director/Director.h"
#include "engine/events/NotificationCenter.h"
#include "engine/labels/LabelAtlas.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Log.h"
#include "framework/Resource/ResourceManager.h"

using engine::Point;

namespace {

constexpr int LABEL_TAG = 1;
constexpr float MS_PER_SECOND = 1000.0f;

}  // namespace

ToolTimeSlow::ToolTimeSlow(int n) : Tool(TOOL_TIME_SLOW, n) {}

ToolTimeSlow* ToolTimeSlow::create(int n) {
    auto* tool = new ToolTimeSlow(n);
    const float w = engine::Director::getInstance()->getWinSize().width;
    // Without a background layer no clocks are made, but the tool keeps its uses; the countdown
    // then runs with a null clock, which update() allows for.
    for (int i = 0; i < n && gameBackgroundLayer; ++i) {
        engine::Sprite* c = engine::Sprite::createWithSpriteFrameName("clock_label.png");
        if (!c) c = engine::Sprite::create();
        // clocks holds raw pointers, so each entry owns this reference until the countdown ends or
        // the destructor releases it.
        c->retain();
        c->setAnchorPoint(Point(0, 0));
        gameBackgroundLayer->addChild(c, GameConstants::ZORDER_TOOL);
        const engine::Size s = c->getContentSize();
        // Clocks stand side by side from the left edge of the centred design area: with a clock 80
        // wide, the third (i = 2) starts 160 to the right of it.
        c->setPosition(Point((w - BoardGeometry::DESIGN_WIDTH) / 2 + static_cast<float>(i) * s.width, s.height / 3));
        if (engine::LabelAtlas* label = ResourceManager::getInstance()->createLabelAtlas(
                c, std::to_string(SLOW_SECONDS), "Images/game/digit_white.png", 20, 24, '0')) {
            label->setAnchorPoint(Point(0.5f, 0.5f));
            c->addChild(label, 0, LABEL_TAG);
            label->setPosition(Point(s.width, 0));
        }
        tool->clocks.push_back(c);
    }
    // The callback captures the bare pointer, so the destructor has to remove this observer.
    engine::NotificationCenter::getInstance()->addObserver(
        tool, [tool](const engine::NotificationObject& o) { tool->notificationCallback(o); }, GameEvents::GAME_EVENT);
    tool->autorelease();
    return tool;
}

ToolTimeSlow::~ToolTimeSlow() {
    engine::NotificationCenter::getInstance()->removeObserver(this, GameEvents::GAME_EVENT);
    for (engine::Sprite* c : clocks) {
        c->removeFromParentAndCleanup(true);
        c->release();
    }
}

void ToolTimeSlow::update(float dt) {
    PopMatrix* m = gamelayer ? gamelayer->getMatrix() : nullptr;
    if (!m) return;
    if (count > 0 && !active && !requested && m->shouldWarning() && m->getIsActionComplete() &&
        m->getIsSideshowComplete() && !gamelayer->getIsGameOver()) {
        // The board starts its side show and the round its banner, which posts "timeslow" when it ends.
        requested = true;
        // The flag goes up before the post, so an answer arriving during the post can still clear
        // it.
        engine::NotificationCenter::getInstance()->postNotification(GameEvents::GAME_EVENT, GameEvents::WILL_TIME_SLOW);
        return;
    }
    if (!active) return;
    timer += dt * MS_PER_SECOND;
    // A long frame may cover several seconds: 2500 ms makes two passes and leaves 500 for the next
    // frame. Testing active ends the loop once the count reaches zero.
    while (timer >= MS_PER_SECOND && active) {
        timer -= MS_PER_SECOND;
        secondsLeft -= 1;
        m->clearDropTimer();
        if (clock)
            if (auto* label = dynamic_cast<engine::LabelAtlas*>(clock->getChildByTag(LABEL_TAG)))
                label->setString(std::to_string(secondsLeft));
        if (secondsLeft <= 0) {
            if (clock) {
                clock->removeFromParentAndCleanup(true);
                for (auto it = clocks.begin(); it != clocks.end(); ++it)
                    if (*it == clock) {
                        // The entry must leave the vector before its reference is released, or the
                        // destructor would release the same sprite again.
                        clocks.erase(it);
                        break;
                    }
                clock->release();
                clock = nullptr;
            }
            m->setUpdateInterval(NORMAL_INTERVAL_MS);
            active = false;
        }
    }
}

void ToolTimeSlow::notificationCallback(const engine::NotificationObject& obj) {
    // Other events share this channel, among them the tool's own WILL_TIME_SLOW.
    if (!obj.equals(GameEvents::TIME_SLOW)) return;
    requested = false;
    // Without a use left there is nothing to start (the show may end after the last use was spent).
    if (count < 1) {
        engine::log("=====>time slow without a use left: ignored<=====");
        return;
    }
    PopMatrix* m = gamelayer ? gamelayer->getMatrix() : nullptr;
    if (m) m->setUpdateInterval(SLOW_INTERVAL_MS);
    count -= 1;
    secondsLeft = SLOW_SECONDS;
    timer = 0;
    // Clocks were added left to right, so uses are taken from the right end.
    clock = clocks.empty() ? nullptr : clocks.back();
    active = true;
}
