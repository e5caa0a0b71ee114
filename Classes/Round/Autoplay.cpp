/*
 * Plays rounds by itself by sending taps through the same touch entry as a finger. On each frame
 * update deals first with a gold rush reminder, then with an active guide, and only then with a
 * shot. Once the board has been ready for the whole thinking time, chooseTarget tries aim angles
 * on a snapshot of the grid, landingValue scores where each shot would stop, and fire taps the
 * best target. The real board is changed only by the game's own reaction to the tap.
 */
#include "Classes/Round/Autoplay.h"

#include <algorithm>
#include <cmath>

#include "Classes/Board/BoardPet.h"
#include "Classes/Board/GroupSearch.h"
#include "Classes/Board/Pop.h"
#include "Classes/Board/PopMatrix.h"
#include "Classes/Board/ShotSolver.h"
#include "Classes/Round/GameLayer.h"
#include "Classes/UI/GoldLevelPopupLayer.h"
#include "Classes/UI/GuideBaseLayer.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"

using engine::Point;

namespace {

constexpr float AIM_RADIUS = 300.0f;
constexpr int FIRST_ANGLE = 10;
constexpr int LAST_ANGLE = 170;
constexpr int ANGLE_STEP = 2;
constexpr float PI = 3.14159265f;

}  // namespace

// A failed init drops the only reference at once; a successful one is handed to the autorelease
// pool, so the caller must retain the object or add it to a parent.
Autoplay* Autoplay::create() {
    auto* a = new Autoplay();
    if (a->init()) {
        a->autorelease();
        a->scheduleUpdate();
        return a;
    }
    a->release();
    return nullptr;
}

// Four popped and two left hanging at row 5 score 1000 + 60 - 5 = 1055, while a group of two there
// that does not pop scores 15. A smaller row number only breaks near ties.
int Autoplay::landingValue(const GridModel& grid, int row, int col, int kind) {
    if (!GridModel::inside(row, col)) return -1000000;
    GridModel g = grid;
    // Works on a copy, so trying a landing leaves the caller's grid intact. Kinds that are neither
    // plain nor bombs are placed as a colour, but the search still gets the real kind.
    g.set(row, col, isPlainPopType(kind) || isBombPopType(kind) ? kind : POP_COLOR_1);
    int range = kind == POP_BOMB_SMALL ? 1 : kind == POP_BOMB_LARGE ? 3 : GroupSearch::BOMB_EXPLODE_RANGE;
    GroupSearch::Result group = GroupSearch::search(g, row, col, kind, range, false);
    const int n = group.count();
    if (n >= GroupSearch::MIN_GROUP || isBombPopType(kind)) {
        // The group has to be emptied first, since findFloating looks for what hangs loose without
        // it.
        for (const auto& c : group.members) g.set(c.row, c.col, POP_NONE);
        int hanging = static_cast<int>(GroupSearch::findFloating(g).size());
        return 1000 + 10 * (n + hanging) - row;
    }
    return 10 * n - row;
}

Autoplay::Choice Autoplay::chooseTarget(const GridModel& grid, Point shooter, int kind) {
    Choice best;
    // For these two kinds only 90 degrees is tried, so the loop leaves after a single pass.
    const bool straightUp = kind == POP_POWER || kind == POP_CLEAR_ALL;
    for (int a = FIRST_ANGLE; a <= LAST_ANGLE; a += ANGLE_STEP) {
        const int angle = straightUp ? 90 : a;
        const float r = static_cast<float>(angle) * PI / 180.0f;
        Point target = shooter + Point(std::cos(r), std::sin(r)) * AIM_RADIUS;
        if (!ShotSolver::shouldThrow(grid, shooter, target)) {
            if (straightUp) break;
            continue;
        }
        ShotSolver::Path path = ShotSolver::solvePath(grid, shooter, target);
        const auto kindOfStop = path.last.kind;
        int value = 0;
        if (kindOfStop == ShotSolver::Step::Kind::Cell || kindOfStop == ShotSolver::Step::Kind::Ceiling)
            value = landingValue(grid, path.last.row, path.last.col, kind);
        else if (!straightUp)
            continue;
        // Being strict, the comparison keeps the earlier angle on a tie, which is the smaller one.
        if (!best.found || value > best.value) {
            best.found = true;
            best.value = value;
            best.target = target;
            best.row = path.last.row;
            best.col = path.last.col;
        }
        if (straightUp) break;
    }
    // Straight-up kinds get a target even when shouldThrow refused it, so update always has
    // something to fire for them.
    if (!best.found && straightUp) {
        best.found = true;
        best.target = shooter + Point(0, AIM_RADIUS);
    }
    return best;
}

