/*
 * Checks where a shot goes, first on the solver alone and then on a running board. The solver
 * turns shooter and target into one step that ends at a cell, the ceiling or a wall; solvePath
 * chains such steps, mirroring the shot at each wall. The fixture tests fire the same targets
 * through the driver and compare the grid, and the last one runs the board's own row search beside
 * the solver's. Solver tests switch the static BoardLog flag off and must switch it back on.
 */
#include <cmath>

#include "BoardFixture.h"
#include "Classes/Board/BoardLog.h"
#include "Classes/Board/ShotSolver.h"

using engine::Point;

namespace {

const Point kShooter(317.5f, 1024.0f - 15 * BoardGeometry::POP_ROW_HEIGHT - 88.0f - 25.0f);

GridModel grid(const char* text) {
    GridModel g;
    std::string err;
    EXPECT_TRUE(g.fromText(text, &err)) << err;
    return g;
}

}  // namespace

TEST(ShotSolver, DirectionAndSector) {
    struct Row { Point target; float angle; int sector; const char* why; };
    // An angle of -1 marks a row that checks the sector only. Sectors count from 0 at the right,
    // through 2 straight up, to 4 at the left.
    const Row rows[] = {
        {Point(317.5f, 600), 90.0f, 2, "straight up"},
        {Point(600, 160), -1, 0, "just right of horizontal"},
        {Point(20, 160), -1, 4, "just left of horizontal"},
        {Point(500, 340), 45.0f, 1, "45 degrees to the right"},
    };
    for (const Row& r : rows) {
        float angle;
        int sector;
        ShotSolver::throwDirection(kShooter, r.target, angle, sector);
        if (r.angle >= 0) {
            EXPECT_NEAR(angle, r.angle, 0.3f) << r.why;
        }
        EXPECT_EQ(sector, r.sector) << r.why;
    }
}

TEST(ShotSolver, CeilingColumnTruncatesTowardZero) {
    GridModel g;
    // Row 0 aligned right: (x - 34) / 58; just inside the left wall the quotient is negative and truncates to 0.
    EXPECT_EQ(ShotSolver::ceilingColumn(g, 31.5f), 0);
    EXPECT_EQ(ShotSolver::ceilingColumn(g, 91.9f), 0);
    EXPECT_EQ(ShotSolver::ceilingColumn(g, 92.1f), 1);
    // (317.5 - 34) / 58 is 4.89 and becomes 4, not the nearest column 5; the straight shots to the
    // ceiling below rely on this.
    EXPECT_EQ(ShotSolver::ceilingColumn(g, 317.5f), 4);
    EXPECT_EQ(ShotSolver::ceilingColumn(g, 582.5f), 9);
    // A left-aligned row sits further left, so the same x of 317.5 now falls into column 5.
    g.rowAlign[0] = BoardGeometry::ROW_ALIGN_LEFT;
    EXPECT_EQ(ShotSolver::ceilingColumn(g, 582.5f), 9);
    EXPECT_EQ(ShotSolver::ceilingColumn(g, 317.5f), 5);
}

