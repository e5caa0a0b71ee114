/*
 * Carries a shot from the touch to its landing, then scores it and removes what is left hanging. A
 * touch is tried as a bubble swap first and as a throw second. ShotSolver does the geometry on a
 * snapshot of the grid, and the methods here copy its answers into the Pop objects. For a pop that
 * has arrived, push2Matrix disposes of it and starts the next fetch. The bulk removals take pops
 * out of the grid before their animations start, so the grid does not wait for the visuals.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "Classes/Board/BoardAssets.h"
#include "Classes/Board/BoardEvents.h"
#include "Classes/Board/BoardHost.h"
#include "Classes/Board/BoardPet.h"
#include "Classes/Board/GroupSearch.h"
#include "Classes/Board/Pop.h"
#include "Classes/Board/PopMatrix.h"
#include "Classes/Board/RandomManager.h"
#include "Classes/Board/ScoreRules.h"
#include "Classes/Board/ShotSolver.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/Node.h"
#include "framework/Utils/DebugUtils.h"

using engine::Point;

void PopMatrix::touch(Point point) {
    if (!fetchComplete || !canDisposePop || !throwPop) return;
    if (exchangePop(point)) return;
    // False means that the touch lay too low to aim. A shot refused by shouldThrow counts as
    // handled and does not reach actionDone.
    if (!touchMatrix(point)) actionDone();
}

bool PopMatrix::touchMatrix(Point point) {
    if (!throwPop) return false;
    if (point.y < throwPop->getPosition().y + static_cast<float>(BoardGeometry::POP_SIZE)) return false;
    if (!shouldThrow(throwPop, point)) return true;
    if (gameLayer) gameLayer->playSound(1);
    throwPop->updateThrowDirection(point);
    if (pet) pet->reactToPopType(throwPop->getType());
    throwComplete = false;
    // Holds back a pending new row in update until THROW_COMPLETE, POP_DISPOSE_DONE or
    // LIGHTING_DONE sets it again.
    canDrop = false;
    throwPop->throwUp(point);
    if (pet) pet->actionThrow(throwPop);
    actionBegin();
    fetchComplete = false;
    return true;
}

bool PopMatrix::shouldThrow(Pop* pop, Point point) const {
    return pop && ShotSolver::shouldThrow(snapshot(), pop->getPosition(), point);
}

// Looks for the cell where the pop would stop on its way to target. collidedPop is set whenever
// the solver names a hit, even if it finds no landing cell and false is returned; the pop's row
// and column change only on success.
bool PopMatrix::intersectWithRowBanner(Pop* pop, Point target) {
    collidedPop = nullptr;
    ShotSolver::Step step;
    bool found = ShotSolver::searchRows(snapshot(), pop->getPosition(), target, step);
    if (step.hitRow >= 0) collidedPop = getPop(step.hitRow, step.hitCol);
    if (!found) return false;
    pop->updateRowCol(step.row, step.col);
    pop->setCollideCirclePoint(step.contact);
    return true;
}

int PopMatrix::calculateLineCollide(int row, Pop* pop, Point target) {
    int hitCol = -1;
    Point contact = pop->getCollideCirclePoint();
    const int code = ShotSolver::calculateLineCollide(snapshot(), row, pop->getPosition(), target, hitCol, contact);
    collidedPop = hitCol >= 0 ? getPop(row, hitCol) : nullptr;
    pop->setCollideCirclePoint(contact);
    return code;
}

namespace {
// Reduces pops to the sequence numbers and positions the solver reads. Null entries are dropped
// and the order is kept.
std::vector<ShotSolver::Candidate> solverCandidates(const std::vector<Pop*>& candidates) {
    std::vector<ShotSolver::Candidate> out;
    out.reserve(candidates.size());
    for (Pop* c : candidates)
        if (c) out.push_back({c->getSeq(), c->getVPosition()});
    return out;
}
}  // namespace

int PopMatrix::calculateLeftRightPopStopPositionSeq(Pop* hit, const std::vector<Pop*>& candidates, Point start,
                                                    Point target) const {
    if (!hit) return ShotSolver::NO_STOP;
    const auto cands = solverCandidates(candidates);
    return ShotSolver::leftRightStopSeq(snapshot(), hit->row, hit->col, cands.data(), static_cast<int>(cands.size()),
                                        start, target);
}

int PopMatrix::calculateRightLeftPopStopPositionSeq(Pop* hit, const std::vector<Pop*>& candidates, Point start,
                                                    Point target) const {
    if (!hit) return ShotSolver::NO_STOP;
    const auto cands = solverCandidates(candidates);
    return ShotSolver::rightLeftStopSeq(snapshot(), hit->row, hit->col, cands.data(), static_cast<int>(cands.size()),
                                        start, target);
}

bool PopMatrix::hasCollide(Pop* pop, Point start, Point target) const {
    return pop && ShotSolver::hasCollide(pop->getPosition(), start, target);
}

// Takes one step of the flight. A ceiling or cell hit ends it in the grid, a wall hit starts a new
// leg from the contact point, and a pop that goes outside just has the board's action ended.
void PopMatrix::hitBanner(Pop* pop, Point target) {
    ShotSolver::Step step;
    ShotSolver::bannerStep(snapshot(), pop->getPosition(), target, step);
    pop->setCollideCirclePoint(step.contact);
    switch (step.kind) {
        case ShotSolver::Step::Kind::Ceiling:
        case ShotSolver::Step::Kind::Cell:
            pop->updateRowCol(step.row, step.col);
            pop->joinToMatrix();
            break;
        case ShotSolver::Step::Kind::Wall:
            pop->startMove(step.contact, true);
            break;
        case ShotSolver::Step::Kind::Outside:
            actionDone();
            break;
    }
}

void PopMatrix::push2Matrix(Pop* pop) {
    actionBegin();
    lastJoinedPop = pop;
    pop->popDispose();
    // Reads matchStreak, so an erase reported during popDispose already counts towards a bomb for
    // this fetch.
    fetchNewPopAnimation();
}

// Three or more pops extend the combo. Bombs score with the current combo but neither raise nor
// break it. With a combo of 2 and n = 4, the combo becomes 3 and scoreOfRound is 4 * popScore(3,
// 4, bonus). With n <= 2 the combo and the streak go to 0, and both score fields keep their old
// values.
void PopMatrix::reportNumOfPopErased(int n, int kind) {
    float bonus = pet ? pet->getBonus() : 1.0f;
    int& c = numComboErase;
    if (isBombPopType(kind)) {
        scoreOfPop = ScoreRules::popScore(c, n, bonus);
        scoreOfRound = n * scoreOfPop;
        return;
    }
    if (n <= 2) {
        if (c > 4 && gameLayer) gameLayer->playSound(26);
        c = 0;
        matchStreak = 0;
        if (pet) pet->hideComboParticle();
        return;
    }
    c += 1;
    if (c == 1) {
        if (gameLayer) gameLayer->playSound(6);
    } else {
        engine::Node* board = gameLayer ? gameLayer->getBoardNode() : nullptr;
        Point at = Pop::getPositionOfRowCol(12, 5);
        if (board) {
            if (engine::Node* digits = DebugUtils::createPopUpLabelAtlas(std::to_string(c), BoardAssets::DIGITS_GREEN_BIG,
                                                                         57, 64, 0.75f, at, 0, 0.5f))
                board->addChild(digits, Pop::TIPS_ZORDER);
            if (engine::Node* word = DebugUtils::createPopUpLabelBMFont("Combo", BoardAssets::FONT_FUTURA_48, 1.0f,
                                                                        at + Point(0, -50), 0, 0.5f))
                board->addChild(word, Pop::TIPS_ZORDER);
        }
        if (gameLayer) gameLayer->playSound(c == 2 ? 7 : c == 3 ? 8 : c == 4 ? 9 : 10);
    }
    // Counted apart from the combo because fetchNewPopAnimation sets it back to 0 at three outside
    // a gold rush, while the combo runs on.
    matchStreak += 1;
    scoreOfPop = ScoreRules::popScore(c, n, bonus);
    scoreOfRound = n * scoreOfPop;
    if (c > max_combo) {
        max_combo = c;
        if (gameLayer) gameLayer->addDailyTaskCounter(DAILY_TASK_MAX_COMBO, c);
    }
    if (pet) pet->showComboParticle(c);
}

// Empties the cells of all floating pops first and starts the falls afterwards, so nothing a fall
// sets off finds a half-cleared grid. Each pop waits a random time of up to 0.2 s.
void PopMatrix::dropPopsInAir() {
    clearPopMark();
    std::vector<GroupSearch::Cell> floating = GroupSearch::findFloating(snapshot());
    std::vector<Pop*> falling;
    falling.reserve(floating.size());
    for (const auto& cell : floating) {
        Pop* p = grid[cell.row][cell.col];
        grid[cell.row][cell.col] = nullptr;
        if (p) falling.push_back(p);
    }
    clearPopMark();
    for (Pop* p : falling) p->actionDrop(RandomManager::getGlobalRandom_0_1() * 0.2f);
}

// Both bounds are inclusive. Pops that lose their hold through this are not dropped here.
void PopMatrix::clearLines(int firstRow, int lastRow) {
    firstRow = std::max(firstRow, 0);
    lastRow = std::min(lastRow, POP_MAX_ROW_COUNT - 1);
    for (int r = firstRow; r <= lastRow; ++r) {
        for (int c = 0; c < POP_COLUMN_COUNT; ++c) {
            Pop* p = grid[r][c];
            if (!p) continue;
            grid[r][c] = nullptr;
            p->actionDisapear(0.1f * static_cast<float>(c));
        }
    }
}

void PopMatrix::twinklePopsInRange(int firstRow, int lastRow, const char* doneEvent) {
    actionBegin();
    lastRow = std::min(lastRow, POP_MAX_ROW_COUNT - 1);
    firstRow = std::max(firstRow, 0);
    struct Entry {
        Pop* pop;
        float delay;
    };
    std::vector<Entry> entries;
    for (int r = firstRow; r <= lastRow; ++r) {
        for (int i = 0; i < POP_COLUMN_COUNT; ++i) {
            // Sweeps odd rows from the left and even rows from the right. The delay follows the
            // step i, not the column, so in row 0 the last column flashes at 0 s.
            int c = (r % 2 == 1) ? i : POP_COLUMN_COUNT - 1 - i;
            if (Pop* p = grid[r][c]) entries.push_back({p, 0.1f * static_cast<float>(i)});
        }
    }
    if (entries.empty()) {
        // Nothing to flash: the show still has to end, or the board would wait for it for ever.
        if (doneEvent) engine::NotificationCenter::getInstance()->postNotification(BoardEvents::GAME_EVENT, doneEvent);
        dropPopsInAir();
        return;
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        removePopFromMatrix(entries[i].pop);
        // Only the last entry gets the reporting flag, which is why the pops are collected before
        // any is removed.
        entries[i].pop->actionTwinkle(entries[i].delay, i + 1 == entries.size(), doneEvent);
    }
    dropPopsInAir();
}

void PopMatrix::twinkleAllPops(const char* doneEvent) {
    twinklePopsInRange(0, POP_MAX_ROW_COUNT - 1, doneEvent);
}

void PopMatrix::reactToRevive(float) {
    if (gameLayer) {
        gameLayer->playSound(38);
        gameLayer->actionShowRevive();
    }
    canDisposePop = false;
    twinkleAllPops(BoardEvents::REVIVE_DONE);
}

void PopMatrix::petClearAllPopAnimation(float) {
    // The same counter feeds the clear bonus: if it goes from 2 to 3 here, the next cleared board
    // pays 4 * 10000.
    numClears += 1;
    if (gameLayer) gameLayer->actionShowPetClearAll(numClears);
    canDisposePop = false;
    twinkleAllPops(BoardEvents::PET_CLEAR_ALL_DONE);
}
