/*
 * Plays the vacuum booster's animation around the board's reaction. The sprite is made once,
 * hidden, and each use shows it, spins it and calls reactToVacuum(); a timed sequence then ends in
 * invokeToolDone(), which hides it for the next use.
 */
#include "Classes/Tools/ToolVacuum.h"

#include "Classes/Board/PopMatrix.h"
#include "Classes/Round/GameLayer.h"
#include "Classes/Round/GameScene.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Sprite.h"
#include "framework/Layout/LayoutUtil.h"

ToolVacuum::ToolVacuum(int n) : ButtonTool(TOOL_VACUUM, n, "vacuum_disable.png", "vacuum_button_fire") {}

ToolVacuum* ToolVacuum::create(int n) {
    auto* tool = new ToolVacuum(n);
    tool->setUp();
    // With no uses or no game layer there is no sprite, and invokeTool() then returns false.
    if (n > 0 && gamelayer) {
        tool->vacuum = engine::Sprite::createWithSpriteFrameName("vacuum.png");
        if (!tool->vacuum) tool->vacuum = engine::Sprite::create();
        tool->vacuum->retain();
        gamelayer->addChild(tool->vacuum, ZORDER_VACUUM);
        LayoutUtil::layoutParentCenter(tool->vacuum, -GameScene::SCREEN_ADAPT_XOFFSET, 0);
        tool->vacuum->setVisible(false);
    }
    tool->autorelease();
    return tool;
}

ToolVacuum::~ToolVacuum() {
    if (vacuum) {
        // The running sequence calls back into this object, so it is stopped before the tool goes
        // away.
        vacuum->stopAllActions();
        vacuum->removeFromParentAndCleanup(true);
        vacuum->release();
    }
}

bool ToolVacuum::invokeTool() {
    PopMatrix* m = gamelayer ? gamelayer->getMatrix() : nullptr;
    if (!m || !vacuum) return false;
    // The previous use left the sprite at scale 0.1.
    vacuum->setScale(1.0f);
    vacuum->setVisible(true);
    vacuum->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.1f, 50.0f)));
    m->reactToVacuum(this);
    // Runs beside the spin for 0.2 + 1.2 + 0.8 = 2.2 seconds.
    vacuum->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f), engine::ScaleTo::create(1.2f, 4.0f),
                                               engine::ScaleTo::create(0.8f, 0.1f),
                                               engine::CallFunc::create([this] { invokeToolDone(); })));
    return true;
}

void ToolVacuum::invokeToolDone() {
    if (!vacuum) return;
    // The spin repeats forever and would otherwise carry on while hidden and add to the next one.
    vacuum->stopAllActions();
    vacuum->setVisible(false);
}
