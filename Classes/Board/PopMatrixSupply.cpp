/*
 * Keeps the shooter supplied with one pop to throw and one waiting, while fetchingPop holds the
 * one on its way. A fetch, swap or replacement runs in two halves: an animation, then a Done
 * method that notificationCallback calls on the matching event to move the pointers. In between
 * fetchComplete is false, so touch refuses input. A bomb goes ahead of the waiting pop, which
 * stays for the next fetch.
 */
#include "Classes/Board/BoardEvents.h"
#include "Classes/Board/BoardHost.h"
#include "Classes/Board/BoardPet.h"
#include "Classes/Board/Pop.h"
#include "Classes/Board/PopMatrix.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Sprite.h"

using engine::Point;

namespace {

constexpr int SOUND_SWAP = 2;

}  // namespace

float PopMatrix::getFetchDuration() const {
    return pet ? pet->getMovementDuration("L") : 0.4f;
}

void PopMatrix::createThrowUpPop() {
    throwPop = Pop::createASinglePop(gameLayer, POP_RANDOM_THROW, POP_THROWABLE_ROW, POP_THROWABLE_COL, false);
    nextPop = Pop::createASinglePop(gameLayer, POP_RANDOM_THROW, POP_THROWABLE_ROW, BoardGeometry::POP_NEXT_COL, false);
}

void PopMatrix::fetchNewPopAnimation() {
    bool goldRush = gameLayer && gameLayer->getisGoldRush();
    // The third match in a row earns a bomb and restarts the count; during a gold rush the streak
    // is left as it is.
    if (matchStreak > 2 && !goldRush) {
        if (pet) pet->prepareBomb();
        matchStreak = 0;
    }
    // A value of -1 stands for no bomb, which is also the result without a pet.
    bombType = pet ? pet->getBombType() : -1;
    if (bombType == -1) {
        if (pet) pet->show();
        fetchingPop = nextPop;
        nextPop = nullptr;
        if (fetchingPop) {
            fetchingPop->actionReadyForThrow(0);
        } else {
            // No waiting bubble (a fetch already took it): make the next one on the spot.
            fetchingPop = Pop::createASinglePop(gameLayer, POP_RANDOM_THROW, POP_THROWABLE_ROW, BoardGeometry::POP_NEXT_COL, false);
            fetchingPop->actionReadyForThrow(0);
        }
        BoardEvents::postGameEvent(BoardEvents::BOMB_OFF);
        return;
    }
    if (pet && pet->getType() == BoardPet::PET_NONE) {
        fetchingPop = Pop::createASinglePop(gameLayer, bombType, POP_THROWABLE_ROW, BoardGeometry::POP_NEXT_COL, false);
        fetchingPop->actionReadyForThrow(0);
    } else {
        // The callback reads bombType when it fires, so the field must keep its value for these
        // 0.3 s.
        scheduleOnce(&PopMatrix::fetchPetBomb, 0.3f, "fetchPetBomb");
    }
    BoardEvents::postGameEvent(BoardEvents::BOMB_ON);
}

void PopMatrix::fetchPetBomb(float) {
    fetchingPop = Pop::createASinglePop(gameLayer, bombType, POP_THROWABLE_ROW, 6, false);
    fetchingPop->actionReadyForThrow(0);
}

void PopMatrix::fetchNewPopDone() {
    // The previous throwPop is let go without being erased, as a thrown pop may by now belong to
    // the grid.
    throwPop = fetchingPop;
    if (throwPop) {
        throwPop->updateRowCol(POP_THROWABLE_ROW, POP_THROWABLE_COL);
        throwPop->updatePosition();
    }
    // Empty after a normal fetch, which took the waiting pop; after a bomb the old one is still
    // there and is kept.
    if (!nextPop)
        nextPop = Pop::createASinglePop(gameLayer, POP_RANDOM_THROW, POP_THROWABLE_ROW, BoardGeometry::POP_NEXT_COL, false);
    fetchComplete = true;
    actionDone();
}

