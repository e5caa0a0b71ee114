/*
 * Gives a booster its button, its count badge and the rules for spending a use. A subclass calls
 * setUp after construction, which takes a slot and builds the sprites only when there are uses.
 * From then on update switches the button on and off with the state of the board. A tap or an
 * automatic use goes through the subclass's invokeTool, then useOne lowers the count and refreshes
 * the badge. Both sprites are retained here and released in the destructor.
 */
#include "Classes/Tools/ButtonTool.h"

#include "Classes/Board/BoardGeometry.h"
#include "Classes/Board/Pop.h"
#include "Classes/Board/PopMatrix.h"
#include "Classes/Board/PopType.h"
#include "Classes/Round/GameLayer.h"
#include "Classes/Utils/GameConstants.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/labels/LabelAtlas.h"
#include "engine/nodes/Sprite.h"
#include "engine/textures/AnimationCache.h"
#include "engine/textures/SpriteFrameCache.h"
#include "framework/Resource/ResourceManager.h"

using engine::Point;

namespace {

constexpr float BUTTON_BOTTOM = 10.0f;
constexpr float SLOT_STEP = 90.0f;
constexpr float PULSE_SCALE = 1.2f;

// Ends at scale 1, so repeated uses do not make the button grow.
engine::Action* pulseOnce() {
    return engine::Sequence::create(engine::ScaleTo::create(0.1f, PULSE_SCALE), engine::ScaleTo::create(0.1f, 1.0f));
}

}  // namespace

Point ButtonTool::BTN_POSITIONS[BUTTON_SLOT_COUNT] = {Point(524, 10), Point(434, 10), Point(344, 10), Point(254, 10)};

ButtonTool::ButtonTool(Tool_type t, int n, const char* disabled, const char* animation)
    : Tool(t, n), disabledFrame(disabled), enabledAnimation(animation) {}

// The label has no release of its own because it is held as a child of numPanel.
ButtonTool::~ButtonTool() {
    for (engine::Node* n : {static_cast<engine::Node*>(button), static_cast<engine::Node*>(numPanel)})
        if (n) {
            n->stopAllActions();
            n->removeFromParentAndCleanup(true);
            n->release();
        }
}

void ButtonTool::setUp() {
    // A booster without uses takes no slot, so the ones that have uses fill the slots from the
    // right without gaps.
    if (count > 0) showTool();
}

void ButtonTool::showTool() {
    const float w = engine::Director::getInstance()->getWinSize().width;
    // Slots run leftwards from the right edge: a width of 614 gives 524, 434, 344 and 254, and a
    // width of 714 gives 624 for the first.
    for (int i = 0; i < BUTTON_SLOT_COUNT; ++i)
        BTN_POSITIONS[i] = Point(w - SLOT_STEP - SLOT_STEP * static_cast<float>(i), BUTTON_BOTTOM);
    slot = getAvailableToolSlot();
    // No free slot means no button, but the booster keeps its count and autoTouch can still spend
    // it.
    if (slot < 0 || !gameBackgroundLayer) return;
    button = engine::Sprite::createWithSpriteFrameName(disabledFrame);
    if (!button) button = engine::Sprite::create();
    // The raw member pointer must outlive the layer's own hold on the sprite; the destructor gives
    // this reference back.
    button->retain();
    button->setAnchorPoint(Point(0, 0));
    gameBackgroundLayer->addChild(button, GameConstants::ZORDER_TOOL);
    // Half of the width beyond the design width is taken off again: in a window 100 wider than the
    // design, the button sits 50 left of its BTN_POSITIONS entry.
    button->setPosition(Point(BTN_POSITIONS[slot].x - (w - BoardGeometry::DESIGN_WIDTH) / 2, BUTTON_BOTTOM));
    addNumPanel();
    if (count >= 1) enableTool();
}

