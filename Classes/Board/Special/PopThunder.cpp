/*
 * Leaves the clearing to the matrix's reactToThunderPop and fades its own node out for half a
 * second before completing.
 */
#include "Classes/Board/Special/PopThunder.h"

#include "Classes/Board/PopMatrix.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Sprite.h"

void PopThunder::doErasion() {
    if (PopMatrix* m = matrix()) m->reactToThunderPop(this);
}

void PopThunder::actionDisapear() {
    markDeparting();
    centerDisapears += getPosition();
    if (popInner) popInner->setVisible(false);
    // There is nothing to fade without a node, so the bubble completes at once.
    if (!node) {
        actionDisapearDone();
        return;
    }
    node->runAction(engine::Sequence::create(engine::FadeOut::create(0.5f),
                                             engine::CallFunc::create([this] { actionDisapearDone(); })));
}
