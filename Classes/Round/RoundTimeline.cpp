/*
 * Listens for the board's row insertions and writes a report line for each. The notification
 * carries the number of rows; onLines combines it with the current round's clock, the board's
 * colours and the random source's curves, and formatLine builds the text. The observer lives as
 * long as the object does.
 */
#include "Classes/Round/RoundTimeline.h"

#include <bitset>

#include "Classes/Board/BoardEvents.h"
#include "Classes/Board/BoardGeometry.h"
#include "Classes/Board/Pop.h"
#include "Classes/Board/PopMatrix.h"
#include "Classes/Board/RandomManager.h"
#include "Classes/Round/GameLayer.h"
#include "engine/events/NotificationCenter.h"

namespace {

// The distinct colours (kinds 1 to 8) among the grid's rows first..last.
int coloursInRows(const PopMatrix& board, int first, int last) {
    // The colour kind is the bit index, so bit 0 stays unused and a colour found many times counts
    // once; empty cells and other kinds are skipped.
    std::bitset<POP_COLOR_8 + 1> seen;
    for (int r = first; r <= last; ++r)
        for (int c = 0; c < BoardGeometry::POP_COLUMN_COUNT; ++c)
            if (const Pop* p = board.getPop(r, c); p && p->getType() >= POP_COLOR_1 && p->getType() <= POP_COLOR_8)
                seen.set(static_cast<std::size_t>(p->getType()));
    return static_cast<int>(seen.count());
}

}  // namespace

RoundTimeline* RoundTimeline::create(std::FILE* out) {
    auto* timeline = new RoundTimeline();
    if (!timeline->init(out)) {
        delete timeline;
        return nullptr;
    }
    timeline->autorelease();
    return timeline;
}

bool RoundTimeline::init(std::FILE* o) {
    if (!o) return false;
    out = o;
    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](const engine::NotificationObject& rows) { onLines(rows.asInt()); }, BoardEvents::POP_FORTH);
    return true;
}

// The observer's lambda holds a bare pointer to this object, so it must be gone before the object
// is.
RoundTimeline::~RoundTimeline() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

void RoundTimeline::formatLine(char* line, std::size_t size, int round, float elapsedMs, int rows, bool timed,
                               int colourKinds, int newRowKinds, int boardKinds) {
    // The time is printed in seconds though it arrives in milliseconds, while the interval is
    // taken from the curve at the unconverted time: 41520 prints as 41.52s.
    std::snprintf(line, size, "line round %d: at %.2fs rows %d timed %d interval %.0f colours %d new %d board %d", round,
                  static_cast<double>(elapsedMs) / 1000.0, rows, timed ? 1 : 0,
                  static_cast<double>(RandomManager::getPopUpdateInterval(elapsedMs)), colourKinds, newRowKinds,
                  boardKinds);
}

void RoundTimeline::onLines(int rows) {
    const PopMatrix* board = PopMatrix::getInstance();
    const GameLayer* game = GameLayer::getCurrent();
    // Without a board or a current round there is nothing to measure, and the insertion leaves no
    // line.
    if (!board || !game || rows < 1) return;
    // The new rows are the grid's top rows once the insertion has been laid out.
    const float elapsed = game->getTimeElapsed();
    char line[160];
    // With 2 rows added, the first count covers grid rows 0 and 1 and the second the whole grid.
    formatLine(line, sizeof line, round, elapsed, rows, board->getLastLinesAfterShake(),
               RandomManager::getPopTypesCountByTime(elapsed), coloursInRows(*board, 0, rows - 1),
               coloursInRows(*board, 0, BoardGeometry::POP_MAX_ROW_COUNT - 1));
    std::fprintf(out, "%s\n", line);
}
