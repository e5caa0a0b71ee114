// The board's reactions to the special bubbles: power, thunder (shock, lightning, the strike) and clear-all.
#include <cmath>
#include <vector>

#include "Classes/Board/BoardEvents.h"
#include "Classes/Board/BoardHost.h"
#include "Classes/Board/Pop.h"
#include "Classes/Board/PopMatrix.h"
#include "Classes/Board/RandomManager.h"
#include "Classes/Board/Special/PopPower.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Sprite.h"

using engine::Point;

namespace {

constexpr int SOUND_POWER = 36;
constexpr int SHOCK_TAG = 5;

float rowHeight(int row) {
    return -(static_cast<float>(row) * PopMatrix::POP_ROW_HEIGHT + PopMatrix::OCCLUDER_LENGTH);
}

}  // namespace

void Pop::actionShock(float delay, bool turn, bool reportDone) {
    // With no node to run actions on, the turn and the event happen at once, so a wait for
    // SHOCK_DONE still ends.
    if (!node) {
        if (turn) actionShockDone();
        if (reportDone) BoardEvents::postGameEvent(BoardEvents::SHOCK_DONE);
        return;
    }
    if (popInner) {
        popInner->setVisible(true);
        engine::Sprite* overlay = popInner;
        engine::Action* shock = engine::Sequence::create(
            engine::DelayTime::create(delay), engine::CallFunc::create([this, overlay] {
                if (auto* flicker = dynamic_cast<engine::ActionInterval*>(makeAnimate("pop_shocking", 0.15f)))
                    overlay->runAction(engine::RepeatForever::create(flicker));
            }));
        shock->setTag(SHOCK_TAG);
        overlay->runAction(shock);
    }
    // The shock lasts half a second after its delay. The turn goes before the report, so observers
    // of SHOCK_DONE find this bubble already turned.
    std::vector<engine::FiniteTimeAction*> steps{engine::DelayTime::create(delay + 0.5f)};
    if (turn) steps.push_back(engine::CallFunc::create([this] { actionShockDone(); }));
    if (reportDone) steps.push_back(engine::CallFunc::create([] { BoardEvents::postGameEvent(BoardEvents::SHOCK_DONE); }));
    if (turn || reportDone) node->runAction(engine::Sequence::create(steps));
}

void Pop::actionShockDone() {
    disguiseToType(POP_THUNDER, false);
}

void PopMatrix::reactToPowerPop(Pop* power) {
    if (gameLayer) gameLayer->playSound(SOUND_POWER);
    Point at = power->getPosition();
    for (auto& row : grid)
        for (Pop*& p : row) {
            if (!p) continue;
            Point d = p->getPosition() - at;
            if (std::sqrt(d.x * d.x + d.y * d.y) < PopPower::POWER_EFFECT_DISTANCE) {
                // p is a reference into the grid: the slot is emptied before the bubble
                // disappears, and hit keeps the pointer for that call.
                Pop* hit = p;
                p = nullptr;
                hit->actionDisapear();
            }
        }
}

