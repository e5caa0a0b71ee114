/*
 * Keeps a plain picture of the grid and converts it to and from text, so a position can be written
 * down and searched without bubble objects. Reading and printing use the same character for a
 * kind, through charToKind and kindToChar. The text carries kinds only: row alignment comes from
 * the constructor and is left alone by parsing.
 */
#include "Classes/Board/GridModel.h"

#include <sstream>

GridModel::GridModel() {
    BoardGeometry::initRowAlign(rowAlign);
}

void GridModel::clear() {
    for (auto& row : cells)
        for (auto& c : row) c = POP_NONE;
}

// A row outside the grid counts as empty, so callers may probe past the edges.
bool GridModel::isRowEmpty(int row) const {
    if (row < 0 || row >= ROWS) return true;
    for (int c = 0; c < COLS; ++c)
        if (cells[row][c] != POP_NONE) return false;
    return true;
}

int GridModel::getRowCount() const {
    // Scanning from the bottom ignores gaps higher up: with bubbles in rows 0 and 4 only, the
    // result is 5.
    for (int r = ROWS - 1; r >= 0; --r)
        if (!isRowEmpty(r)) return r + 1;
    return 0;
}

char GridModel::kindToChar(Pop_type kind) {
    if (kind == POP_NONE) return '.';
    if (kind >= 1 && kind <= 9) return static_cast<char>('0' + kind);
    switch (kind) {
        case POP_GOLD: return 'G';
        case POP_SPELL: return 'S';
        case POP_BOMB: return 'B';
        case POP_MAGIC: return 'M';
        case POP_POWER: return 'P';
        case POP_THUNDER: return 'T';
        case POP_BOMB_SMALL: return 'b';
        case POP_BOMB_LARGE: return 'L';
        case POP_CLEAR_ALL: return 'C';
        // charToKind rejects '?', so a picture holding such a kind can be printed but not read
        // back.
        default: return '?';
    }
}

Pop_type GridModel::charToKind(char c) {
    if (c == '.') return POP_NONE;
    if (c >= '1' && c <= '9') return c - '0';
    switch (c) {
        case 'G': return POP_GOLD;
        case 'S': return POP_SPELL;
        case 'B': return POP_BOMB;
        case 'M': return POP_MAGIC;
        case 'P': return POP_POWER;
        case 'T': return POP_THUNDER;
        case 'b': return POP_BOMB_SMALL;
        case 'L': return POP_BOMB_LARGE;
        case 'C': return POP_CLEAR_ALL;
        default: return -1;
    }
}

bool GridModel::fromText(const std::string& text, std::string* error) {
    // The old cells go before anything is checked, so a failed parse leaves the cells read up to
    // the error. Clearing also makes short lines valid: their missing cells on the right stay
    // empty.
    clear();
    std::istringstream in(text);
    std::string line;
    int row = 0;
    while (std::getline(in, line)) {
        std::string cellsOfLine;
        for (char c : line)
            if (c != ' ' && c != '\t' && c != '\r') cellsOfLine += c;
        if (cellsOfLine.empty()) continue;  // blank lines (such as the first of a raw string) carry no row
        if (row >= ROWS) {
            if (error) *error = "more than 14 rows";
            return false;
        }
        if (static_cast<int>(cellsOfLine.size()) > COLS) {
            if (error) *error = "row " + std::to_string(row) + " has more than 10 cells";
            return false;
        }
        for (int c = 0; c < static_cast<int>(cellsOfLine.size()); ++c) {
            Pop_type kind = charToKind(cellsOfLine[c]);
            if (kind < 0) {
                if (error) *error = std::string("bad cell '") + cellsOfLine[c] + "' in row " + std::to_string(row);
                return false;
            }
            cells[row][c] = kind;
        }
        ++row;
    }
    return true;
}

std::string GridModel::toText() const {
    std::string out;
    for (int r = 0; r < ROWS; ++r) {
        for (int c = 0; c < COLS; ++c) out += kindToChar(cells[r][c]);
        out += '\n';
    }
    return out;
}

std::string GridModel::toTextTrimmed() const {
    int rows = getRowCount();
    // An empty board still prints one line of ten dots.
    if (rows == 0) rows = 1;
    std::string out;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < COLS; ++c) out += kindToChar(cells[r][c]);
        out += '\n';
    }
    return out;
}
