/*
 * Drives a whole board through the fixture's driver and checks how rows come in from the top: by
 * the drop timer, after board events and by direct calls. A test loads a grid as text, sets off
 * the insertion, steps frames until the board settles, then reads back the grid, the row count and
 * the driver's popForth record. A direct call to createNewLinesAnimation follows actionBegin,
 * which locks the board until the insertion is over.
 */
#include <set>

#include "BoardFixture.h"
#include "Classes/Board/BoardEvents.h"
#include "engine/events/NotificationCenter.h"

using engine::Point;

namespace {

const char* kThreeRows = R"(
    1231231231
    2312312312
    3123123123
)";

// Handlers have run by the time this returns: the clear bonus test reads the new score right after
// posting, without stepping a frame.
void post(const char* event) {
    engine::NotificationCenter::getInstance()->postNotification(BoardEvents::GAME_EVENT, event);
}

}  // namespace

TEST_F(BoardFixture, FirstTimedLineAtFrame626) {
    load(kThreeRows);
    driver->timerEnabled = true;
    // 625 frames of 16 ms reach exactly 10000, the first interval, which is not yet enough; the
    // next frame passes it and the timer returns to 0.
    driver->step(625);
    EXPECT_EQ(m()->getDropTimer(), 625 * 16) << "16.67 ms frames count 16 ms each";
    EXPECT_FALSE(m()->getShouldDropPop());
    driver->step(1);
    EXPECT_EQ(m()->getDropTimer(), 0) << "the shake starts at frame 626";
    EXPECT_TRUE(driver->popForth.empty());
    driver->step(30);  // the shake, then the insertion
    EXPECT_GE(driver->runUntilSettled(), 0);
    ASSERT_EQ(driver->popForth.size(), 1u);
    EXPECT_EQ(driver->popForth[0], 1);
    EXPECT_EQ(m()->getRowCount(), 4);
    EXPECT_EQ(m()->getRowAlign(0), BoardGeometry::ROW_ALIGN_LEFT);
    // A text row takes 11 characters, ten cells and a newline, so substr(11) skips the newly drawn
    // row 0 and compares the three old rows, now one place lower.
    EXPECT_EQ(driver->gridText().substr(11), "1231231231\n2312312312\n3123123123\n");
}

TEST_F(BoardFixture, AnEmptyTopRowNeverShakes) {
    load("..........\n1111111111\n2222222222");
    driver->timerEnabled = true;
    // 700 frames lie well past frame 626, so the timer alone would have started a shake by now;
    // the empty row 0 holds it back although rows 1 and 2 are full.
    driver->step(700);
    EXPECT_FALSE(m()->getShouldDropPop());
    EXPECT_TRUE(driver->popForth.empty());
}

TEST_F(BoardFixture, OneColourRowsAfterAMission) {
    load(kThreeRows);
    post(BoardEvents::MISSION_DONE);
    EXPECT_GE(driver->runUntilSettled(), 0);
    GridModel g = driver->grid();
    for (int r = 0; r < 6; ++r) {
        std::set<int> colours(g.cells[r], g.cells[r] + 10);
        EXPECT_EQ(colours.size(), 1u) << "row " << r;
    }
    EXPECT_EQ(m()->getMissionClearPops().size(), 12u);
    EXPECT_EQ(m()->getMissionClearPops().back(), g.cells[5][0]) << "the next shooter takes the lowest new row's colour";
    EXPECT_TRUE(m()->getLastLineOneColour());
    EXPECT_EQ(driver->countSound(22), 1);
    EXPECT_EQ(m()->getRowCount(), 9);
}

TEST_F(BoardFixture, LuckyLineIsALongRunAndNeverTwiceInARow) {
    load(kThreeRows);
    m()->setLuckyLineProbability(1.0f);
    m()->actionBegin();
    m()->createNewLinesAnimation(1, 0, false);
    EXPECT_GE(driver->runUntilSettled(), 0);
    GridModel g = driver->grid();
    int best = 1, run = 1;
    // Finds the longest run of equal neighbours in the new row: 1 1 1 2 2 takes run through 2, 3,
    // 1, 2 and leaves best at 3.
    for (int c = 1; c < 10; ++c) {
        run = g.cells[0][c] == g.cells[0][c - 1] ? run + 1 : 1;
        best = std::max(best, run);
    }
    EXPECT_GE(best, PopMatrix::MIN_LUCKYLINE_POP_COUNT);
    EXPECT_TRUE(m()->getLastLineOneColour());
    EXPECT_EQ(driver->countSound(11), 1);

    m()->actionBegin();
    m()->createNewLinesAnimation(1, 0, false);
    EXPECT_GE(driver->runUntilSettled(), 0);
    EXPECT_FALSE(m()->getLastLineOneColour()) << "the row after a lucky line is random";
    EXPECT_EQ(driver->countSound(11), 1);
}