// First of three steps: this one converts and shocks the bubbles, thunderShockDone runs the
// lightning and thunderLightingDone clears the grid. The row range and the pointers found here
// carry over to the later steps.
void PopMatrix::reactToThunderPop(Pop*) {
    canDisposePop = false;
    actionBegin();
    actionBegin();
    thunderFirstPop = nullptr;
    thunderTopRow = 15;
    thunderBottomRow = -1;
    if (!collidedPop) {
        if (lastJoinedPop) lastJoinedPop->actionShock(0, false, true);
        else BoardEvents::postGameEvent(BoardEvents::SHOCK_DONE);
        return;
    }
    const Pop_type k = collidedPop->getType();
    for (int r = 0; r < POP_MAX_ROW_COUNT; ++r)
        for (int c = 0; c < POP_COLUMN_COUNT; ++c) {
            Pop* p = grid[r][c];
            if (!p || p->getType() != k) continue;
            // The scan starts at row 0, so this is a bubble of the topmost struck row, which the
            // loop below shocks after the struck rows beneath it. It therefore reports for all of
            // them: on row 3 with bottom row 6, its delay is 0.3 and SHOCK_DONE follows at 0.8
            // seconds.
            if (!thunderFirstPop) thunderFirstPop = p;
            if (r < thunderTopRow) thunderTopRow = r;
            if (r > thunderBottomRow) thunderBottomRow = r;
        }
    if (lastJoinedPop && lastJoinedPop->getRow() > thunderBottomRow) thunderBottomRow = lastJoinedPop->getRow();
    // With struck rows 3 to 6 the top becomes 4, so other bubbles in row 3 stay. A single struck
    // row keeps its number, and its other bubbles fall too.
    if (thunderTopRow < thunderBottomRow) thunderTopRow += 1;

    bool reported = false;
    float e = 0.0f;
    for (int r = thunderBottomRow; r >= 0; --r, e += 0.1f) {
        for (int c = 0; c < POP_COLUMN_COUNT; ++c) {
            Pop*& cell = grid[r][c];
            if (!cell) continue;
            // A bubble converted in this pass reports thunder from now on: it is shocked here, once.
            if (cell->getType() == k) {
                // Both tests come before the conversion, which may replace the object; the grid,
                // thunderFirstPop and collidedPop must then all take the new pointer.
                bool first = cell == thunderFirstPop;
                bool isCollided = cell == collidedPop;
                Pop* replaced = cell;
                Pop::convertToType(replaced, POP_THUNDER);
                grid[r][c] = replaced;
                if (first) thunderFirstPop = replaced;
                if (isCollided) collidedPop = replaced;
                // The struck colour stays on show until actionShockDone puts the thunder look on.
                replaced->disguiseToType(k, false);
                replaced->actionShock(e, true, first);
                reported = reported || first;
            } else if (cell->getType() == POP_THUNDER) {
                bool first = cell == thunderFirstPop;
                cell->actionShock(e, true, first);
                reported = reported || first;
            }
        }
    }
    if (!reported) BoardEvents::postGameEvent(BoardEvents::SHOCK_DONE);
}

void PopMatrix::thunderShockDone() {
    if (!collidedPop) {
        BoardEvents::postGameEvent(BoardEvents::LIGHTING_DONE);
        return;
    }
    // If the collided bubble stood in the grid it has been converted, so k is now thunder, not the
    // struck colour.
    const Pop_type k = collidedPop->getType();
    float e = 0.0f;
    bool any = false;
    for (int r = thunderBottomRow; r >= thunderTopRow && r >= 0; --r, e += 0.05f) {
        any = true;
        if (gameLayer) gameLayer->actionOneLighting(rowHeight(r), e, r == thunderTopRow);
        for (Pop* p : grid[r])
            if (p && p->getType() != k) p->actionShock(e, false, false);
    }
    // Without a game layer, or with no row to light, the event is posted directly; the two
    // conditions exclude each other, so it goes out once.
    if (!gameLayer && any) BoardEvents::postGameEvent(BoardEvents::LIGHTING_DONE);
    if (!any) BoardEvents::postGameEvent(BoardEvents::LIGHTING_DONE);
}

void PopMatrix::thunderLightingDone() {
    if (!collidedPop) {
        if (lastJoinedPop && !lastJoinedPop->isErased()) {
            Pop* p = lastJoinedPop;
            removePopFromMatrix(p);
            p->actionDisapear();
        }
        return;
    }
    const Pop_type k = collidedPop->getType();
    std::vector<Pop*> bursting, falling;
    for (int r = POP_MAX_ROW_COUNT - 1; r >= 0; --r)
        for (int c = 0; c < POP_COLUMN_COUNT; ++c) {
            Pop* p = grid[r][c];
            if (!p) continue;
            // Bubbles of type k burst wherever they are, even above the top row; the others fall
            // from thunderTopRow down, including rows below the lightning.
            if (p->getType() == k) {
                bursting.push_back(p);
                grid[r][c] = nullptr;
            } else if (r >= thunderTopRow) {
                falling.push_back(p);
                grid[r][c] = nullptr;
            }
        }
    // The collided bubble can be among those about to burst, so the pointers are dropped first.
    collidedPop = nullptr;
    thunderFirstPop = nullptr;
    for (Pop* p : bursting) p->actionDisapear();
    for (Pop* p : falling) p->actionDrop(RandomManager::getGlobalRandom_0_1() * 0.2f);
}

void PopMatrix::reactToClearAllPop(Pop*) {
    actionBegin();
    // Row r passes 0.04 * r, so row 7 gets 0.28, the same figure as the pet animation's delay.
    for (int r = 0; r < POP_MAX_ROW_COUNT; ++r)
        for (Pop* p : grid[r])
            if (p) p->changeToType(POP_EGG, 0.04f * static_cast<float>(r));
    scheduleOnce(&PopMatrix::petClearAllPopAnimation, 0.28f, "petClearAllPopAnimation");
}