TEST(ShotSolver, StepsOnSmallBoards) {
    using K = ShotSolver::Step::Kind;
    BoardLog::enabled = false;
    struct Row { const char* board; Point target; K kind; int row, col; const char* why; };
    const Row rows[] = {
        {"", Point(317.5f, 600), K::Ceiling, 0, 4, "empty board, straight up: column by truncation"},
        {"", Point(31.5f, 907), K::Ceiling, 0, 0, "meets the ceiling exactly at the left wall"},
        {"", Point(31.4f, 907), K::Wall, -1, -1, "a tenth further left: the wall"},
        {"....1.....\n....1.....\n....1.....\n....1.....", Point(259.5f, 760.3f), K::Cell, 4, 4, "one bubble hit from the right: lower right"},
        {"......1...\n......1...\n......1...\n......1...", Point(375.5f, 760.3f), K::Cell, 4, 5, "one bubble hit from the left: lower left"},
        {"1111111111", Point(317.5f, 600), K::Cell, 1, 5, "straight up under a full row"},
        {"1111111111\n..........\n.....2....", Point(317.5f, 600), K::Cell, 3, 5, "the lowest bubble in the way wins"},
        {"..........\n..........\n..........\n..........\n..........\n..........\n..........\n..........\n..........\n..........\n..........\n..........\n..........\n....11....", Point(317.5f, 600), K::Ceiling, 0, 4, "row 13 is never searched"},
    };
    for (const Row& r : rows) {
        ShotSolver::Step s = ShotSolver::solveStep(grid(r.board), kShooter, r.target);
        EXPECT_EQ(s.kind, r.kind) << r.why;
        // A wall hit has no cell, so its row and column are left unchecked.
        if (r.row >= 0) {
            EXPECT_EQ(s.row, r.row) << r.why;
            EXPECT_EQ(s.col, r.col) << r.why;
        }
        EXPECT_FALSE(s.occupiedCell) << r.why;
        EXPECT_TRUE(std::isfinite(s.contact.x) && std::isfinite(s.contact.y)) << r.why;
    }
    BoardLog::enabled = true;
}

TEST(ShotSolver, BouncesOffTheWalls) {
    BoardLog::enabled = false;
    GridModel empty;
    // The shot meets the left wall at about y 748. Mirrored, it has 159 left to the ceiling at 907
    // and gets there at about x 109, and (109 - 34) / 58 truncates to column 1.
    ShotSolver::Path one = ShotSolver::solvePath(empty, kShooter, Point(200, 400));
    EXPECT_EQ(one.bounces, 1);
    EXPECT_EQ(one.last.kind, ShotSolver::Step::Kind::Ceiling);
    EXPECT_EQ(one.last.col, 1);
    EXPECT_FLOAT_EQ(one.points[1].x, BoardGeometry::LEFT_BANNER);

    // Flatter, so it meets the left wall at about y 345 and the right one at about 706, then
    // reaches the ceiling near x 275, which is column 4.
    ShotSolver::Path two = ShotSolver::solvePath(empty, kShooter, Point(100, 300));
    EXPECT_EQ(two.bounces, 2);
    EXPECT_EQ(two.last.col, 4);
    EXPECT_FLOAT_EQ(two.points[1].x, BoardGeometry::LEFT_BANNER);
    EXPECT_FLOAT_EQ(two.points[2].x, BoardGeometry::RIGHT_BANNER);
    EXPECT_GT(two.points[2].y, two.points[1].y);
    BoardLog::enabled = true;
}

TEST(ShotSolver, WhetherATouchFires) {
    GridModel g;
    EXPECT_TRUE(ShotSolver::shouldThrow(g, kShooter, Point(317.5f, 600)));
    // The left wall is met at about y 345, above the lower edge of the grid area, so a shot that
    // bounces still counts.
    EXPECT_TRUE(ShotSolver::shouldThrow(g, kShooter, Point(100, 300)));
    // Nearly flat: the right wall is met at y 209, below the grid area (which ends at 225.02).
    EXPECT_FALSE(ShotSolver::shouldThrow(g, kShooter, Point(614, kShooter.y + 58)));
}

TEST_F(BoardFixture, ShotsLandWhereTheSolverSays) {
    struct Row { const char* board; Point target; const char* expected; const char* why; };
    const Row rows[] = {
        {"..........", Point(317.5f, 600), "....2.....\n", "to the ceiling"},
        {"....1.....\n....1.....\n....1.....\n....1.....", Point(259.5f, 760.3f), "....1.....\n....1.....\n....1.....\n....1.....\n....2.....\n",
         "against one bubble from the right"},
        {"......1...\n......1...\n......1...\n......1...", Point(375.5f, 760.3f), "......1...\n......1...\n......1...\n......1...\n.....2....\n",
         "against one bubble from the left"},
        {"1111111111", Point(317.5f, 600), "1111111111\n.....2....\n", "along a full row"},
        {"", Point(200, 400), ".2........\n", "after one wall bounce"},
        {"", Point(100, 300), "....2.....\n", "after two wall bounces"},
    };
    // None of these boards holds a 2, so the shot cannot burst and stays in the grid where it
    // landed. The action must also be complete, or the board would refuse the next shot.
    for (const Row& r : rows) {
        EXPECT_EQ(shoot(r.board, 2, r.target), r.expected) << r.why;
        EXPECT_TRUE(m()->getIsActionComplete()) << r.why;
    }
}