void PopMatrix::fetchClearAllPopAnimation(int kind) {
    bombType = kind;
    fetchComplete = false;
    scheduleOnce(&PopMatrix::fetchClearAllPop, 0.3f, "fetchClearAllPop");
    BoardEvents::postGameEvent(BoardEvents::BOMB_ON);
}

void PopMatrix::fetchClearAllPop(float) {
    fetchingPop = Pop::createASinglePop(gameLayer, bombType, POP_THROWABLE_ROW, 6, false);
    Pop* old = throwPop;
    // Moved before the old pop is erased, so throwPop is not left pointing at it. When
    // fetchNewPopDone runs, it sets the same pop again.
    throwPop = fetchingPop;
    if (old && old != fetchingPop) old->eraseSelf();
    fetchingPop->actionReadyForThrow(0);
}

bool PopMatrix::exchangePop(Point point) {
    if (!nextPop || !throwPop) return false;
    Point p = nextPop->getPosition();
    // Reaches from 29 left to 145 right of the waiting pop, and from 87 below to 29 above it.
    engine::Rect zone(p.x - 29, p.y - 87, 174, 116);
    if (zone.containsPoint(point) && throwPop->isChangable()) {
        exchangePopAnimation();
        if (gameLayer) gameLayer->actionExchangePop();
        return true;
    }
    return false;
}

void PopMatrix::exchangePopAnimation() {
    if (gameLayer) gameLayer->playSound(SOUND_SWAP);
    actionBegin();
    fetchComplete = false;
    float d = getFetchDuration();
    Point throwAt = throwPop->getPosition();
    Point nextAt = nextPop->getPosition();
    Pop* shooter = throwPop;
    Pop* waiting = nextPop;
    // Only the waiting pop carries the callback, so the swap is finished once. It captures plain
    // pointers, so both pops must live until the jump ends.
    waiting->runAction(engine::Sequence::create(engine::JumpTo::create(d, throwAt, 50, 1),
                                                engine::CallFunc::create([waiting, shooter] { waiting->exchangePop(shooter); })));
    shooter->runAction(engine::JumpTo::create(d, nextAt, 50, 1));
    if (pet) pet->actionSwitchPop();
}

void PopMatrix::exchangePopAnimationDone() {
    Pop* t = throwPop;
    throwPop = nextPop;
    nextPop = t;
    fetchComplete = true;
    actionDone();
}

void PopMatrix::replaceThrowPop(int kind) {
    if (!throwPop) return;
    if (gameLayer) gameLayer->playSound(SOUND_SWAP);
    actionBegin();
    fetchComplete = false;
    // The waiting pop only lends its cell as the starting point and stays in place.
    int r = nextPop ? nextPop->row : POP_THROWABLE_ROW;
    int c = nextPop ? nextPop->col : BoardGeometry::POP_NEXT_COL;
    fetchingPop = Pop::createASinglePop(gameLayer, kind, r, c, false);
    replacePopAnimation();
}

void PopMatrix::replacePopAnimation() {
    float d = getFetchDuration();
    Pop* incoming = fetchingPop;
    Pop* old = throwPop;
    Point throwAt = old->getPosition();
    Point incomingAt = incoming->getPosition();
    incoming->runAction(engine::Sequence::create(engine::JumpTo::create(d, throwAt, 50, 1),
                                                 engine::CallFunc::create([incoming, old] { incoming->replacePop(old); })));
    old->runAction(engine::JumpTo::create(d, incomingAt, 50, 1));
    if (pet) pet->actionSwitchPop();
}

void PopMatrix::replacePopAnimationDone() {
    Pop* old = throwPop;
    throwPop = fetchingPop;
    if (old && old != throwPop) old->eraseSelf();
    fetchComplete = true;
    actionDone();
}

void PopMatrix::clearPetBombForce() {
    // Copies the waiting type and leaves nextPop alone, so the same type comes up twice in a row.
    // Without a waiting pop the shooter keeps its type.
    if (throwPop && nextPop) throwPop->changeToType(nextPop->getType(), true);
    if (pet) pet->clearPetBomb();
}
