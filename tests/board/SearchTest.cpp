/*
 * Checks the searches that run on a plain GridModel, without a board or animation, and the score
 * formula. A search starts at the landing cell and spreads to neighbours, either through one
 * colour or, for bombs, through any bubble within a range; members carry their depth, and touching
 * strangers can be listed as pushed. The floating search works the other way round and returns
 * what is not connected to row 0.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Classes/Board/GroupSearch.h"
#include "Classes/Board/ScoreRules.h"

namespace {

GridModel grid(const char* text) {
    GridModel g;
    std::string err;
    // ASSERT macros need a function that returns void, so a bad text is reported here and the test
    // goes on with the grid as it is.
    EXPECT_TRUE(g.fromText(text, &err)) << err;
    return g;
}

int depthOf(const GroupSearch::Result& r, int row, int col) {
    for (const auto& m : r.members)
        if (m.row == row && m.col == col) return m.depth;
    // Depths start at 1 for the landing cell, so -1 cannot be mistaken for a member.
    return -1;
}

}  // namespace

TEST(GroupSearch, ColourGroupsOfTwoThreeAndMany) {
    struct Row { const char* board; int row, col, expected; const char* why; };
    const Row rows[] = {
        {"11........", 0, 0, 2, "two touching"},
        {"111.......", 0, 1, 3, "three in a row, started in the middle"},
        {"1.1.......", 0, 0, 1, "a gap separates"},
        {"1111111111\n1111111111\n1111111111", 1, 5, 30, "a whole block"},
        {"11........\n2.........\n1.........", 0, 0, 2, "another colour blocks"},
        // Row 1 is left-aligned: its column 0 touches row 0's column 0 (lower left of a right row is column 0).
        {"1.........\n1.........\n1.........", 0, 0, 3, "down the zigzag"},
        {"1G........", 0, 0, 1, "a coin bubble never joins a colour"},
    };
    for (const Row& r : rows) {
        GridModel g = grid(r.board);
        // Range 0 sets no limit for a colour search: the full block gives all 30 cells. With the
        // last argument false the pushed list must stay empty.
        auto res = GroupSearch::search(g, r.row, r.col, g.kindAt(r.row, r.col), 0, false);
        EXPECT_EQ(res.count(), r.expected) << r.why;
        EXPECT_TRUE(res.pushed.empty());
    }
}

TEST(GroupSearch, PushListsTouchingStrangersOnce) {
    GridModel g = grid(R"(
        2 1 1 2 . . . . . .
        . 3 3 . . . . . . .
    )");
    auto res = GroupSearch::search(g, 0, 1, 1, 0, true);
    EXPECT_EQ(res.count(), 2);
    // Row 0's 2s and row 1's 3s touch the pair; each is listed once.
    std::vector<std::pair<int, int>> pushed;
    // The order of the list is not part of the contract, so both sides are compared sorted. Cell
    // (1, 2) lies under both bubbles of the pair and must still appear once.
    for (const auto& p : res.pushed) pushed.emplace_back(p.row, p.col);
    std::sort(pushed.begin(), pushed.end());
    std::vector<std::pair<int, int>> expected{{0, 0}, {0, 3}, {1, 1}, {1, 2}};
    EXPECT_EQ(pushed, expected);
}

TEST(GroupSearch, BlastRangesReachEveryBubbleWithinNSteps) {
    // A full board of mixed colours: every cell within N steps of the landing cell must be taken, at its distance.
    GridModel g;
    for (int r = 0; r < 14; ++r)
        for (int c = 0; c < 10; ++c) g.set(r, c, 1 + (r * 3 + c) % 4);
    g.set(6, 5, POP_BOMB);
    // Reference distances by plain breadth-first search over the neighbour relation.
    int dist[14][10];
    for (auto& row : dist) std::fill(row, row + 10, -1);
    std::vector<std::pair<int, int>> q{{6, 5}};
    dist[6][5] = 0;
    for (size_t i = 0; i < q.size(); ++i) {
        // The pair is copied out, not referenced, because emplace_back below may move the vector's
        // storage. For the same reason the loop runs on an index, and it reads size() anew while
        // the queue grows.
        auto [r, c] = q[i];
        for (int seq = 2; seq <= 7; ++seq) {
            // A negative column means no neighbour in that direction, off the top or bottom
            // included; without the check dist would be read out of bounds.
            int nc = g.neighborColumn(r, c, seq);
            if (nc < 0) continue;
            int nr = r + BoardGeometry::neighborRowChange(seq);
            if (dist[nr][nc] >= 0) continue;
            dist[nr][nc] = dist[r][c] + 1;
            q.emplace_back(nr, nc);
        }
    }
    for (int range : {1, 2, 3}) {
        auto res = GroupSearch::search(g, 6, 5, range == 1 ? POP_BOMB_SMALL : range == 2 ? POP_BOMB : POP_BOMB_LARGE,
                                       range, true);
        int expected = 0;
        for (int r = 0; r < 14; ++r)
            for (int c = 0; c < 10; ++c) {
                bool within = dist[r][c] >= 0 && dist[r][c] <= range;
                expected += within;
                EXPECT_EQ(depthOf(res, r, c), within ? dist[r][c] + 1 : -1) << "range " << range << " cell " << r << "," << c;
            }
        EXPECT_EQ(res.count(), expected);
        // Rings of 6, 12 and 18 cells surround the centre: 1 + 6 = 7, then 19, then 37. Row 6,
        // column 5 is far enough from the edges for radius 3 to fit whole.
        EXPECT_EQ(res.count(), range == 1 ? 7 : range == 2 ? 19 : 37) << "a hexagon of radius " << range;
    }
    // A bomb alone still counts itself.
    GridModel lone;
    lone.set(0, 4, POP_BOMB);
    EXPECT_EQ(GroupSearch::search(lone, 0, 4, POP_BOMB, 2, true).count(), 1);
}

TEST(GroupSearch, DepthIsTheDistanceFromTheLandingCell) {
    GridModel g = grid("1111111111");
    auto res = GroupSearch::search(g, 0, 4, 1, 0, false);
    ASSERT_EQ(res.count(), 10);
    // The start counts as 1, so column 0, four steps away, has depth 5 and column 9, five steps
    // away, has depth 6.
    EXPECT_EQ(depthOf(res, 0, 4), 1);
    EXPECT_EQ(depthOf(res, 0, 0), 5);
    EXPECT_EQ(depthOf(res, 0, 9), 6);
}

TEST(GroupSearch, FloatingIslands) {
    struct Row { const char* board; int floating; const char* why; };
    const Row rows[] = {
        {"1111111111\n1111111111", 0, "everything hangs from row 0"},
        {"..........\n11........", 2, "nothing in row 0 holds row 1"},
        {"1.........\n1.........\n..........\n22........", 2, "an island below a gap"},
        {"1........1\n.........2\n.........3\n.....44444", 0, "any kind carries"},
        {"G.........\n5.........", 0, "a coin bubble holds like any other"},
    };
    for (const Row& r : rows) EXPECT_EQ(GroupSearch::findFloating(grid(r.board)).size(), static_cast<size_t>(r.floating)) << r.why;
}

TEST(ScoreRules, ComboAndPetFactor) {
    struct Row { int combo, count; float bonus; int expected; const char* why; };
    // The base is 30 x combo + 2 x combo x (count - 3) + 90, times the factor, truncated. In the
    // last row 5.0f * 2.1f rounds to exactly 10.5 as a float, so 180 x 10.5 loses nothing, unlike
    // 90 x 2.1f.
    const Row rows[] = {
        {1, 3, 1.0f, 120, "first burst of three"},
        {2, 5, 1.0f, 158, "second burst of five: 60 + 8 + 90"},
        {0, 3, 2.1f, 188, "hamster at level 10: 90 x 2.0999999 truncates to 188"},
        {1, 3, 6.0f, 720, "cow at level 1"},
        {0, 1, 1.0f, 90, "a bomb alone with combo 0"},
        {2, 1, 1.0f, 142, "a bomb alone with combo 2: 60 - 8 + 90"},
        {3, 3, 5.0f * 2.1f, 1890, "king kong's bonus time on a favourite shot"},
    };
    for (const Row& r : rows) EXPECT_EQ(ScoreRules::popScore(r.combo, r.count, r.bonus), r.expected) << r.why;
}
