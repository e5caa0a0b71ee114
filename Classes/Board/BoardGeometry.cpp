#include "Classes/Board/BoardGeometry.h"

engine::Rect BoardGeometry::matrixRect(float occluderLength) {
    float h = static_cast<float>(POP_SIZE) + 13.0f * POP_ROW_HEIGHT + occluderLength;
    return {0.0f, DESIGN_HEIGHT - h, DESIGN_WIDTH, h};
}

void BoardGeometry::pushRowAlign(int (&rowAlign)[ROW_ALIGN_COUNT], int n) {
    if (n <= 0) return;
    if (n > POP_MAX_ROW_COUNT - 1) n = POP_MAX_ROW_COUNT - 1;
    for (int r = POP_MAX_ROW_COUNT - 1; r >= n; --r) rowAlign[r] = rowAlign[r - n];
    // Row k + 2 is a grid row for every k when n < 13; with 13 new rows the top one would copy row 14, which does
    // not move with the grid, so it takes the alignment opposite to the row below instead.
    for (int k = n - 1; k >= 0; --k)
        rowAlign[k] = (k + 2 < POP_MAX_ROW_COUNT) ? rowAlign[k + 2] : -rowAlign[k + 1];
}

void BoardGeometry::initRowAlign(int (&rowAlign)[ROW_ALIGN_COUNT]) {
    for (int i = 0; i < ROW_ALIGN_COUNT; ++i) rowAlign[i] = (i % 2 == 0) ? ROW_ALIGN_RIGHT : ROW_ALIGN_LEFT;
}