TEST_F(BoardFixture, TooLowAndBelowTheGridFireNothing) {
    load("1.........");
    Pop* before = m()->throwPop;
    Point s = shooterPos();
    // The direction is steep enough; it is the height of 57, one short of the 58 that fires below,
    // that rejects the touch.
    driver->fire(Point(s.x + 10, s.y + 57));
    // 0 means the board was settled already and no frame had to run. An unchanged throwPop shows
    // that the bubble was not used up.
    EXPECT_EQ(driver->runUntilSettled(), 0);
    EXPECT_EQ(m()->throwPop, before);
    EXPECT_EQ(driver->countSound(1), 0);
    EXPECT_TRUE(m()->getIsActionComplete());

    // A touch whose wall point lies below the grid area is taken, but nothing flies.
    driver->fire(Point(614, s.y + 58));
    EXPECT_EQ(driver->runUntilSettled(), 0);
    EXPECT_EQ(m()->throwPop, before);
    EXPECT_EQ(driver->countSound(1), 0);
    EXPECT_EQ(driver->gridText(), "1.........\n");

    // 58 above fires.
    driver->fire(Point(s.x, s.y + 58));
    EXPECT_GE(driver->runUntilSettled(), 0);
    EXPECT_EQ(driver->countSound(1), 1);
    EXPECT_NE(m()->throwPop, before);
}

TEST_F(BoardFixture, StraightUpIsNeverNaN) {
    load("1111111111");
    driver->setShooter(2);
    driver->fire(up());
    // Taken before stepping, because the board puts another bubble into throwPop once this one is
    // spent.
    Pop* shot = m()->throwPop;
    driver->step(1);
    // Straight up the x difference is 0, so a slope computed by dividing through it would be
    // infinite or NaN and spoil the contact point.
    Point c = shot->getCollideCirclePoint();
    EXPECT_TRUE(std::isfinite(c.x) && std::isfinite(c.y));
    EXPECT_FLOAT_EQ(c.x, SHOOTER_X);
    EXPECT_GE(driver->runUntilSettled(), 0);
    EXPECT_EQ(driver->gridText(), "1111111111\n.....2....\n");
}

TEST(ShotSolver, AnOccupiedCeilingCellIsNeverOverwritten) {
    // The row search normally stops a shot below a row-0 bubble; should it ever fall through to the ceiling over
    // an occupied cell, the nearest empty cell of the top rows is taken instead of losing that bubble.
    BoardLog::enabled = false;
    GridModel g = grid("....1.....");
    ShotSolver::Step step;
    // Called directly, past the row search that would stop the shot earlier. At x 317.5 the
    // ceiling column is 4, the very cell the 1 occupies.
    ShotSolver::bannerStep(g, kShooter, Point(317.5f, 600), step);
    BoardLog::enabled = true;
    EXPECT_EQ(step.kind, ShotSolver::Step::Kind::Cell);
    EXPECT_FALSE(g.isOccupied(step.row, step.col));
    EXPECT_LE(step.row, 1);
}

