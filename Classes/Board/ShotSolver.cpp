/*
 * Works out where a shot comes to rest from straight lines alone, without changing the grid.
 * solveStep lets searchRows try the rows from the bottom up: calculateLineCollide finds the bubble
 * the line meets in a row, sorts its empty neighbours by distance from the touch point, and
 * stopSeq picks a cell or lets the shot pass. When no row stops the shot, bannerStep ends the
 * flight at the ceiling or a wall, and solvePath repeats the step from each wall point. y grows
 * upwards while row numbers grow downwards.
 */
#include "Classes/Board/ShotSolver.h"

#include <algorithm>
#include <cmath>

#include "Classes/Board/BoardLog.h"
#include "framework/Utils/MathUtils.h"

using engine::Point;

namespace {

constexpr float H = BoardGeometry::POP_ROW_HEIGHT;

bool cellEmpty(const GridModel& g, int row, int col) {
    return col != BoardGeometry::INVALID_COLUMN && GridModel::inside(row, col) && !g.isOccupied(row, col);
}

bool cellInvalidOrOccupied(const GridModel& g, int row, int col) {
    return col == BoardGeometry::INVALID_COLUMN || !GridModel::inside(row, col) || g.isOccupied(row, col);
}

// The neighbours of the hit bubble as the stop rules see them, named from the side the shot comes from: a shot
// moving right and one moving left follow the same rules, mirrored.
struct StopSide {
    int home;     // lower cell on the near side: where the shot stops by default
    int away;     // lower cell on the far side
    int side;     // cell beside, near side
    int farSide;  // cell beside, far side
    int upSide;   // upper cell, near side
    int upFar;    // the cell up and two across on the far side
    bool rightward;
};

constexpr StopSide MOVING_RIGHT{2, 3, 4, 5, 6, 8, true};
constexpr StopSide MOVING_LEFT{3, 2, 5, 4, 7, 10, false};

// Takes the candidates nearest first and returns at the first rule that settles on a cell;
// continue leaves the choice to the next nearest. Candidates are empty cells, but a rule may
// return a cell other than the one in hand, so that cell is tested for emptiness first. NO_STOP
// means the shot slips past this bubble and searchRows goes on to the row above.
int stopSeq(const GridModel& g, int r, int col, const ShotSolver::Candidate* cands, int count, Point s, Point t,
            const StopSide& k) {
    Point m = g.position(r, col);
    Point f = MathUtils::getPointLinePedal(m, s, t);
    float d = MathUtils::getPointLineDistance(m, s, t);
    int awayCol = g.neighborColumn(r, col, k.away);
    int sideCol = g.neighborColumn(r, col, k.side);
    int upFarCol = g.neighborColumn(r, col, k.upFar);
    bool homeEmpty = cellEmpty(g, r + 1, g.neighborColumn(r, col, k.home));
    // Where the line passes the hit bubble's centre: beyond it in the flight direction, or short of it (neither
    // when level with it).
    bool beyond = k.rightward ? f.x > m.x : f.x < m.x;
    bool shortOf = k.rightward ? f.x < m.x : f.x > m.x;
    for (int i = 0; i < count; ++i) {
        const int seq = cands[i].seq;
        if (seq == k.home) {
            if (d < ShotSolver::QUARTER_POP) return k.home;
            // The line passes the centre on the far side and the far lower cell is free, so the
            // near one is given up; the far one comes later in the list.
            if (cellEmpty(g, r + 1, awayCol) && beyond) continue;
            if (cellInvalidOrOccupied(g, r, sideCol)) return k.home;
            if (shortOf) continue;
            return k.home;
        }
        if (seq == k.away || seq == k.side) {
            if (homeEmpty && d < ShotSolver::QUARTER_POP) return k.home;
            return seq;
        }
        if (seq == k.farSide) {
            if (homeEmpty && d < ShotSolver::HALF_POP) return k.home;
            if (cellInvalidOrOccupied(g, r + 1, awayCol)) continue;
            // The lower far cell is known to be empty here, so it can be returned in place of
            // farSide. A line level with the centre or short of it falls through to the next
            // candidate.
            if (beyond) return cellInvalidOrOccupied(g, r - 1, upFarCol) ? k.farSide : k.away;
        } else if (seq == k.upSide) {
            if (homeEmpty && d < ShotSolver::HALF_POP) return k.home;
            if (cellInvalidOrOccupied(g, r, sideCol)) continue;
            if (shortOf) return k.upSide;
        }
    }
    return ShotSolver::NO_STOP;
}

}  // namespace

// Makes the same ceiling and wall tests as bannerStep but ignores the bubbles, so it refuses a
// line that bannerStep would end as Outside.
bool ShotSolver::shouldThrow(const GridModel& grid, Point start, Point point) {
    Point x = MathUtils::getLineIntersect(start, point, Point(10, BoardGeometry::TOP_BANNER),
                                          Point(1000, BoardGeometry::TOP_BANNER));
    if (x.x >= BoardGeometry::LEFT_BANNER && x.x <= BoardGeometry::RIGHT_BANNER) return true;
    float wallX = start.x < point.x ? BoardGeometry::RIGHT_BANNER : BoardGeometry::LEFT_BANNER;
    Point w = MathUtils::getLineIntersect(start, point, Point(wallX, 10), Point(wallX, 1000));
    return grid.matrixRect().containsPoint(w);
}