void ButtonTool::addNumPanel() {
    if (!button) return;
    numPanel = engine::Sprite::createWithSpriteFrameName("game_gift_num_bg.png");
    if (!numPanel) numPanel = engine::Sprite::create();
    numPanel->retain();
    gameBackgroundLayer->addChild(numPanel, GameConstants::ZORDER_TOOL);
    // Needs the button's final position, so the panel is added only after setPosition. The
    // half-size offsets tuck a centre-anchored panel into the button's lower right corner.
    engine::Rect box = button->getBoundingBox();
    engine::Size s = numPanel->getContentSize();
    numPanel->setPosition(Point(box.origin.x + box.size.width - s.width / 2, box.origin.y + s.height / 2));
    numLabel = ResourceManager::getInstance()->createLabelAtlas(numPanel, std::to_string(count),
                                                                "Images/game/digits_green_small.png", 18, 20, '0');
    if (numLabel) {
        numLabel->setAnchorPoint(Point(0.5f, 0.5f));
        numLabel->setScale(0.8f);
        numPanel->addChild(numLabel);
        numLabel->setPosition(Point(s.width / 2, s.height / 2));
    }
}

// Starts endless actions without stopping earlier ones, so call it only while the button is off,
// as update does.
void ButtonTool::enableTool() {
    enabled = true;
    if (!button) return;
    if (engine::Animation* a = engine::AnimationCache::getInstance()->getAnimation(enabledAnimation))
        button->runAction(engine::RepeatForever::create(engine::Animate::create(a)));
    if (numPanel)
        numPanel->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::ScaleTo::create(0.2f, PULSE_SCALE), engine::ScaleTo::create(0.2f, 1.0f))));
}

void ButtonTool::disableTool() {
    enabled = false;
    if (button) {
        button->stopAllActions();
        // Stopping the animation leaves its current frame showing, so the disabled picture has to
        // be put back.
        if (engine::SpriteFrame* f = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(disabledFrame))
            button->setSpriteFrame(f);
    }
    if (numPanel) {
        numPanel->stopAllActions();
        // The pulse may have been stopped midway, at a scale between 1 and 1.2.
        numPanel->setScale(1.0f);
    }
}

void ButtonTool::update(float) {
    PopMatrix* m = gamelayer ? gamelayer->getMatrix() : nullptr;
    if (!m) return;
    // An empty shooter counts as not plain, which keeps the button off.
    const bool plainShooter = m->getThrowPop() && m->getThrowPop()->isChangable();
    if (enabled) {
        if (count < 1 || !gamelayer->isGameStart() || !m->getIsSideshowComplete() || !m->getIsActionComplete() ||
            !plainShooter)
            disableTool();
    } else if (count >= 1 && m->getIsActionComplete() && plainShooter) {
        enableTool();
    }
}

// Does not check the count, so callers must make sure that at least one use is left.
void ButtonTool::useOne() {
    if (button) button->runAction(pulseOnce());
    count -= 1;
    if (numLabel) numLabel->setString(std::to_string(count));
}

bool ButtonTool::touch(Point point) {
    if (!enabled || count < 1 || !button || !gameBackgroundLayer) return false;
    // The button is a child of the background layer, so its box is in that layer's coordinates and
    // the window point must be converted first.
    if (!button->getBoundingBox().containsPoint(gameBackgroundLayer->convertToNodeSpace(point))) return false;
    // Taken even when the booster cannot act now, so the tap does not also fire a shot.
    if (!invokeTool()) return true;
    useOne();
    return true;
}

// Ignores the point, the enabled flag and the button, so boosters without a slot are used up too.
// With two uses left, the third call returns false without trying.
bool ButtonTool::autoTouch(Point) {
    if (count < 1) return false;
    // A charge that cannot arm its shot is still used up, so the round's leftover phase always comes to an end.
    const bool armed = invokeTool();
    useOne();
    return armed;
}

bool ButtonTool::replaceShooterWith(int kind) {
    PopMatrix* m = gamelayer ? gamelayer->getMatrix() : nullptr;
    if (!m || !m->getThrowPop() || !m->getThrowPop()->isChangable() || !m->getFetchComplete()) return false;
    m->replaceThrowPop(kind);
    return true;
}
