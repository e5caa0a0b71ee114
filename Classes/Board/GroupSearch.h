#pragma once

#include <vector>

#include "Classes/Board/GridModel.h"

// The grid searches: the group a landed bubble bursts with (or a blast range), and the bubbles left hanging.
// Pure functions over a GridModel.
class GroupSearch {
public:
    static constexpr int MIN_GROUP = 3;
    static constexpr int BOMB_EXPLODE_RANGE = 2;
    static constexpr int MAGIC_EXPLODE_RANGE = 2;

    struct Cell {
        int row;
        int col;
        int depth;  // steps from the start, the start being at depth 1
    };

    struct Result {
        std::vector<Cell> members;  // breadth-first order, the start first
        std::vector<Cell> pushed;   // touching bubbles that do not belong, with the depth of the member that met them
        int count() const { return static_cast<int>(members.size()); }
    };

    // Breadth-first from (row, col) with marking on enqueue, so every bubble within a range is reached at its true
    // distance. seedKind decides the rule: a bomb kind takes every neighbour while depth <= affectRange, magic while
    // depth <= MAGIC_EXPLODE_RANGE, any other kind the touching bubbles reporting the same kind. With push, touching
    // non-members of a colour search are listed in `pushed`.
    static Result search(const GridModel& grid, int row, int col, Pop_type seedKind, int affectRange, bool push,
                         int startDepth = 1);
    // The same into a result whose storage is reused.
    static void search(const GridModel& grid, int row, int col, Pop_type seedKind, int affectRange, bool push,
                       int startDepth, Result& out);

    // Every bubble not connected to row 0 through touching bubbles of any kind, row by row, column by column.
    static std::vector<Cell> findFloating(const GridModel& grid);
    static void findFloating(const GridModel& grid, std::vector<Cell>& out);
};
