/*
 * Checks the board's grid arithmetic against worked numbers, then the text form of GridModel. Cell
 * centres, neighbour columns and pushes all depend on whether a row is aligned left or right, so
 * the cases come in pairs for the two alignments. Positions are in design units with y growing
 * upwards, while row numbers grow downwards from the top.
 */
#include <gtest/gtest.h>

#include "Classes/Board/BoardGeometry.h"
#include "Classes/Board/GridModel.h"

using BG = BoardGeometry;

TEST(BoardGeometry, ConstantsFollowTheirFormulas) {
    // Equals 58 * sqrt(3) / 2, where 58 is the distance between neighbouring columns, so touching
    // pops in adjacent rows are also 58 apart.
    EXPECT_NEAR(BG::POP_ROW_HEIGHT, 50.229473f, 1e-5);
    EXPECT_FLOAT_EQ(BG::PAGE_SIDE_WIDTH, 2.5f);
    EXPECT_FLOAT_EQ(BG::LEFT_BANNER, 31.5f);
    EXPECT_FLOAT_EQ(BG::RIGHT_BANNER, 582.5f);
    EXPECT_FLOAT_EQ(BG::TOP_BANNER, 907.0f);
    EXPECT_NEAR(BG::POP_CLIP_WIDTH, 41.857893f, 1e-5);
    // The grid area reaches down to 225.02 with the normal band, 170.02 with the narrow one.
    EXPECT_NEAR(BG::matrixRect(88).getMinY(), 225.017f, 1e-3);
    // 225.017 + 798.983 = 1024, the upper edge of the area.
    EXPECT_NEAR(BG::matrixRect(88).size.height, 798.983f, 1e-3);
    // Raising the argument by 55, from 88 to 143, lowers the bottom edge by the same 55.
    EXPECT_NEAR(BG::matrixRect(143).getMinY(), 170.017f, 1e-3);
    EXPECT_FLOAT_EQ(BG::matrixRect(88).size.width, 614.0f);
}

// In a left row x is 27.5 + 58 * column, and a right row lies half a column, 29, further right.
// Column 4 of a left row gives 27.5 + 232 = 259.5.
TEST(BoardGeometry, CellToPositionForBothAlignments) {
    struct Row { int row, col, align; float x, y; };
    const Row rows[] = {
        {0, 0, BG::ROW_ALIGN_RIGHT, 56.5f, 911.0f},
        {0, 0, BG::ROW_ALIGN_LEFT, 27.5f, 911.0f},
        {0, 9, BG::ROW_ALIGN_RIGHT, 578.5f, 911.0f},
        {0, 9, BG::ROW_ALIGN_LEFT, 549.5f, 911.0f},
        {1, 4, BG::ROW_ALIGN_LEFT, 259.5f, 911.0f - BG::POP_ROW_HEIGHT},
        {15, 5, BG::ROW_ALIGN_LEFT, 317.5f, 911.0f - 15 * BG::POP_ROW_HEIGHT},  // the shooter's cell
    };
    for (const Row& r : rows) {
        engine::Point p = BG::cellCentre(r.row, r.col, r.align, 88);
        EXPECT_FLOAT_EQ(p.x, r.x) << r.row << "," << r.col;
        EXPECT_NEAR(p.y, r.y, 1e-3) << r.row << "," << r.col;
        engine::Point corner = BG::cellCorner(r.row, r.col, r.align, 88);
        // The corner lies 25 to the left of the centre.
        EXPECT_FLOAT_EQ(corner.x + 25, p.x);
    }
    // A fresh grid: even rows aligned right, odd rows left, shooter row 15 left.
    GridModel g;
    EXPECT_EQ(g.rowAlign[0], BG::ROW_ALIGN_RIGHT);
    EXPECT_EQ(g.rowAlign[1], BG::ROW_ALIGN_LEFT);
    EXPECT_EQ(g.rowAlign[14], BG::ROW_ALIGN_RIGHT);
    EXPECT_EQ(g.rowAlign[15], BG::ROW_ALIGN_LEFT);
}