// atan gives -90 to 90 degrees, so negative results are turned by half a circle: dx = -1, dy = 1
// gives -45, becomes 135, and 135 / 36 = 3.75 is cut to sector 3. A vertical aim would divide by
// zero and is set to 90 degrees, sector 2.
void ShotSolver::throwDirection(Point start, Point point, float& angle, int& sector) {
    float a = 0.0f;
    if (point.x - start.x == 0.0f) {
        a = 1.5707964f;
    } else {
        a = std::atan((point.y - start.y) / (point.x - start.x));
        if (a < 0.0f) a += static_cast<float>(M_PI);
    }
    angle = a * 180.0f / static_cast<float>(M_PI);
    sector = static_cast<int>(angle / 36.0f);
}

bool ShotSolver::hasCollide(Point centre, Point start, Point target) {
    return MathUtils::getPointLineDistance(centre, start, target) < BoardGeometry::POP_CLIP_WIDTH;
}

int ShotSolver::ceilingColumn(const GridModel& grid, float x) {
    float offset = BoardGeometry::rowAlignOffset(grid.rowAlign[0]);
    // Truncation puts a point less than one pitch left of the first cell into column 0, not -1.
    return static_cast<int>((x - BoardGeometry::PAGE_SIDE_WIDTH - offset) / static_cast<float>(BoardGeometry::POP_SIZE));
}

int ShotSolver::leftRightStopSeq(const GridModel& g, int r, int col, const Candidate* cands, int count, Point s,
                                 Point t) {
    return stopSeq(g, r, col, cands, count, s, t, MOVING_RIGHT);
}

int ShotSolver::rightLeftStopSeq(const GridModel& g, int r, int col, const Candidate* cands, int count, Point s,
                                 Point t) {
    return stopSeq(g, r, col, cands, count, s, t, MOVING_LEFT);
}

int ShotSolver::calculateLineCollide(const GridModel& g, int b, Point s, Point t, int& hitCol, Point& contact) {
    hitCol = -1;
    bool rightward = s.x < t.x;
    // Scans from the side the shot comes from, so the first bubble touched is the one met first.
    // An exactly vertical shot counts as leftward and starts at the right.
    for (int i = 0; i < GridModel::COLS; ++i) {
        int c = rightward ? i : GridModel::COLS - 1 - i;
        if (!g.isOccupied(b, c)) continue;
        if (hasCollide(g.position(b, c), s, t)) {
            BOARD_LOG("======>colides pop row:%d col%d", b, c);
            hitCol = c;
            break;
        }
    }
    if (hitCol < 0) return NO_STOP;

    Point k = MathUtils::getFirstPointLineCircleTangencyCentrePoint(g.position(b, hitCol), s, t,
                                                                     BoardGeometry::POP_CLIP_WIDTH);
    Candidate cands[6];
    float dist[6];
    int n = 0;
    for (int seq = 2; seq <= 7; ++seq) {
        int nc = g.neighborColumn(b, hitCol, seq);
        if (nc == BoardGeometry::INVALID_COLUMN) continue;
        int nr = b + BoardGeometry::neighborRowChange(seq);
        if (g.isOccupied(nr, nc)) continue;
        // A candidate keeps the centre bubble's row: it is sorted by the position at that row.
        cands[n] = {seq, g.position(b, nc)};
        // Neighbours below and above that share a column tie here, as both are measured at row b;
        // the stable sort then keeps the lower one (2 or 3) ahead of the upper one (6 or 7).
        dist[n] = MathUtils::getPointPointDistance(cands[n].position, k);
        ++n;
    }
    // Stable insertion sort by distance: equal distances keep ascending seq order.
    for (int i = 1; i < n; ++i) {
        Candidate c = cands[i];
        float dv = dist[i];
        int j = i - 1;
        while (j >= 0 && dist[j] > dv) {
            cands[j + 1] = cands[j];
            dist[j + 1] = dist[j];
            --j;
        }
        cands[j + 1] = c;
        dist[j + 1] = dv;
    }
    int seq = NO_STOP;
    if (n == 0) {
        BOARD_LOG("======>no seq found");
    } else {
        for (int i = 0; i < n; ++i) BOARD_LOG("======>the vector[%d]   distance :%f seq %d ", i, dist[i], cands[i].seq);
        seq = rightward ? leftRightStopSeq(g, b, hitCol, cands, n, s, t) : rightLeftStopSeq(g, b, hitCol, cands, n, s, t);
        BOARD_LOG("======>the seq is %d   center is:row %d col %d", seq, b, hitCol);
        if (seq != NO_STOP) contact = k;
    }
    if (seq < 0) return NO_STOP;
    int c = g.neighborColumn(b, hitCol, seq);
    // The row is folded into the code: column 4 gives 4 for the row below, -14 for the same row
    // and -24 for the row above. Columns must stay under 10, or the ranges would overlap.
    if (seq == 2 || seq == 3) return c;
    if (seq == 4 || seq == 5) return -10 - c;
    return -20 - c;
}

