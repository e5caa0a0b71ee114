/*
 * Leaves the clearing of the board to the matrix's reactToClearAllPop and ends itself without
 * playing a blast.
 */
#include "Classes/Board/Special/PopClearAll.h"

#include "Classes/Board/BoardHost.h"
#include "Classes/Board/PopMatrix.h"
#include "engine/nodes/Sprite.h"

namespace {

constexpr int SOUND_BOMB = 14;

}  // namespace

void PopClearAll::popDispose() {
    forceDispose = true;
    if (PopMatrix* m = matrix()) m->setCanDisposePop(false);
    popDisposeDone();
}

void PopClearAll::doErasion() {
    if (node) node->setVisible(false);
    if (PopMatrix* m = matrix()) m->reactToClearAllPop(this);
    if (layer) layer->playSound(SOUND_BOMB);
}

// Goes straight to the bomb's completion, so THROW_COMPLETE is posted without waiting for an
// animation.
void PopClearAll::actionDisapear() {
    markDeparting();
    centerDisapears += getPosition();
    if (popInner) popInner->setVisible(false);
    PopBomb::actionDisapearDone();
}