TEST(BoardGeometry, NeighbourTableAtTheEdges) {
    const int L = BG::ROW_ALIGN_LEFT, R = BG::ROW_ALIGN_RIGHT, X = BG::INVALID_COLUMN;
    // `seq` is the direction number. Its column step depends on the alignment: direction 8 adds 1
    // in a left row and 2 in a right one, so column 8 gives 9 or leaves the grid.
    struct Row { int row, col, align, seq, expected; const char* why; };
    const Row rows[] = {
        {3, 0, L, 2, X, "lower left of column 0 in a left row leaves the grid"},
        {3, 9, R, 3, X, "lower right of column 9 in a right row leaves the grid"},
        {13, 4, R, 1, X, "row 13 has no row below"},
        {13, 4, L, 2, X, ""},
        {13, 4, R, 3, X, ""},
        {13, 4, L, 9, X, ""},
        {0, 4, R, 6, X, "row 0 has no row above"},
        {0, 4, L, 10, X, ""},
        {3, 0, R, 2, 0, "a right row's lower left is the same column"},
        {3, 0, L, 3, 0, "a left row's lower right is the same column"},
        {3, 0, R, 4, X, "left of column 0"},
        {3, 9, L, 5, X, "right of column 9"},
        {3, 8, R, 8, X, "two to the right from column 8 of a right row"},
        {3, 8, L, 8, 9, ""},
        {3, 1, L, 10, X, ""},
        {3, 1, R, 10, 0, ""},
        {3, 5, L, 0, 5, "itself"},
        {3, 5, L, 11, X, "unknown direction"},
    };
    for (const Row& r : rows) EXPECT_EQ(BG::neighborColumn(r.row, r.col, r.align, r.seq), r.expected) << r.why;
}

TEST(BoardGeometry, RowAlignmentAfterPushes) {
    for (int n = 1; n <= 13; ++n) {
        int align[16];
        BG::initRowAlign(align);
        // A copy is needed because pushRowAlign changes the array in place.
        int before[16];
        std::copy(align, align + 16, before);
        BG::pushRowAlign(align, n);
        // With n = 3, row 3 must now have the alignment row 0 had, and row 13 that of row 10.
        for (int r = n; r < 14; ++r) EXPECT_EQ(align[r], before[r - n]) << "rows move with their alignment, n=" << n;
        // Also covers the seam between the n new rows and the moved ones.
        for (int r = 0; r + 1 < 14; ++r) EXPECT_NE(align[r], align[r + 1]) << "rows alternate, n=" << n << " r=" << r;
        // Rows 14 and 15 lie below the grid and do not take part in a push.
        EXPECT_EQ(align[14], before[14]);
        EXPECT_EQ(align[15], before[15]);
    }
    // One push turns row 0 left-aligned.
    int align[16];
    BG::initRowAlign(align);
    BG::pushRowAlign(align, 1);
    EXPECT_EQ(align[0], BG::ROW_ALIGN_LEFT);
}

TEST(GridModel, TextRoundTripAndErrors) {
    GridModel g;
    ASSERT_TRUE(g.fromText(R"(
        1 2 3 . . . . . . G
        . 4 4 . . . . . . 9
    )"));
    EXPECT_EQ(g.kindAt(0, 0), 1);
    EXPECT_EQ(g.kindAt(0, 9), POP_GOLD);
    EXPECT_EQ(g.kindAt(1, 9), POP_EGG);
    EXPECT_EQ(g.getRowCount(), 2);
    // Spaces and blank lines of the input are gone, and the empty rows below the last used one are
    // left out.
    EXPECT_EQ(g.toTextTrimmed(), "123......G\n.44......9\n");
    std::string err;
    // Eleven cells, one more than a row holds.
    EXPECT_FALSE(g.fromText("12345678901", &err));
    EXPECT_NE(err.find("more than 10"), std::string::npos);
    EXPECT_FALSE(g.fromText("1x", &err));
    EXPECT_NE(err.find("bad cell"), std::string::npos);
    std::string tall;
    // Fifteen rows, one more than the grid's 14.
    for (int i = 0; i < 15; ++i) tall += "1\n";
    EXPECT_FALSE(g.fromText(tall, &err));
}
