/*
 * Runs a helper sprite that appears when the board gives its warning, follows the board downwards
 * and clears rows when tapped. update shows it, spending a use at that moment, and hides it again
 * when its row is empty or the round is over. The POP_FORTH notification moves its row. A tap
 * starts the explosion and the clearing of the rows, and SALLY_DONE is the event that marks the
 * end.
 */
#include "Classes/Tools/ToolSally.h"

#include "Classes/Board/Pop.h"
#include "Classes/Board/PopMatrix.h"
#include "Classes/Events/GameEvents.h"
#include "Classes/Round/GameLayer.h"
#include "Classes/Sound/SoundID.h"
#include "Classes/Sound/SoundPlayer.h"
#include "Classes/Utils/GameConstants.h"
#include "engine/actions/Actions.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/Sprite.h"
#include "engine/textures/AnimationCache.h"

using engine::Point;

namespace {

constexpr float RIDE_SECONDS_PER_ROW = 0.1f;
constexpr float SETTLE_SECONDS = 0.04f;
constexpr float RIDE_OVERSHOOT = 5.0f;

// Returns the general Action type because the endless form is not a finite action and cannot go
// into a Sequence.
engine::Action* animation(const char* name, bool forever) {
    engine::Animation* a = engine::AnimationCache::getInstance()->getAnimation(name);
    if (!a) return nullptr;
    engine::Animate* animate = engine::Animate::create(a);
    return forever ? static_cast<engine::Action*>(engine::RepeatForever::create(animate)) : animate;
}

}  // namespace

ToolSally::ToolSally(int n) : Tool(TOOL_SALLY, n) {}

ToolSally* ToolSally::create(int n) {
    auto* tool = new ToolSally(n);
    tool->sprite = engine::Sprite::createWithSpriteFrameName("sally.png");
    if (!tool->sprite) tool->sprite = engine::Sprite::create();
    tool->sprite->retain();
    tool->sprite->setAnchorPoint(Point(0, 0));
    // The parent is the round layer, not the background layer that holds the buttons, so touch
    // converts its point through gamelayer.
    if (gamelayer) gamelayer->addChild(tool->sprite, GameConstants::ZORDER_TOOL);
    tool->sprite->setPosition(Pop::getPositionOfRowCol(START_ROW, COLUMN));
    tool->sprite->setVisible(false);
    // The callback holds a bare pointer to the booster, so the destructor must remove the
    // observer.
    engine::NotificationCenter::getInstance()->addObserver(
        tool, [tool](const engine::NotificationObject& o) { tool->reactToPopBackAndForth(o); }, GameEvents::POP_FORTH);
    tool->autorelease();
    return tool;
}

ToolSally::~ToolSally() {
    engine::NotificationCenter::getInstance()->removeObserver(this, GameEvents::POP_FORTH);
    if (sprite) {
        // Stopping the actions also drops a pending explosion callback, which would otherwise run
        // on a destroyed booster.
        sprite->stopAllActions();
        sprite->removeFromParentAndCleanup(true);
        sprite->release();
    }
}

bool ToolSally::getIsShown() const {
    return sprite && sprite->isVisible();
}

void ToolSally::update(float) {
    PopMatrix* m = gamelayer ? gamelayer->getMatrix() : nullptr;
    if (!m || !sprite) return;
    if (count != 0 && !sprite->isVisible() && m->shouldWarning()) {
        SoundPlayer::play(SOUND_SHEEP_APPEAR, 1, 0);
        row = START_ROW;
        sprite->stopAllActions();
        if (engine::Action* shine = animation("sally_shine", true)) sprite->runAction(shine);
        sprite->setPosition(Pop::getPositionOfRowCol(row, COLUMN));
        sprite->setVisible(true);
        // The use is spent on appearing, so a sally that hides without being tapped is still used
        // up.
        count -= 1;
        return;
    }
    // Rows outside the board count as empty, so a sally pushed past the last row hides too.
    if (sprite->isVisible() && (m->isRowEmpty(row) || gamelayer->getIsGameOver())) {
        sprite->stopAllActions();
        sprite->setVisible(false);
    }
}

void ToolSally::reactToPopBackAndForth(const engine::NotificationObject& obj) {
    if (!getIsShown()) return;
    const int n = static_cast<int>(obj.asInt());
    // The row changes at once while the sprite is still gliding, so a tap during the ride already
    // clears around the new row.
    row += n;
    if (row > PopMatrix::POP_MAX_ROW_COUNT) {
        sprite->stopAllActions();
        sprite->setVisible(false);
        return;
    }
    const Point target = Pop::getPositionOfRowCol(row, COLUMN);
    // Keeping the sprite's own x makes the ride purely vertical, whatever x the new row's position
    // has.
    const float x = sprite->getPosition().x;
    // For two rows the sprite takes 0.2 seconds to reach 5 units below its target, then settles
    // upwards in 0.04 seconds.
    sprite->runAction(engine::Sequence::create(
        engine::MoveTo::create(RIDE_SECONDS_PER_ROW * static_cast<float>(n), Point(x, target.y - RIDE_OVERSHOOT)),
        engine::MoveTo::create(SETTLE_SECONDS, Point(x, target.y))));
}

bool ToolSally::touch(Point point) {
    PopMatrix* m = gamelayer ? gamelayer->getMatrix() : nullptr;
    if (!m || !getIsShown() || !m->getIsActionComplete()) return false;
    // The touch is taken into the round layer's coordinates, which already carry the screen's horizontal offset.
    if (!sprite->getBoundingBox().containsPoint(gamelayer->convertToNodeSpace(point))) return false;
    SoundPlayer::play(SOUND_SHEEP_CLICK, 1, 0);
    m->actionBegin();
    m->setCanDisposePop(false);
    m->clearDropTimer();
    found = false;
    // Must be known before the explosion starts, because explodeDone reads it and may run within
    // this call. With row 3 it looks at rows 2, 3 and 4.
    for (int r = row - 1; r <= row + 1; ++r) found = found || !m->isRowEmpty(r);
    if (found) m->twinklePopsInRange(row - 1, row + 1, GameEvents::SALLY_DONE);
    sprite->stopAllActions();
    // Passing false matters: it yields a finite Animate, which the cast to FiniteTimeAction below
    // depends on.
    engine::Action* explode = animation("sally_explode", false);
    // Without the animation the end step runs directly, so the sprite still hides and the event is
    // still handled.
    if (explode)
        sprite->runAction(engine::Sequence::create(static_cast<engine::FiniteTimeAction*>(explode),
                                                   engine::CallFunc::create([this] { explodeDone(); })));
    else
        explodeDone();
    return true;
}

void ToolSally::explodeDone() {
    if (sprite) {
        sprite->stopAllActions();
        sprite->setVisible(false);
    }
    // With bubbles in range, SALLY_DONE was already handed to twinklePopsInRange; with none, it
    // has to be posted here.
    if (!found) engine::NotificationCenter::getInstance()->postNotification(GameEvents::GAME_EVENT, GameEvents::SALLY_DONE);
}