TEST_F(BoardFixture, LineCountsOutsideTheRangeAreClamped) {
    load(kThreeRows);
    m()->actionBegin();
    m()->setCanDisposePop(false);
    m()->createNewLinesAnimation(0, 0, false);
    EXPECT_TRUE(m()->getIsActionComplete()) << "no row to add: the board is unlocked at once";
    EXPECT_TRUE(m()->getCanDisposePop());
    EXPECT_TRUE(driver->popForth.empty());

    m()->actionBegin();
    // The 2 in the sum is the index of the last used row; three old rows and four new ones then
    // make the 7 asked for.
    m()->createNewLinesAnimation(m()->specialEvtDropRows(7), 0, false);  // 7 - 1 - 2 = 4 rows
    EXPECT_GE(driver->runUntilSettled(), 0);
    EXPECT_EQ(m()->getRowCount(), 7);

    // Far too many rows: 13 come in and what is pushed below row 13 leaves the board.
    m()->actionBegin();
    m()->createNewLinesAnimation(40, 0, false);
    EXPECT_GE(driver->runUntilSettled(), 0);
    EXPECT_EQ(driver->popForth.back(), 13);
    EXPECT_EQ(m()->getRowCount(), 14);
    int bubbles = 0;
    // Seven rows and 13 new ones make 20, of which 14 fit; 140 bubbles mean that no cell of those
    // 14 rows is empty.
    for (int r = 0; r < 14; ++r)
        for (int c = 0; c < 10; ++c) bubbles += m()->getPop(r, c) != nullptr;
    EXPECT_EQ(bubbles, 140);
}

TEST_F(BoardFixture, WarningRowAndGameOver) {
    struct Row { int row; char cell; bool warning, over; const char* why; };
    const Row rows[] = {
        {8, '1', false, false, "row 8 is still safe"},
        {9, '1', true, false, "row 9 warns"},
        {12, '1', true, true, "a colour in row 12 ends the round"},
        {12, 'G', true, true, "so does a coin bubble"},
        {12, 'B', true, false, "a bomb there does not"},
    };
    for (const Row& r : rows) {
        std::string board;
        // Full rows lead down to the tested row, which holds one bubble in column 0. The
        // parentheses around the choice let the newline end both kinds of line.
        for (int i = 0; i <= r.row; ++i) board += (i == r.row ? std::string(1, r.cell) + "........." : "1231231231") + std::string("\n");
        load(board.c_str());
        EXPECT_EQ(m()->shouldWarning(), r.warning) << r.why;
        EXPECT_EQ(m()->isGameOver(), r.over) << r.why;
    }
    m()->actionBegin();
    EXPECT_FALSE(m()->isGameOver()) << "only when nothing animates";
}

TEST_F(BoardFixture, ALandingOverTheFailLineEndsTheRound) {
    std::string board;
    // Rows 0 to 11 are taken, so the shot has to hang in row 12, and a 1 among 2s cannot burst.
    for (int i = 0; i < 12; ++i) board += "....22....\n";
    load(board.c_str());
    driver->setShooter(1);
    driver->fire(up());
    EXPECT_GE(driver->runUntilSettled(), 0);
    EXPECT_TRUE(m()->isGameOver());
}

TEST_F(BoardFixture, OpeningBoardIsReproducible) {
    driver->start();
    std::string first = driver->gridText();
    EXPECT_EQ(m()->getRowCount(), 5);
    // Assigning alone would build the second board while the first still exists, so the old one
    // goes first. The seeds must be set before start draws from them.
    driver.reset();
    RandomManager::initRandomWithSeeds(1, 2, 3);
    driver = std::make_unique<BoardDriver>();
    driver->start();
    EXPECT_EQ(driver->gridText(), first);
    post(BoardEvents::SHOW_POPS);
    EXPECT_GE(driver->runUntilSettled(), 0);
    EXPECT_EQ(driver->gridText(), first);
}

TEST_F(BoardFixture, ClearBonusScoresOnceAndBringsRowsOnce) {
    load("1231231231\n2312312312");
    driver->timerEnabled = true;
    driver->step(1);
    EXPECT_EQ(driver->clearBonusShows, 1) << "row 2 is empty: a clear bonus";
    EXPECT_EQ(m()->getNumClears(), 1);
    EXPECT_FALSE(m()->getCanDisposePop());
    driver->step(5);
    EXPECT_EQ(driver->clearBonusShows, 1) << "not again while its show runs";
    // This event pays the 10000 and sends the rows; CLEAR_BONUS_DONE ends the show and must not
    // pay again.
    post(BoardEvents::CLEAR_BONUS_DROP);
    EXPECT_EQ(driver->score, 10000);
    ASSERT_EQ(driver->popForth.size(), 1u);
    EXPECT_EQ(driver->popForth[0], 5) << "7 - 1 - 1 rows";
    post(BoardEvents::CLEAR_BONUS_DONE);
    EXPECT_GE(driver->runUntilSettled(), 0);
    EXPECT_EQ(m()->getRowCount(), 7);
    EXPECT_TRUE(m()->getCanDisposePop());
    EXPECT_EQ(driver->score, 10000);
}

TEST_F(BoardFixture, AFlashOnAnEmptyBoardStillEnds) {
    load("..........");
    // With no bubble to flash there is no animation to wait for, so REVIVE_DONE is counted before
    // a single frame is stepped.
    post(BoardEvents::GAME_RESTART);  // revival: the board flashes away, then five rows come
    EXPECT_EQ(driver->countEvent(BoardEvents::REVIVE_DONE), 1);
    EXPECT_GE(driver->runUntilSettled(), 0);
    EXPECT_EQ(m()->getRowCount(), 5);
}
