#pragma once

#include "engine/base/Geometry.h"

// Constants and formulas that place the 10-column hexagonal grid in the 614 x 1024 design layer (y upward).
struct BoardGeometry {
    static constexpr int POP_COLUMN_COUNT = 10;
    static constexpr int POP_MAX_ROW_COUNT = 14;
    static constexpr int POP_THROWABLE_ROW = 15;
    static constexpr int POP_THROWABLE_COL = 5;
    static constexpr int POP_NEXT_COL = 1;
    static constexpr int ROW_ALIGN_COUNT = 16;
    static constexpr int ROW_ALIGN_LEFT = 1;
    static constexpr int ROW_ALIGN_RIGHT = -1;
    // Result of a neighbour lookup outside the grid.
    static constexpr int INVALID_COLUMN = -110;

    static constexpr float DESIGN_WIDTH = 614.0f;
    static constexpr float DESIGN_HEIGHT = 1024.0f;
    static constexpr int POP_SIZE = 58;
    static constexpr float POP_NODE_SIZE = 50.0f;
    static constexpr float POP_ROW_HEIGHT = static_cast<float>(58 * 0.8660254037844386);
    static constexpr float PAGE_SIDE_WIDTH = (614.0f - 10 * 58.0f - 29.0f) / 2.0f;
    static constexpr float LEFT_BANNER = PAGE_SIDE_WIDTH + 29.0f;
    static constexpr float RIGHT_BANNER = 614.0f - PAGE_SIDE_WIDTH - 29.0f;
    static constexpr float OCCLUDER_LENGTH_NORMAL = 88.0f;
    static constexpr float OCCLUDER_LENGTH_NARROW = 143.0f;
    // The ceiling stays at the normal band's value on narrow screens too.
    static constexpr float TOP_BANNER = 1024.0f - 29.0f - OCCLUDER_LENGTH_NORMAL;
    static constexpr float BOTTOM_BANNER = 100.0f;
    // From the formula: the printed 41.857639 disagrees with it.
    static constexpr float POP_CLIP_WIDTH = static_cast<float>(58 * 0.8660254037844386 * 0.8333333);
    static constexpr float NARROW_SCREEN_RATIO = 0.5996094f;

    // Row change and column offsets (for right- and left-aligned rows) per neighbour direction 0..10
    // (0 itself; 2..7 the six touching cells).
    struct NeighborStep {
        int rowChange;
        int offsetAlignedRight;
        int offsetAlignedLeft;
    };
    static constexpr NeighborStep NEIGHBOR_STEPS[11] = {
        {0, 0, 0},     // 0 itself
        {1, -1, -2},   // 1 lower, two to the left
        {1, 0, -1},    // 2 lower left
        {1, 1, 0},     // 3 lower right
        {0, -1, -1},   // 4 left
        {0, 1, 1},     // 5 right
        {-1, 0, -1},   // 6 upper left
        {-1, 1, 0},    // 7 upper right
        {-1, 2, 1},    // 8 upper, two to the right
        {1, 2, 1},     // 9 lower, two to the right
        {-1, -1, -2},  // 10 upper, two to the left
    };

    static int neighborRowChange(int seq) { return seq < 0 || seq > 10 ? 0 : NEIGHBOR_STEPS[seq].rowChange; }
    // New column for a neighbour of (row, col) in a row with the given alignment, or INVALID_COLUMN.
    static int neighborColumn(int row, int col, int rowAlign, int seq) {
        if (seq < 0 || seq > 10) return INVALID_COLUMN;
        const NeighborStep& step = NEIGHBOR_STEPS[seq];
        int newRow = row + step.rowChange;
        int newCol = col + (rowAlign == ROW_ALIGN_LEFT ? step.offsetAlignedLeft : step.offsetAlignedRight);
        if (newRow < 0 || newRow >= POP_MAX_ROW_COUNT || newCol < 0 || newCol >= POP_COLUMN_COUNT) return INVALID_COLUMN;
        return newCol;
    }

    static float rowAlignOffset(int rowAlign) {
        return rowAlign == ROW_ALIGN_LEFT ? PAGE_SIDE_WIDTH : PAGE_SIDE_WIDTH + POP_SIZE / 2.0f;
    }
    // Top-left corner of a cell's 50 x 50 node.
    static engine::Point cellCorner(int row, int col, int rowAlign, float occluderLength) {
        return {static_cast<float>(POP_SIZE * col) + rowAlignOffset(rowAlign),
                DESIGN_HEIGHT - (static_cast<float>(row) * POP_ROW_HEIGHT + occluderLength)};
    }
    // Centre of a cell.
    static engine::Point cellCentre(int row, int col, int rowAlign, float occluderLength) {
        engine::Point corner = cellCorner(row, col, rowAlign, occluderLength);
        return {corner.x + POP_NODE_SIZE / 2.0f, corner.y - POP_NODE_SIZE / 2.0f};
    }
    // The area the grid may occupy: 614 wide, from the top down to row 13's lower edge.
    static engine::Rect matrixRect(float occluderLength);

    // Alignment after n rows were pushed in at the top: rows move down with their alignment and each new row k
    // takes that of row k + 2, so rows keep alternating.
    static void pushRowAlign(int (&rowAlign)[ROW_ALIGN_COUNT], int n);
    static void initRowAlign(int (&rowAlign)[ROW_ALIGN_COUNT]);
};
