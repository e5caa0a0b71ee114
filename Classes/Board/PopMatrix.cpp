/*
 * Creates, queries and tears down the current board: a grid of bubble pointers plus the shooter's
 * and next bubbles. getPopMatrix and createWithGrid set s_instance, fill the grid, create the
 * shooter's bubble and only then start the pet's opening scene, which needs that bubble's
 * position. Bounds-checked cell lookups carry the neighbour queries, and snapshot copies the kinds
 * so that searches work apart from the live bubbles. A board must end through destory, which
 * removes its event observer before giving up the reference.
 */
#include "Classes/Board/PopMatrix.h"

#include <string>

#include "Classes/Board/BoardBear.h"
#include "Classes/Board/BoardEvents.h"
#include "Classes/Board/BoardHost.h"
#include "Classes/Board/BoardLog.h"
#include "Classes/Board/Pop.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/Node.h"

float PopMatrix::OCCLUDER_LENGTH = BoardGeometry::OCCLUDER_LENGTH_NORMAL;
float PopMatrix::SCREEN_SIZE_HEIGHT_MARK = -5.0f;
int PopMatrix::max_combo = 0;
PopMatrix* PopMatrix::s_instance = nullptr;

PopMatrix::PopMatrix(BoardHost* layer) : gameLayer(layer) {
    BoardGeometry::initRowAlign(rowAlign);
    bool narrow = layer && layer->getWindowAspect() < BoardGeometry::NARROW_SCREEN_RATIO;
    // This and the height mark are static, so a new board overwrites them for everyone. Without a
    // layer the normal values apply.
    OCCLUDER_LENGTH = narrow ? BoardGeometry::OCCLUDER_LENGTH_NARROW : BoardGeometry::OCCLUDER_LENGTH_NORMAL;
    SCREEN_SIZE_HEIGHT_MARK = narrow ? 20.0f : -5.0f;
    pet = layer ? layer->createBoardPet() : nullptr;
    // The fallback means pet is set after construction, so the two creating functions can call it
    // unchecked.
    if (!pet) pet = new BoardBear();
    if (layer && layer->getBoardNode()) {
        timerNode = engine::Node::create();
        // The board's own reference keeps the node valid for the destructor even if the board node
        // has already let go of its children.
        timerNode->retain();
        layer->getBoardNode()->addChild(timerNode);
    }
    // The callback holds a raw this, so the observer has to be gone before the board is; destory
    // sees to that.
    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](const engine::NotificationObject& o) { notificationCallback(o); }, BoardEvents::GAME_EVENT);
}

PopMatrix::~PopMatrix() {
    BOARD_LOG("2.======PopMatrix==destory==");
    if (timerNode) {
        // Pending timers also call back into this board, so they are cancelled before the node is
        // released.
        timerNode->unscheduleAllSelectors();
        timerNode->removeFromParentAndCleanup(true);
        timerNode->release();
    }
}

PopMatrix* PopMatrix::getInstance() {
    return s_instance;
}

PopMatrix* PopMatrix::getPopMatrix(BoardHost* layer) {
    // Reached only without a current board; otherwise the existing one is returned and layer is
    // ignored.
    if (s_instance) return s_instance;
    s_instance = new PopMatrix(layer);
    bool goldRush = layer && layer->getisGoldRush();
    s_instance->createNLinesPops(goldRush ? POP_GOLD_RUSH_INIT_ROW_COUNT : POP_INIT_ROW_COUNT);
    s_instance->createThrowUpPop();
    s_instance->pet->showInitScene(s_instance->throwPop->getPosition());
    return s_instance;
}

