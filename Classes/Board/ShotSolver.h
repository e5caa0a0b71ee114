#pragma once

#include <vector>

#include "Classes/Board/GridModel.h"

// Where a shot comes to rest, computed from straight lines at the throw and at each wall bounce.
// Pure functions over a GridModel; the animated shot calls them step by step.
class ShotSolver {
public:
    // Integer halves and quarters of the bubble pitch, compared as floats.
    static constexpr float QUARTER_POP = static_cast<float>(BoardGeometry::POP_SIZE / 4);
    static constexpr float HALF_POP = static_cast<float>(BoardGeometry::POP_SIZE / 2);
    // Row-search codes: c >= 0 row below column c; -10 - c same row; -20 - c row above.
    static constexpr int NO_STOP = -100;

    // One straight flight from start towards target.
    struct Step {
        enum class Kind {
            Cell,     // stops next to a grid bubble
            Ceiling,  // stops under the ceiling in row 0
            Wall,     // reaches a side wall inside the grid area and continues to reflectTarget
            Outside,  // reaches a side wall below the grid area: the bubble stays where it is
        };
        Kind kind = Kind::Outside;
        int row = -1;
        int col = -1;
        // Where the shot first touched a bubble, the ceiling or a wall.
        engine::Point contact;
        // The grid bubble the line met last (collidedPop), or -1.
        int hitRow = -1;
        int hitCol = -1;
        engine::Point reflectTarget;
        // The row search named an occupied cell (never expected; logged).
        bool occupiedCell = false;
    };

    // A whole shot with every bounce.
    struct Path {
        std::vector<engine::Point> points;  // start, each wall point, then the contact point of the landing
        Step last;
        int bounces = 0;
    };

    // Whether aiming from start at point can fire (the line meets the ceiling between the walls, or a wall
    // inside the grid area).
    static bool shouldThrow(const GridModel& grid, engine::Point start, engine::Point point);
    // Direction in degrees (0..180) and its sector (angle / 36 truncated).
    static void throwDirection(engine::Point start, engine::Point point, float& angle, int& sector);

    static Step solveStep(const GridModel& grid, engine::Point start, engine::Point target);
    // The two halves of a step: the row search (rows 12 up to 0; true when it found a stop cell) and the ceiling
    // or wall when it found none. The row search records the last bubble the line met in hitRow/hitCol.
    static bool searchRows(const GridModel& grid, engine::Point start, engine::Point target, Step& step);
    static void bannerStep(const GridModel& grid, engine::Point start, engine::Point target, Step& step);
    static Path solvePath(const GridModel& grid, engine::Point start, engine::Point target, int maxBounces = 64);

    // The pieces of solveStep, public for tests and the animated chain.
    static bool hasCollide(engine::Point centre, engine::Point start, engine::Point target);
    // Row search in row b: the stop-cell code, with the hit bubble's column (or -1) and the contact point.
    static int calculateLineCollide(const GridModel& grid, int row, engine::Point start, engine::Point target,
                                    int& hitCol, engine::Point& contact);
    // Ceiling cell column for a ceiling point (truncated toward zero).
    static int ceilingColumn(const GridModel& grid, float x);

    struct Candidate {
        int seq;
        engine::Point position;
    };
    // The stop rules for a shot moving right (left) that hit the bubble at (row, col); candidates sorted by distance.
    static int leftRightStopSeq(const GridModel& grid, int row, int col, const Candidate* cands, int count,
                                engine::Point start, engine::Point target);
    static int rightLeftStopSeq(const GridModel& grid, int row, int col, const Candidate* cands, int count,
                                engine::Point start, engine::Point target);
};