bool Autoplay::readyToShoot(GameLayer* game) const {
    PopMatrix* m = game->getMatrix();
    if (!m || !game->isGameStart() || game->getIsGameOver() || game->isPaused()) return false;
    // A point other than (0, 0) is a shot still waiting to be carried out; another tap must not be
    // added to it.
    if (game->getPendingShotPoint().x != 0 || game->getPendingShotPoint().y != 0) return false;
    if (!GameLayer::isActionAllOver() || !m->getCanDisposePop() || !m->getThrowComplete()) return false;
    if (!m->getThrowPop() || !m->getIsSideshowComplete()) return false;
    return !m->getPet() || m->getPet()->getIsReadyForThrow();
}

void Autoplay::update(float dt) {
    GameLayer* game = GameLayer::getCurrent();
    if (!game) return;
    // Counted before the early returns, so time spent in guides and animations is included; the
    // cap keeps one long frame from adding a jump.
    if (!game->getIsRoundEnded()) roundSeconds += std::min(dt, GameLayer::MAX_FRAME_SECONDS);
    if (game->getisGoldRush() && !game->isGameStart()) {
        // The gold rush's reminder waits for its start button.
        if (engine::Node* container = game->getContainerLayer())
            for (engine::Node* child : container->getChildren())
                if (auto* reminder = dynamic_cast<GoldLevelPopupLayer*>(child)) reminder->startBtnCallback(nullptr);
        return;
    }
    if (GuideBaseLayer* guide = game->getActiveGuide()) {
        // A lesson is showing: do what it asks, a tap in its hole.
        if (guide->getParent() && !guide->getIsCompleted() && GameLayer::isActionAllOver()) tapInHole(guide);
        return;
    }
    if (!readyToShoot(game)) {
        // The wait must be unbroken: a single frame that is not ready starts it again.
        waited = 0;
        return;
    }
    waited += dt;
    if (waited < thinkSeconds) return;
    // Cleared even if no target is found, so the search over the angles is repeated after another
    // wait and not on every frame.
    waited = 0;
    PopMatrix* m = game->getMatrix();
    Choice c = chooseTarget(m->snapshot(), m->getThrowPop()->getPosition(), m->getThrowPop()->getType());
    if (c.found) fire(game, c.target);
}

// Counts taps delivered to the view, not shots that the game accepted.
void Autoplay::fire(GameLayer* game, Point boardTarget) {
    if (tapAt(game->convertToWorldSpace(boardTarget))) ++shotsFired;
}

void Autoplay::tapInHole(GuideBaseLayer* guide) {
    const engine::Rect hole = guide->getHoleWorldRect();
    tapAt(Point(hole.getMidX(), hole.getMidY()));
}

bool Autoplay::tapAt(Point design) {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    if (!view) return false;
    // The touch handlers are given window coordinates, so the design point is converted first.
    // Begin and end share one id, which makes them a single tap.
    Point px = view->convertToWindow(design);
    const intptr_t id = 0;
    const float x = px.x, y = px.y;
    view->handleTouchesBegin(1, &id, &x, &y);
    view->handleTouchesEnd(1, &id, &x, &y);
    return true;
}