PopMatrix* PopMatrix::createWithGrid(BoardHost* layer, const GridModel& model) {
    if (s_instance) s_instance->destory();
    s_instance = new PopMatrix(layer);
    PopMatrix* m = s_instance;
    for (int i = 0; i < BoardGeometry::ROW_ALIGN_COUNT; ++i) m->rowAlign[i] = model.rowAlign[i];
    for (int r = 0; r < POP_MAX_ROW_COUNT; ++r)
        for (int c = 0; c < POP_COLUMN_COUNT; ++c)
            if (model.cells[r][c] != POP_NONE) {
                Pop* p = Pop::createASinglePop(layer, model.cells[r][c], r, c, true);
                // A drawn letter bubble matches as the first colour.
                if (model.cells[r][c] == POP_SPELL) {
                    p->setSpellColour(POP_COLOR_1);
                    p->reset();
                }
                m->grid[r][c] = p;
            }
    m->createThrowUpPop();
    m->pet->showInitScene(m->throwPop->getPosition());
    return m;
}

void PopMatrix::destory() {
    BOARD_LOG("======PopMatrix==destory==");
    engine::NotificationCenter::getInstance()->removeObserver(this, BoardEvents::GAME_EVENT);
    for (auto& row : grid)
        for (Pop*& p : row) {
            if (p) {
                // A grid bubble may also hold one of these roles. Dropping the pointer first keeps
                // the code after the loop from erasing it a second time.
                if (p == throwPop) throwPop = nullptr;
                if (p == nextPop) nextPop = nullptr;
                if (p == fetchingPop) fetchingPop = nullptr;
                p->eraseSelf();
            }
            p = nullptr;
        }
    if (pet) pet->destory();
    pet = nullptr;
    // The shooter's bubble and one on its way in belong to the board as well.
    if (fetchingPop && fetchingPop != throwPop && fetchingPop != nextPop && !fetchingPop->isErased())
        fetchingPop->eraseSelf();
    // A bubble held as both next and shooter is skipped here and erased once, by the throwPop
    // line.
    if (nextPop && nextPop != throwPop) nextPop->eraseSelf();
    if (throwPop) throwPop->eraseSelf();
    throwPop = nextPop = fetchingPop = nullptr;
    // Cleared only after the bubbles are erased, so getInstance still returns this board while
    // their eraseSelf runs.
    if (s_instance == this) s_instance = nullptr;
    // Gives up the reference from new. The destructor may run right here, so nothing may touch the
    // board afterwards.
    release();
}

void PopMatrix::forgetPop(const Pop* pop) {
    if (!pop) return;
    for (Pop** p : {&throwPop, &nextPop, &fetchingPop, &collidedPop, &lastJoinedPop})
        if (*p == pop) *p = nullptr;
}

// The bubble's row and col must be set beforehand. A cell already in use is overwritten, and the
// bubble that was there is not erased.
void PopMatrix::insertPop(Pop* pop) {
    if (!pop || pop->row < 0 || pop->row >= POP_MAX_ROW_COUNT || pop->col < 0 || pop->col >= POP_COLUMN_COUNT) return;
    grid[pop->row][pop->col] = pop;
}

void PopMatrix::removePopFromMatrix(Pop* pop) {
    if (!pop || pop->row < 0 || pop->row >= POP_MAX_ROW_COUNT || pop->col < 0 || pop->col >= POP_COLUMN_COUNT) return;
    // Emptied only while it still holds this bubble, so a repeated removal does nothing and a
    // newcomer in the same cell stays.
    if (grid[pop->row][pop->col] == pop) grid[pop->row][pop->col] = nullptr;
}

Pop* PopMatrix::getPop(int row, int col) const {
    if (row < 0 || row >= POP_MAX_ROW_COUNT || col < 0 || col >= POP_COLUMN_COUNT) return nullptr;
    return grid[row][col];
}

bool PopMatrix::isRowEmpty(int row) const {
    if (row < 0 || row >= POP_MAX_ROW_COUNT) return true;
    for (Pop* p : grid[row])
        if (p) return false;
    return true;
}

// Counts down to the lowest filled row, gaps included: with only rows 0 and 4 filled it returns 5.
int PopMatrix::getRowCount() const {
    for (int r = POP_MAX_ROW_COUNT - 1; r >= 0; --r)
        if (!isRowEmpty(r)) return r + 1;
    return 0;
}

