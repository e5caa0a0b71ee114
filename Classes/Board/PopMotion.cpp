/*
 * Moves a bubble on the board by running engine action sequences: shaking, dropping in at the
 * start, falling by rows, blinking and jumping to the shooter cell or to another bubble's place. A
 * fall changes the row at once and lets the sprite catch up, while a swap or replacement changes
 * row and column only when the jump has landed. Results leave by two ways: calls on the matrix for
 * shakes and falls, and posted game events for fetches, swaps and replacements. Where a method
 * takes reportDone, the closing call is made only if it is set.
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

constexpr float JUMP_HEIGHT = 50.0f;

}  // namespace

// The four moves last 0.072 s each (0.08 * 0.9) and their offsets add up to zero, so the bubble
// ends exactly where it started.
void Pop::shakeSelf(bool reportDone) {
    if (!node) return;
    const float t = 0.08f * 0.9f;
    std::vector<engine::FiniteTimeAction*> steps{
        engine::MoveBy::create(t, Point(0, -5)), engine::MoveBy::create(t, Point(0, 5)),
        engine::MoveBy::create(t, Point(0, -5)), engine::MoveBy::create(t, Point(0, 5))};
    // Placed last in the sequence, so the matrix is told to drop only after the shake has
    // finished.
    if (reportDone) steps.push_back(engine::CallFunc::create([this] { shakeSelfDone(); }));
    node->runAction(engine::Sequence::create(steps));
}

void Pop::shakeSelfDone() {
    if (PopMatrix* m = matrix()) m->setShouldDropPop(true);
}

void Pop::actionGameStart(float delay) {
    if (!node) return;
    Point home = getVPosition();
    // The lift happens at once, before the delay, so the bubble waits 80 above its cell and then
    // falls to it in 0.2 s. The two bounces that follow cancel out and leave it on home.
    node->setPosition(home + Point(0, 80));
    node->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay), engine::MoveTo::create(0.2f, home),
        engine::MoveBy::create(0.08f, Point(0, -10)), engine::MoveBy::create(0.08f, Point(0, 10)),
        engine::MoveBy::create(0.08f, Point(0, -10)), engine::MoveBy::create(0.08f, Point(0, 10))));
}

namespace {

// Moves a bubble n rows down onto its new cell, with or without the shake first.
void moveDown(Pop* pop, bool reportDone, int n, float k, bool shakeFirst) {
    // Must come before the node check: the path without a node reports the end straight away, and
    // the matrix has to see the beginning first.
    pop->actionBackAndForthBegin();
    // The row changes before the position is read, because that position is the target of the
    // fall.
    pop->row += n;
    if (!pop->node) {
        if (reportDone) pop->actionBackAndForthDone();
        return;
    }
    Point cell = pop->getVPosition();
    std::vector<engine::FiniteTimeAction*> steps;
    if (shakeFirst) {
        for (int i = 0; i < 2; ++i) {
            steps.push_back(engine::MoveBy::create(0.08f * k, Point(0, -5)));
            steps.push_back(engine::MoveBy::create(0.08f * k, Point(0, 5)));
        }
    }
    // The fall takes longer the farther it goes: three rows with k = 0.9 need 0.1 * 3 * 0.9 * 0.8
    // = 0.216 s. It overshoots the cell by 5, and the next step lifts the bubble back onto it.
    steps.push_back(engine::MoveTo::create(0.1f * static_cast<float>(n) * k * 0.8f, cell + Point(0, -5)));
    steps.push_back(engine::MoveTo::create(0.04f * k, cell));
    if (reportDone) steps.push_back(engine::CallFunc::create([pop] { pop->actionBackAndForthDone(); }));
    pop->node->runAction(engine::Sequence::create(steps));
}

}  // namespace

void Pop::actionBackAndForth(bool reportDone, int n) {
    moveDown(this, reportDone, n, 0.9f, true);
}

void Pop::actionDropSelf(bool reportDone, int n) {
    moveDown(this, reportDone, n, 0.8f, false);
}

void Pop::actionBackAndForthBegin() {
    if (PopMatrix* m = matrix()) m->actionBegin();
}

void Pop::actionBackAndForthDone() {
    if (PopMatrix* m = matrix()) {
        // Disposal is switched on before actionDone(), so that call already finds it enabled.
        m->setCanDisposePop(true);
        m->actionDone();
    }
}

// One round is 0.25 s out and 0.25 s in; four rounds last 2 s and end at full opacity.
void Pop::actionFadeRound() {
    if (!node) return;
    node->runAction(engine::Repeat::create(
        engine::Sequence::create(engine::FadeTo::create(0.25f, 0), engine::FadeTo::create(0.25f, 255)), 4));
}

void Pop::actionReadyForThrow(float delay) {
    PopMatrix* m = matrix();
    float d = m ? m->getFetchDuration() : 0.4f;
    Point shooter = convertRowColToPosition(BoardGeometry::POP_THROWABLE_ROW, BoardGeometry::POP_THROWABLE_COL);
    if (!node) {
        // With nothing to animate, the event goes out at once, so a listener waiting for
        // FETCH_NEW_POP_DONE still gets it.
        actionReadyForThrowDone();
        return;
    }
    // The pet starts its fetch after the delay, at the moment the jump begins, and the jump lasts
    // as long as the fetch duration.
    node->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                             engine::CallFunc::create([this] { actionJumpToBearBegin(); }),
                                             engine::JumpTo::create(d, shooter, JUMP_HEIGHT, 1),
                                             engine::CallFunc::create([this] { actionReadyForThrowDone(); })));
}

void Pop::actionJumpToBearBegin() {
    PopMatrix* m = matrix();
    if (!m || !m->pet) return;
    // "R" needs both a bomb or clear-all bubble and a pet of some type; in every other case the
    // pet fetches with "L".
    bool petBomb = (isBombPopType(type) || type == POP_CLEAR_ALL) && m->pet->getType() != BoardPet::PET_NONE;
    m->pet->actionFetch(petBomb ? "R" : "L");
}

void Pop::actionReadyForThrowDone() {
    BoardEvents::postGameEvent(BoardEvents::FETCH_NEW_POP_DONE);
}

// The target is the place where other stands at the time of the call. The callback keeps both raw
// pointers, so both bubbles must outlive the jump.
void Pop::actionSwitchWithPop(Pop* other) {
    PopMatrix* m = matrix();
    float d = m ? m->getFetchDuration() : 0.4f;
    if (!node || !other) return;
    node->runAction(engine::Sequence::create(engine::JumpTo::create(d, other->getPosition(), JUMP_HEIGHT, 1),
                                             engine::CallFunc::create([this, other] { exchangePop(other); })));
}

// Swaps the row and column fields through r and c; the matrix grid is not touched here.
void Pop::exchangePop(Pop* other) {
    int r = row, c = col;
    row = other->row;
    col = other->col;
    other->row = r;
    other->col = c;
    updatePosition();
    BoardEvents::postGameEvent(BoardEvents::EXCHANGE_DONE);
}

void Pop::actionReplacePop(Pop* old) {
    PopMatrix* m = matrix();
    float d = m ? m->getFetchDuration() : 0.4f;
    if (!node || !old) return;
    node->runAction(engine::Sequence::create(engine::JumpTo::create(d, old->getPosition(), JUMP_HEIGHT, 1),
                                             engine::CallFunc::create([this, old] { replacePop(old); })));
}

// The old bubble keeps its row and column, so both bubbles name the same cell when REPLACE_DONE
// goes out.
void Pop::replacePop(Pop* old) {
    row = old->row;
    col = old->col;
    updatePosition();
    BoardEvents::postGameEvent(BoardEvents::REPLACE_DONE);
}
