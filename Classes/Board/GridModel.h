#pragma once

#include <string>

#include "Classes/Board/BoardGeometry.h"
#include "Classes/Board/PopType.h"

// A plain picture of the board: the kind each cell reports (POP_NONE for empty) and each row's alignment.
// The board's searches run on it, so they can be tested and measured without any bubble objects.
struct GridModel {
    static constexpr int ROWS = BoardGeometry::POP_MAX_ROW_COUNT;
    static constexpr int COLS = BoardGeometry::POP_COLUMN_COUNT;

    Pop_type cells[ROWS][COLS] = {};
    int rowAlign[BoardGeometry::ROW_ALIGN_COUNT] = {};
    float occluderLength = BoardGeometry::OCCLUDER_LENGTH_NORMAL;

    GridModel();

    static bool inside(int row, int col) { return row >= 0 && row < ROWS && col >= 0 && col < COLS; }
    Pop_type kindAt(int row, int col) const { return inside(row, col) ? cells[row][col] : POP_NONE; }
    bool isOccupied(int row, int col) const { return kindAt(row, col) != POP_NONE; }
    void set(int row, int col, Pop_type kind) { if (inside(row, col)) cells[row][col] = kind; }
    void clear();

    // Column of a neighbour direction (BoardGeometry::INVALID_COLUMN outside); its row is row + rowChange(seq).
    int neighborColumn(int row, int col, int seq) const {
        if (row < 0 || row >= BoardGeometry::ROW_ALIGN_COUNT) return BoardGeometry::INVALID_COLUMN;
        return BoardGeometry::neighborColumn(row, col, rowAlign[row], seq);
    }
    engine::Point position(int row, int col) const {
        int align = (row >= 0 && row < BoardGeometry::ROW_ALIGN_COUNT) ? rowAlign[row] : BoardGeometry::ROW_ALIGN_RIGHT;
        return BoardGeometry::cellCentre(row, col, align, occluderLength);
    }
    engine::Rect matrixRect() const { return BoardGeometry::matrixRect(occluderLength); }
    bool isRowEmpty(int row) const;
    // 1 + the lowest occupied row; 0 when empty.
    int getRowCount() const;

    // Parses a picture: one row a line from the top, one character a cell ('1'..'8' colours, '9' egg, 'G' coin,
    // 'S' letter bubble of colour 1, 'B' bomb, '.' empty); spaces are ignored. Returns false on a bad character
    // or too many rows or columns (error says which).
    bool fromText(const std::string& text, std::string* error = nullptr);
    // The 14 rows as text, one line each, in the same notation.
    std::string toText() const;
    // Only the rows down to the lowest occupied one (at least one line).
    std::string toTextTrimmed() const;

    static char kindToChar(Pop_type kind);
    static Pop_type charToKind(char c);
};