bool ShotSolver::searchRows(const GridModel& g, Point s, Point t, Step& step) {
    // Hits in the bottom row are not searched, because a stop below one of its bubbles would need
    // a row off the grid.
    for (int b = GridModel::ROWS - 2; b >= 0; --b) {
        float rowTop = (BoardGeometry::DESIGN_HEIGHT - static_cast<float>(b) * H - 29.0f) + 29.0f;
        // After a bounce the flight starts higher up, and rows whose top lies at or below the
        // start are already behind it.
        if (s.y >= rowTop) continue;
        int hitCol = -1;
        Point contact;
        int code = calculateLineCollide(g, b, s, t, hitCol, contact);
        if (hitCol >= 0) {
            // Written even when this row does not stop the shot, so a higher row's hit replaces a
            // lower one and is kept in a ceiling or wall result.
            step.hitRow = b;
            step.hitCol = hitCol;
        }
        if (code == NO_STOP) continue;
        int which = 0;
        if (code >= 0) {
            step.row = b + 1;
            step.col = code;
            which = 1;
        } else if (code >= -19 && code <= -10) {
            step.row = b;
            step.col = -code - 10;
            which = 2;
        } else {
            step.row = b - 1;
            step.col = -code - 20;
            which = 3;
        }
        step.kind = Step::Kind::Cell;
        step.contact = contact;
        if (g.isOccupied(step.row, step.col)) {
            step.occupiedCell = true;
            BOARD_LOG("======>bad we we shouldn't hrere%d", which);
        }
        return true;
    }
    return false;
}

void ShotSolver::bannerStep(const GridModel& g, Point s, Point t, Step& step) {
    Point x = MathUtils::getLineIntersect(s, t, Point(10, BoardGeometry::TOP_BANNER), Point(1000, BoardGeometry::TOP_BANNER));
    if (x.x >= BoardGeometry::LEFT_BANNER && x.x <= BoardGeometry::RIGHT_BANNER) {
        step.kind = Step::Kind::Ceiling;
        step.row = 0;
        step.col = ceilingColumn(g, x.x);
        step.contact = x;
        if (g.isOccupied(0, step.col)) {
            // A ceiling cell can be taken when every stop rule passed over row 0's bubble; landing there would
            // overwrite (and lose) it, so the nearest empty cell of the top rows is taken instead.
            float best = 1e30f;
            int bestRow = -1, bestCol = -1;
            // Rows are searched in overlapping pairs, 0 and 1, then 1 and 2. The first pair with
            // an empty cell ends the search, and the cell nearest to the ceiling point wins. A
            // full grid leaves bestRow at -1.
            for (int r = 0; r < GridModel::ROWS && bestRow < 0; r += 1) {
                for (int rr = r; rr <= r + 1 && rr < GridModel::ROWS; ++rr)
                    for (int c = 0; c < GridModel::COLS; ++c) {
                        if (g.isOccupied(rr, c)) continue;
                        float dd = MathUtils::getPointPointDistance(g.position(rr, c), x);
                        if (dd < best) { best = dd; bestRow = rr; bestCol = c; }
                    }
            }
            BOARD_LOG("======>ceiling cell (0, %d) taken, landing at (%d, %d)", step.col, bestRow, bestCol);
            if (bestRow >= 0) {
                step.kind = Step::Kind::Cell;
                step.row = bestRow;
                step.col = bestCol;
            } else {
                step.occupiedCell = true;
            }
        }
        return;
    }
    float wallX = s.x < t.x ? BoardGeometry::RIGHT_BANNER : BoardGeometry::LEFT_BANNER;
    Point w = MathUtils::getLineIntersect(s, t, Point(wallX, 10), Point(wallX, 1000));
    step.contact = w;
    if (g.matrixRect().containsPoint(w)) {
        step.kind = Step::Kind::Wall;
        // Mirrors the start across the height of the wall point: a start at (300, 100) and a wall
        // point at y = 400 give the target (300, 700).
        step.reflectTarget = Point(s.x, 2 * w.y - s.y);
    } else {
        step.kind = Step::Kind::Outside;
    }
}

ShotSolver::Step ShotSolver::solveStep(const GridModel& g, Point s, Point t) {
    Step step;
    if (!searchRows(g, s, t, step)) bannerStep(g, s, t, step);
    return step;
}

// points ends up with bounces + 2 entries. When the bounce limit cuts the path short, last still
// has the kind Wall and the final point lies on that wall.
ShotSolver::Path ShotSolver::solvePath(const GridModel& g, Point s, Point t, int maxBounces) {
    Path path;
    path.points.push_back(s);
    for (;;) {
        Step step = solveStep(g, s, t);
        path.points.push_back(step.contact);
        path.last = step;
        if (step.kind != Step::Kind::Wall || path.bounces >= maxBounces) break;
        ++path.bounces;
        t = step.reflectTarget;
        s = step.contact;
    }
    return path;
}
