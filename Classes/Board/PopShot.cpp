/*
 * Carries a thrown bubble from the aim to its cell. throwUp() works out the direction and asks the
 * matrix about the path: either joinToMatrix() flies the bubble to a cell, or the matrix handles
 * the hit on the banner. After a bounce, actionMoveDone() leads through actionHitBannerDone() back
 * into throwUp() with a mirrored target, so one shot can go round several times.
 * collideCirclePoint and reflectTarget carry the state between these steps.
 */
#include "Classes/Board/BoardHost.h"
#include "Classes/Board/BoardLog.h"
#include "Classes/Board/BoardEvents.h"
#include "Classes/Board/Pop.h"
#include "Classes/Board/PopMatrix.h"
#include "Classes/Board/ShotSolver.h"
#include "engine/actions/Actions.h"
#include "framework/Utils/MathUtils.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/Sprite.h"

using engine::Point;

namespace {

constexpr int SOUND_THROW_HIT = 58;

// Serves as the test for whether a point is set: (0, 0) means none, and a point with just one zero
// coordinate, such as (0, 120), counts as none too.
bool bothNonZero(Point p) {
    return p.x != 0.0f && p.y != 0.0f;
}

}  // namespace

int Pop::updateThrowDirection(Point target) {
    ShotSolver::throwDirection(getPosition(), target, throwAngle, throwSector);
    BOARD_LOG("====xxx angle==>%f %d", throwAngle, throwSector);
    return throwSector;
}

void Pop::throwUp(Point target) {
    isThrowPop = true;
    updateThrowDirection(target);
    PopMatrix* m = matrix();
    if (!m) return;
    if (m->intersectWithRowBanner(this, target))
        joinToMatrix();
    else
        m->hitBanner(this, target);
}

void Pop::playSoundAfterHitBanner() {
    if (layer) layer->playSound(SOUND_THROW_HIT);
}

void Pop::startMove(Point p, bool withDone) {
    Point s = getPosition();
    // Distance over speed gives the time. It is measured to p in both branches; the extra leg from
    // the collide point adds a fixed 0.05 s.
    float t = MathUtils::getPointPointDistance(s, p) / static_cast<float>(POP_VELOCITY);
    std::vector<engine::FiniteTimeAction*> steps;
    if (bothNonZero(collideCirclePoint)) {
        steps.push_back(engine::MoveTo::create(t, collideCirclePoint));
        steps.push_back(engine::CallFunc::create([this] { playSoundAfterHitBanner(); }));
        steps.push_back(engine::MoveTo::create(0.05f, p));
        steps.push_back(engine::CallFunc::create([this] { playSoundAfterHitBanner(); }));
    } else {
        steps.push_back(engine::MoveTo::create(t, p));
        steps.push_back(engine::CallFunc::create([this] { playSoundAfterHitBanner(); }));
    }
    // Mirrors the start height across p: from s = (100, 50) with p = (300, 400) the target becomes
    // (100, 750), so the bubble leaves the wall at the angle it came in. actionMoveDone() reads
    // this when the flight ends.
    reflectTarget = Point(s.x, 2 * p.y - s.y);
    if (withDone) steps.push_back(engine::CallFunc::create([this] { actionMoveDone(); }));
    runAction(engine::Sequence::create(steps));
}

void Pop::actionMoveDone() {
    // A bubble that still has the shooter's row and column has no cell yet, so it bounces on; any
    // other one goes into the matrix.
    if (row == BoardGeometry::POP_THROWABLE_ROW && col == BoardGeometry::POP_THROWABLE_COL) {
        // A squash against the wall before the bounce.
        Point first = getPosition().x < reflectTarget.x ? Point(-30, 0) : Point(30, 0);
        // A mirrored target to the right means the wall is on the left, so the squash goes to -30.
        // The second move undoes the first, and the next throw starts from the same point.
        runAction(engine::Sequence::create(engine::MoveBy::create(0.03f, first), engine::MoveBy::create(0.03f, -first),
                                           engine::CallFunc::create([this] { actionHitBannerDone(); })));
        return;
    }
    if (PopMatrix* m = matrix()) m->push2Matrix(this);
}

void Pop::actionHitBannerDone() {
    throwUp(reflectTarget);
}

void Pop::joinToMatrix() {
    PopMatrix* m = matrix();
    if (!m) return;
    // Comes before the target is computed, because the target is read from row and col as they
    // stand after the insertion.
    m->insertPop(this);
    Point s = getPosition();
    Point target = convertRowColToPosition(row, col);
    float v = static_cast<float>(POP_VELOCITY);
    engine::FiniteTimeAction* done = engine::CallFunc::create([this] { actionJoinToMatrixDone(); });
    if (bothNonZero(collideCirclePoint)) {
        runAction(engine::Sequence::create(engine::MoveTo::create(MathUtils::getPointPointDistance(s, collideCirclePoint) / v, collideCirclePoint),
                                           engine::MoveTo::create(MathUtils::getPointPointDistance(collideCirclePoint, target) / v, target),
                                           done));
    } else {
        runAction(engine::Sequence::create(engine::MoveTo::create(MathUtils::getPointPointDistance(s, target) / v, target), done));
    }
}

void Pop::actionJoinToMatrixDone() {
    PopMatrix* m = matrix();
    if (!m) return;
    // Read before push2Matrix(), which may change the state of the board. The event is posted
    // after the push, so listeners find the bubble already handed over.
    bool over = m->isGameOver() && !(layer && layer->getIsUsingToolsLeft());
    m->push2Matrix(this);
    if (over)
        engine::NotificationCenter::getInstance()->postNotification(BoardEvents::GAME_EVENT,
                                                                    BoardEvents::MATRIX_GAME_OVER);
}
