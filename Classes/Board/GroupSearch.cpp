/*
 * Answers two questions by flood fill over the six touching cells: which bubbles belong with a
 * start cell, and which have lost their hold on the top row. Both searches mark a cell as they
 * take it in, so none is listed twice, and the grid is left unchanged. The overloads that return a
 * value wrap those that fill the caller's storage.
 */
#include "Classes/Board/GroupSearch.h"

GroupSearch::Result GroupSearch::search(const GridModel& g, int row, int col, Pop_type seedKind, int affectRange,
                                        bool push, int startDepth) {
    Result result;
    search(g, row, col, seedKind, affectRange, push, startDepth, result);
    return result;
}

void GroupSearch::search(const GridModel& g, int row, int col, Pop_type seedKind, int affectRange, bool push,
                         int startDepth, Result& result) {
    result.members.clear();
    result.pushed.clear();
    // An empty or outside start gives an empty result; the clearing above keeps an earlier search
    // from showing through.
    if (!g.isOccupied(row, col)) return;
    bool marked[GridModel::ROWS][GridModel::COLS] = {};
    bool bomb = isBombPopType(seedKind);
    bool magic = seedKind == POP_MAGIC;
    int range = bomb ? affectRange : MAGIC_EXPLODE_RANGE;

    marked[row][col] = true;
    result.members.push_back({row, col, startDepth});
    // The member list doubles as the queue.
    for (size_t head = 0; head < result.members.size(); ++head) {
        // Copied, not referenced, because push_back below may move the vector's storage.
        Cell p = result.members[head];
        // Colours are compared with the member's own cell; seedKind only chooses the rule.
        Pop_type pKind = g.cells[p.row][p.col];
        for (int seq = 2; seq <= 7; ++seq) {
            int nc = g.neighborColumn(p.row, p.col, seq);
            if (nc == BoardGeometry::INVALID_COLUMN) continue;
            int nr = p.row + BoardGeometry::neighborRowChange(seq);
            if (!g.isOccupied(nr, nc) || marked[nr][nc]) continue;
            if (bomb || magic) {
                // With the start at depth 1 and range 2, members at depths 1 and 2 still spread,
                // so the last ones join at depth 3, two steps away.
                if (p.depth <= range) {
                    marked[nr][nc] = true;
                    result.members.push_back({nr, nc, p.depth + 1});
                }
            } else if (g.cells[nr][nc] == pKind) {
                marked[nr][nc] = true;
                result.members.push_back({nr, nc, p.depth + 1});
            } else if (push) {
                // Marking lists a bubble once, under the first member that meets it. It can't be a
                // later member, since all members share one kind.
                marked[nr][nc] = true;
                result.pushed.push_back({nr, nc, p.depth});
            }
        }
    }
}

std::vector<GroupSearch::Cell> GroupSearch::findFloating(const GridModel& g) {
    std::vector<Cell> floating;
    findFloating(g, floating);
    return floating;
}

void GroupSearch::findFloating(const GridModel& g, std::vector<Cell>& floating) {
    floating.clear();
    bool marked[GridModel::ROWS][GridModel::COLS] = {};
    // Each cell is marked before it is stacked, so 140 entries always suffice.
    int stack[GridModel::ROWS * GridModel::COLS][2];
    int top = 0;
    for (int c = 0; c < GridModel::COLS; ++c) {
        if (g.isOccupied(0, c) && !marked[0][c]) {
            marked[0][c] = true;
            stack[top][0] = 0;
            stack[top][1] = c;
            ++top;
        }
    }
    while (top > 0) {
        --top;
        int r = stack[top][0];
        int c = stack[top][1];
        for (int seq = 2; seq <= 7; ++seq) {
            int nc = g.neighborColumn(r, c, seq);
            if (nc == BoardGeometry::INVALID_COLUMN) continue;
            int nr = r + BoardGeometry::neighborRowChange(seq);
            if (!g.isOccupied(nr, nc) || marked[nr][nc]) continue;
            marked[nr][nc] = true;
            stack[top][0] = nr;
            stack[top][1] = nc;
            ++top;
        }
    }
    for (int r = 0; r < GridModel::ROWS; ++r)
        for (int c = 0; c < GridModel::COLS; ++c)
            if (g.isOccupied(r, c) && !marked[r][c]) floating.push_back({r, c, 0});
}
