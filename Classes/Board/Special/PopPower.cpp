/*
 * Flies a bubble along a path worked out in full before it starts. flightPath gives the corner
 * points, throwUp turns them into a chain of moves, and a timer calls update during the flight so
 * that the matrix can react to the bubble's current place. throwUpDone stops the timer, asks for
 * the next bubble and erases this one.
 */
#include "Classes/Board/Special/PopPower.h"

#include <algorithm>
#include <cmath>

#include "Classes/Board/BoardEvents.h"
#include "Classes/Board/BoardGeometry.h"
#include "Classes/Board/PopMatrix.h"
#include "engine/actions/Actions.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/Sprite.h"
#include "framework/Utils/MathUtils.h"

using engine::Point;

namespace {

constexpr float TOP = static_cast<float>(BoardGeometry::DESIGN_HEIGHT);

// The point of the line a->b at the given x (or y).
Point atX(Point a, Point b, float x) {
    // A vertical line has no single answer and would divide by zero, so the end point's height is
    // used.
    if (b.x == a.x) return Point(x, b.y);
    float t = (x - a.x) / (b.x - a.x);
    return Point(x, a.y + (b.y - a.y) * t);
}

Point atY(Point a, Point b, float y) {
    if (b.y == a.y) return Point(b.x, y);
    float t = (y - a.y) / (b.y - a.y);
    return Point(a.x + (b.x - a.x) * t, y);
}

}  // namespace

std::vector<Point> PopPower::flightPath(Point start, Point target, float halfWidth) {
    Point d = target - start;
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    Point u = len > 0.0f ? Point(d.x / len, d.y / len) : Point(1, 0);
    // The screen diagonal is long enough for an upward segment to reach a wall or the top,
    // wherever on the screen it starts.
    const float reach = std::sqrt(static_cast<float>(BoardGeometry::DESIGN_WIDTH * BoardGeometry::DESIGN_WIDTH) +
                                  TOP * TOP);
    const float lo = halfWidth;
    const float hi = static_cast<float>(BoardGeometry::DESIGN_WIDTH) - lo;
    std::vector<Point> points{start};
    Point s = start;
    for (int segment = 0; segment <= POWER_MAX_REBOUNCE_TIMES; ++segment) {
        Point e = s + u * reach;
        Point p;
        bool last = false;
        if (e.x < lo || e.x > hi) {
            // The segment is cut at the wall first; if that point lies above the top, it is cut
            // again at the top and the flight ends.
            p = atX(s, e, std::clamp(e.x, lo, hi));
            if (p.y > TOP) {
                p = atY(s, p, TOP);
                last = true;
            }
        } else {
            p = atY(s, e, TOP);
            last = true;
        }
        points.push_back(p);
        u.x = -u.x;
        s = p;
        if (last) break;
    }
    return points;
}

void PopPower::throwUp(Point target) {
    isThrowPop = true;
    if (!node) {
        throwUpDone();
        return;
    }
    std::vector<Point> path = flightPath(getPosition(), target, getContentSize().width * 0.5f);
    std::vector<engine::FiniteTimeAction*> moves;
    for (size_t i = 1; i < path.size(); ++i) {
        // Time follows length, so the speed is the same on each segment: 750 units take 0.5 s.
        float t = MathUtils::getPointPointDistance(path[i - 1], path[i]) / static_cast<float>(POWER_POP_VELOCITY);
        moves.push_back(engine::MoveTo::create(t, path[i]));
    }
    moves.push_back(engine::CallFunc::create([this] { throwUpDone(); }));
    node->runAction(engine::Sequence::create(moves));
    node->schedule([this](float dt) { update(dt); }, "powerUpdate", UPDATE_INTERVAL);
}

void PopPower::update(float) {
    if (PopMatrix* m = matrix()) m->reactToPowerPop(this);
}

void PopPower::throwUpDone() {
    if (node) node->unschedule("powerUpdate");
    PopMatrix* m = matrix();
    if (m) {
        // The shooter slot is empty until the next bubble arrives.
        if (m->throwPop == this) m->throwPop = nullptr;
        m->fetchNewPop();
    }
    engine::NotificationCenter::getInstance()->postNotification(BoardEvents::GAME_EVENT, BoardEvents::POP_DISPOSE_DONE);
    // Comes last, as nothing of the bubble is used after it.
    eraseSelf();
}