TEST_F(BoardFixture, NarrowScreensMoveTheGridButNotTheCeiling) {
    // The aspect must be set before load, which lays out the board. The occluder grows from 88 to
    // 143, and the grid's lower edge sinks by the same 55, from 225.02 to 170.017, while
    // TOP_BANNER stays at 907.
    driver->windowAspect = 0.5f;
    load("..........");
    EXPECT_FLOAT_EQ(PopMatrix::OCCLUDER_LENGTH, 143.0f);
    EXPECT_FLOAT_EQ(PopMatrix::SCREEN_SIZE_HEIGHT_MARK, 20.0f);
    EXPECT_FLOAT_EQ(PopMatrix::TOP_BANNER, 907.0f);
    EXPECT_NEAR(m()->getMatrixRect().getMinY(), 170.017f, 1e-3);
    EXPECT_EQ(m()->throwPop->getRow(), 15);
    EXPECT_EQ(m()->throwPop->getCol(), 5);
    // The layout values are static and survive the board, so a new driver with the usual aspect
    // must bring them back to 88.
    driver.reset();
    driver = std::make_unique<BoardDriver>();
    load("..........");
    EXPECT_FLOAT_EQ(PopMatrix::OCCLUDER_LENGTH, 88.0f);
}

TEST_F(BoardFixture, BoardRowSearchStepsAgreeWithTheSolver) {
    struct Row { const char* board; Point target; const char* why; };
    const Row rows[] = {
        {"....1.....\n....1.....\n....1.....\n....1.....", Point(259.5f, 760.3f), "moving left onto a column"},
        {"......1...\n......1...\n......1...\n......1...", Point(375.5f, 760.3f), "moving right onto a column"},
        {"1111111111\n.1.1.1.1.1", Point(317.5f, 600), "straight up into a ragged row"},
    };
    for (const Row& r : rows) {
        load(r.board);
        Pop* pop = m()->throwPop;
        const Point s = pop->getPosition();
        const GridModel g = m()->snapshot();
        int hits = 0;
        // Starts at row 12 because row 13 is never searched. Rows without a hit are compared too:
        // the board must then report a null collided pop where the solver leaves -1.
        for (int row = 12; row >= 0; --row) {
            int hitCol = -1;
            Point contact;
            const int expected = ShotSolver::calculateLineCollide(g, row, s, r.target, hitCol, contact);
            EXPECT_EQ(m()->calculateLineCollide(row, pop, r.target), expected) << r.why << " row " << row;
            EXPECT_EQ(m()->getCollidedPop(), hitCol >= 0 ? m()->getPop(row, hitCol) : nullptr) << r.why;
            if (hitCol < 0) continue;
            ++hits;
            Pop* hit = m()->getPop(row, hitCol);
            EXPECT_TRUE(m()->hasCollide(hit, s, r.target)) << r.why;
            // The stop rules on the hit bubble's virtual neighbours, in seq order as the solver gets them here.
            std::vector<Pop*> cands;
            std::vector<ShotSolver::Candidate> plain;
            for (int seq = 2; seq <= 7; ++seq) {
                // A null result is a direction without a virtual neighbour and is skipped in both
                // lists, so cands and plain keep the same length and order and the two sides
                // choose among the same cells.
                if (Pop* v = m()->getPopVirtualNeighbor(hit, seq)) {
                    cands.push_back(v);
                    plain.push_back({v->getSeq(), v->getVPosition()});
                }
            }
            const int n = static_cast<int>(plain.size());
            // Both stop rules are compared whichever way the shot moves, so a difference shows
            // even in the rule this shot would not use.
            EXPECT_EQ(m()->calculateLeftRightPopStopPositionSeq(hit, cands, s, r.target),
                      ShotSolver::leftRightStopSeq(g, row, hitCol, plain.data(), n, s, r.target)) << r.why;
            EXPECT_EQ(m()->calculateRightLeftPopStopPositionSeq(hit, cands, s, r.target),
                      ShotSolver::rightLeftStopSeq(g, row, hitCol, plain.data(), n, s, r.target)) << r.why;
            // The virtual neighbours are handed to the caller, so they are released here, after
            // both rules have read them.
            for (Pop* v : cands) v->release();
        }
        // Without a hit the stop rules would never run and the test would pass without having
        // compared them.
        EXPECT_GT(hits, 0) << r.why;
    }
    EXPECT_FALSE(m()->hasCollide(nullptr, Point(0, 0), Point(1, 1)));
}
