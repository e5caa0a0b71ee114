/*
 * Loops the coin's spin under a tag and, when the bubble is hit, reports the coin earned and lets
 * it fall instead of bursting.
 */
#include "Classes/Board/PopGold.h"

#include "Classes/Board/BoardHost.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Sprite.h"
#include "engine/textures/AnimationCache.h"

void PopGold::show() {
    if (!node) return;
    // A repeated show() thus replaces the running spin instead of stacking another.
    node->stopActionByTag(COIN_SPIN_TAG);
    if (engine::Animation* spin = engine::AnimationCache::getInstance()->getAnimation("coin_spin")) {
        engine::Action* forever = engine::RepeatForever::create(engine::Animate::create(spin));
        forever->setTag(COIN_SPIN_TAG);
        node->runAction(forever);
    }
}

void PopGold::actionDisapear() {
    if (layer) layer->actionShowCoinEarned(getPosition());
    actionDrop(0);
}
