// The vacuum booster's effect on the board: every bubble is sucked in.
#include "Classes/Board/BoardEvents.h"
#include "Classes/Board/BoardHost.h"
#include "Classes/Board/Pop.h"
#include "Classes/Board/PopMatrix.h"
#include "Classes/Tools/ToolVacuum.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Sprite.h"
#include "framework/Utils/MathUtils.h"

namespace {

constexpr int SOUND_VORTEX = 37;
// Seconds per point of distance: a bubble 300 points away waits 0.6 s and flies 0.3 s, so nearer
// bubbles leave and arrive first.
constexpr float WAIT_PER_POINT = 0.002f;
constexpr float FLIGHT_PER_POINT = 0.001f;
constexpr int VACUUM_ACTION_TAG = 2;

}  // namespace

// Takes the bubbles off the grid and sends them to the vacuum, or to (0, 0) if there is none. The
// farthest bubble has the longest wait and flight, so it reports VACUUM_DONE for the whole group.
void PopMatrix::reactToVacuum(ToolVacuum* vacuum) {
    canDisposePop = false;
    if (gameLayer) gameLayer->playSound(SOUND_VORTEX);
    actionBegin();
    const engine::Point centre = vacuum && vacuum->getVacuum() ? vacuum->getVacuum()->getPosition() : engine::Point(0, 0);
    std::vector<Pop*> pops;
    Pop* farthest = nullptr;
    // Lies below any real distance, so even a lone bubble exactly on the centre becomes the
    // farthest. On a tie the first one found keeps the role, so a single bubble reports.
    float farthestDistance = -1;
    for (auto& row : grid)
        for (Pop* p : row) {
            if (!p) continue;
            pops.push_back(p);
            const float d = MathUtils::getPointPointDistance(p->getPosition(), centre);
            if (d > farthestDistance) {
                farthestDistance = d;
                farthest = p;
            }
        }
    if (pops.empty()) {
        // Nothing to suck in: the effect still has to end, or the board would wait for it for ever.
        BoardEvents::postGameEvent(BoardEvents::VACUUM_DONE);
        return;
    }
    // Two separate passes: a bubble without a node arrives at once and may post VACUUM_DONE inside
    // the second loop, and by then the removal calls for all bubbles have been made.
    for (Pop* p : pops) removePopFromMatrix(p);
    for (Pop* p : pops) p->actionMoveToVacuum(centre, p == farthest);
}

void Pop::actionMoveToVacuum(engine::Point target, bool isFarthest) {
    markDeparting();
    const float d = MathUtils::getPointPointDistance(getPosition(), target);
    auto arrive = [this, isFarthest] {
        if (isFarthest) BoardEvents::postGameEvent(BoardEvents::VACUUM_DONE);
        actionDisapear();
    };
    if (!node) {
        arrive();
        return;
    }
    engine::Action* flight = engine::Sequence::create(engine::DelayTime::create(d * WAIT_PER_POINT),
                                                      engine::MoveTo::create(d * FLIGHT_PER_POINT, target),
                                                      engine::CallFunc::create(arrive));
    flight->setTag(VACUUM_ACTION_TAG);
    node->runAction(flight);
}
