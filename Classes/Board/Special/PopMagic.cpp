/*
 * Takes on the colour of the bubble it hit, or one from RandomManager when it hit none, and
 * reports popDisposeDone after a short delay. doErasion then works on the group of that new
 * colour.
 */
#include "Classes/Board/Special/PopMagic.h"

#include "Classes/Board/BoardEvents.h"
#include "Classes/Board/BoardHost.h"
#include "Classes/Board/PopMatrix.h"
#include "Classes/Board/RandomManager.h"
#include "engine/actions/Actions.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/Sprite.h"

namespace {

constexpr int SOUND_MAGIC = 35;

}  // namespace

void PopMagic::popDispose() {
    forceDispose = true;
    PopMatrix* m = matrix();
    if (m && m->collidedPop) {
        // The colour the hit bubble reports (a letter bubble paints as its colour).
        Pop_type colour = m->collidedPop->getType();
        // This search runs under POP_MAGIC, so the bubble changes its own type only afterwards.
        m->clearPopMark();
        countPopToBeDisposed_BFS(false, 1, POP_MAGIC, false);
        m->clearPopMark();
        changeToType(colour, false);
    } else {
        changeToType(RandomManager::getOnlinePopByTime(layer ? layer->getTimeElapsed() : 0.0f), false);
    }
    if (!node) {
        popDisposeDone();
        return;
    }
    if (popInner) popInner->runAction(makeAnimate("magic_effect", 0.18f));
    reset();
    node->runAction(engine::Sequence::create(engine::DelayTime::create(0.05f),
                                             engine::CallFunc::create([this] { popDisposeDone(); })));
}

void PopMagic::doErasion() {
    PopMatrix* m = matrix();
    if (!m) return;
    if (layer) layer->playSound(SOUND_MAGIC);
    m->clearPopMark();
    // The first search supplies the count, so the counters and the zeroed centre are in place
    // before the second one, run with true, begins. Marks are cleared in between so that it starts
    // from an unmarked board.
    int n = countPopToBeDisposed_BFS(false, 1, getType(), false);
    numPopNewlyCleared = n;
    numPopDisapearing = n;
    centerDisapears = engine::Point(0, 0);
    m->clearPopMark();
    countPopToBeDisposed_BFS(true, 1, getType(), false);
    m->clearPopMark();
    engine::NotificationCenter::getInstance()->postNotification(BoardEvents::GAME_EVENT, BoardEvents::POP_DISPOSE_DONE);
}