// Returns an index, not a count, and gives 0 both for an empty board and for one with only row 0
// filled. getRowCount tells these apart as 0 and 1.
int PopMatrix::getLastRowNotEmpty() const {
    for (int r = POP_MAX_ROW_COUNT - 1; r >= 1; --r)
        if (!isRowEmpty(r)) return r;
    return 0;
}

Pop* PopMatrix::getLastPop() const {
    for (int c = POP_COLUMN_COUNT - 1; c >= 0; --c)
        if (grid[0][c]) return grid[0][c];
    return nullptr;
}

// There is no range check here: row must be a valid index into rowAlign.
float PopMatrix::getRowAlignOffset(int row) const {
    return BoardGeometry::rowAlignOffset(rowAlign[row]);
}

engine::Rect PopMatrix::getMatrixRect() const {
    return BoardGeometry::matrixRect(OCCLUDER_LENGTH);
}

int PopMatrix::getPopNeighborColumn(Pop* pop, int seq) const {
    if (!pop || pop->row < 0 || pop->row >= BoardGeometry::ROW_ALIGN_COUNT) return BoardGeometry::INVALID_COLUMN;
    return BoardGeometry::neighborColumn(pop->row, pop->col, rowAlign[pop->row], seq);
}

Pop* PopMatrix::getPopNeighbor(Pop* pop, int seq) const {
    int c = getPopNeighborColumn(pop, seq);
    // A null pop also yields INVALID_COLUMN, so pop->row is not read for it.
    if (c == BoardGeometry::INVALID_COLUMN) return nullptr;
    return getPop(pop->row + BoardGeometry::neighborRowChange(seq), c);
}

// Returns a new bubble for a free neighbouring cell, or null when the cell is taken or the column
// invalid. The board keeps no pointer to it, so the caller must dispose of it. getPop also reports
// null for rows outside the grid, so such a row does not count as taken.
Pop* PopMatrix::getPopVirtualNeighbor(Pop* pop, int seq) const {
    int c = getPopNeighborColumn(pop, seq);
    if (c == BoardGeometry::INVALID_COLUMN) return nullptr;
    if (getPop(pop->row + BoardGeometry::neighborRowChange(seq), c)) return nullptr;
    return new Pop(pop, pop->row, c, seq);
}

// Marks sit on the bubbles, so one already taken out of the grid keeps its mark.
void PopMatrix::clearPopMark() {
    for (auto& row : grid)
        for (Pop* p : row)
            if (p) p->setMarked(false);
}

void PopMatrix::logMatrix(const char* title) const {
    engine::log("%s", title ? title : "");
    for (int r = 0; r < POP_MAX_ROW_COUNT; ++r) {
        std::string line;
        for (int c = 0; c < POP_COLUMN_COUNT; ++c) line += grid[r][c] ? '1' : '0';
        engine::log("%s", line.c_str());
    }
}

// The result is a copy: bubbles removed or repainted later do not change it, so a new search needs
// a new snapshot.
GridModel PopMatrix::snapshot() const {
    GridModel g;
    g.occluderLength = OCCLUDER_LENGTH;
    for (int i = 0; i < BoardGeometry::ROW_ALIGN_COUNT; ++i) g.rowAlign[i] = rowAlign[i];
    for (int r = 0; r < POP_MAX_ROW_COUNT; ++r)
        for (int c = 0; c < POP_COLUMN_COUNT; ++c) g.cells[r][c] = grid[r][c] ? grid[r][c]->getType() : POP_NONE;
    return g;
}

// Without a timer node the method runs immediately with a time of 0, so callers must allow for it
// finishing before this returns.
void PopMatrix::scheduleOnce(void (PopMatrix::*fn)(float), float delay, const char* key) {
    if (!timerNode) {
        (this->*fn)(0);
        return;
    }
    timerNode->scheduleOnce([this, fn](float dt) { (this->*fn)(dt); }, delay, key);
}

void PopMatrix::actionBegin() {
    isActionComplete = false;
}

// Needs both the fetch and the throw to be complete. If one is still running the call changes
// nothing, and actionDone has to be called again once it ends.
void PopMatrix::actionDone() {
    if (fetchComplete && throwComplete) isActionComplete = true;
}
