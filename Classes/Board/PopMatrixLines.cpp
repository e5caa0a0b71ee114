/*
 * Adds rows at the top of the bubble grid, checks on each update whether the board must act by
 * itself, and answers the string events that end its shows. A show started by update finishes with
 * an event, which notificationCallback turns into a refill or an unlock. Animated refills go
 * through createNewLinesAnimation, which shifts the grid at once and lets the pops slide after it.
 * Row 0 is the top row and larger indices lie lower. The flags isActionComplete, canDisposePop and
 * canDrop are shared with the shooting code and decide what may start meanwhile.
 */
#include <algorithm>

#include "Classes/Board/BoardEvents.h"
#include "Classes/Board/BoardHost.h"
#include "Classes/Board/BoardLog.h"
#include "Classes/Board/BoardPet.h"
#include "Classes/Board/Pop.h"
#include "Classes/Board/PopMatrix.h"
#include "Classes/Board/Random.h"
#include "Classes/Board/RandomManager.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/Sprite.h"

using engine::Point;

long PopMatrix::luckyRand() {
    // The system's never-seeded 48-bit generator: its default state, 31 bits a draw.
    return RandomManager::luckyLineRandom.next(31);
}

// Gives the rows to insert so that the lowest filled row lands on index k - 1. With k = 5 and that
// row at 1 the result is 3, and row 1 moves to row 4. Zero or less means the board is deep enough,
// which createNewLinesAnimation treats as nothing to add.
int PopMatrix::specialEvtDropRows(int k) const {
    return k - 1 - getLastRowNotEmpty();
}

// Shifts the array only; the row fields of the moved pops are left to the caller. Rows 0 to n - 1
// keep their old pointers, so the caller must overwrite them at once. Both callers keep n between
// 1 and POP_MAX_ROW_COUNT - 1.
void PopMatrix::pushRowsDown(int n) {
    for (int r = POP_MAX_ROW_COUNT - 1; r >= POP_MAX_ROW_COUNT - n; --r)
        for (Pop*& p : grid[r])
            if (p) {
                p->eraseSelf();
                p = nullptr;
            }
    // Runs from the bottom up so that a source row is read before it is overwritten: with n = 2,
    // row 5 takes row 3 before row 3 takes row 1.
    for (int r = POP_MAX_ROW_COUNT - 1; r >= n; --r)
        for (int c = 0; c < POP_COLUMN_COUNT; ++c) grid[r][c] = grid[r - n][c];
    BoardGeometry::pushRowAlign(rowAlign, n);
}

// Puts the rows in place without a slide. The clamp keeps at least one old row on the grid.
void PopMatrix::createNLinesPops(int n) {
    n = std::clamp(n, 0, POP_MAX_ROW_COUNT - 1);
    if (n == 0) return;
    pushRowsDown(n);
    for (int r = POP_MAX_ROW_COUNT - 1; r >= n; --r)
        for (Pop* p : grid[r])
            if (p) {
                p->row = r;
                p->updatePosition();
            }
    for (int r = n - 1; r >= 0; --r)
        for (int c = 0; c < POP_COLUMN_COUNT; ++c) grid[r][c] = Pop::createASinglePop(gameLayer, POP_RANDOM_LINE, r, c, false);
}

// Inserts n rows on top and slides the whole board down. The lowest m new rows get a single colour
// each: with n = 3 and m = 1 only j = 2 does, and with m equal to n, as after a mission, all do.
void PopMatrix::createNewLinesAnimation(int n, int m, bool afterShake) {
    if (n < 1) {
        // No row to add: the board is left as it is and unlocked, as when an insertion ends.
        canDisposePop = true;
        actionDone();
        return;
    }
    n = std::min(n, POP_MAX_ROW_COUNT - 1);
    lastLinesAfterShake = afterShake;
    if (gameLayer) gameLayer->playSound(12);

    pushRowsDown(n);

    bool goldRush = gameLayer && gameLayer->getisGoldRush();
    bool byTime = !gameLayer || gameLayer->getTestDiff();
    float elapsed = gameLayer ? gameLayer->getTimeElapsed() : 0.0f;
    for (int j = 0; j < n; ++j) {
        Pop_type kinds[POP_COLUMN_COUNT];
        bool blink[POP_COLUMN_COUNT] = {};
        int runStart = -1, runEnd = -1;
        Pop_type luckyColour = POP_NONE;
        if (n - j <= m) {
            Pop_type e = POP_NONE;
            if (byTime) {
                // Only the first kind drawn, e, fills the row, but both are stored, and f goes in
                // before e.
                e = RandomManager::getThrowUpPopByTime(elapsed);
                Pop_type f = RandomManager::getThrowUpPopByTime(elapsed);
                missionClearPops.push_back(f);
                missionClearPops.push_back(e);
            } else {
                e = RandomManager::getThrowUpPopNextInt(8);
            }
            std::fill(kinds, kinds + POP_COLUMN_COUNT, e);
            if (gameLayer) gameLayer->playSound(11);
            lastLineOneColour = true;
        } else if (lastLineOneColour) {
            // The row after a one-coloured or lucky one is plain random. The flag is a member, so
            // this also holds for the first row of the next insertion, unless m forces a colour
            // there.
            std::fill(kinds, kinds + POP_COLUMN_COUNT, POP_RANDOM_LINE);
            // The draw stands first, so a number is used up even when j is not 0 or a gold rush is
            // on. Reordering the tests would change how many numbers are drawn.
            lastLineOneColour = false;
        } else if (RandomManager::getGlobalRandom_0_1() <= luckyLineProbability && j == 0 && !goldRush) {
            luckyColour = RandomManager::getOnlinePopByTime(elapsed);
            // The run starts at column 0 to 3 and runEnd is exclusive. With runStart = 1 the
            // second draw adds 0 to 3 to the minimum length; whatever the start, runEnd is at most
            // 4 + MIN_LUCKYLINE_POP_COUNT.
            runStart = static_cast<int>(luckyRand() % 4);
            runEnd = runStart + static_cast<int>(luckyRand() % (5 - runStart)) + MIN_LUCKYLINE_POP_COUNT;
            for (int c = 0; c < POP_COLUMN_COUNT; ++c) {
                bool inRun = c >= runStart && c < runEnd;
                kinds[c] = inRun ? luckyColour : POP_RANDOM_LINE;
                blink[c] = inRun;
            }
            if (gameLayer) gameLayer->playSound(11);
            lastLineOneColour = true;
        } else {
            std::fill(kinds, kinds + POP_COLUMN_COUNT, POP_RANDOM_LINE);
            lastLineOneColour = false;
        }
        for (int c = 0; c < POP_COLUMN_COUNT; ++c) {
            Pop* p = Pop::createASinglePop(gameLayer, kinds[c], j, c, false);
            // Made above the board at its final column, then moved down with the others.
            Point cell = p->getVPosition();
            // Places the pop n rows above its grid row: with n = 3, j = 0 gets row -3 and j = 2
            // gets row -1. The old pops also stand n rows above their new index, so the same n
            // suits all the slides below.
            p->row = -(n - j);
            p->setPosition(Point(cell.x, p->getVPosition().y));
            grid[j][c] = p;
        }
        // Random cells beside the run may have come out in the lucky colour too. Their type is
        // known only after creation, so the blinking is widened here, outward from both ends up to
        // the first other colour.
        if (runStart >= 0) {
            for (int c = runStart - 1; c >= 0 && grid[j][c]->getType() == luckyColour; --c) blink[c] = true;
            for (int c = runEnd; c < POP_COLUMN_COUNT && grid[j][c]->getType() == luckyColour; ++c) blink[c] = true;
            for (int c = 0; c < POP_COLUMN_COUNT; ++c)
                if (blink[c]) grid[j][c]->actionFadeRound();
        }
    }

    for (int r = POP_MAX_ROW_COUNT - 1; r >= 0; --r)
        for (int c = 0; c < POP_COLUMN_COUNT; ++c) {
            Pop* p = grid[r][c];
            if (!p) continue;
            // Just one pop reports the end of the slide. This cell is sure to be filled, because n
            // is at least 1 and the loop above filled row 0 completely.
            bool reportDone = (r == 0 && c == POP_COLUMN_COUNT - 1);
            if (afterShake)
                p->actionDropSelf(reportDone, n);
            else
                p->actionBackAndForth(reportDone, n);
        }
    engine::NotificationCenter::getInstance()->postNotification(BoardEvents::POP_FORTH, n);
}

// Starts at most one thing per call, in this priority: a pending row, the clear bonus, a finished
// mission, the timed shake, the gold rush refill. dropTimer counts milliseconds, cut to whole ones
// at each call, and runs on even while isActionComplete or guideDropMark holds back the rest.
void PopMatrix::update(float dt) {
    dropTimer += static_cast<int>(dt * 1000);
    if (!isActionComplete || guideDropMark != -1) return;
    bool goldRush = gameLayer && gameLayer->getisGoldRush();
    bool over = gameLayer && gameLayer->getIsGameOver();
    if (shouldDropPop && canDrop) {
        shouldDropPop = false;
        createNewLinesAnimation(1, 0, true);
        return;
    }
    if (isRowEmpty(2) && !goldRush && isSideshowComplete) {
        if (!over) {
            // Raised before the bonus is shown, because CLEAR_BONUS_DROP later pays numClears *
            // 10000: the third clear gives 30000.
            numClears += 1;
            sideshowBegin();
            canDisposePop = false;
            dropTimer = 0;
            if (gameLayer) gameLayer->actionShowClearBonus(numClears);
            if (pet) pet->actionCheer();
        }
        return;
    }
    if (gameLayer && gameLayer->isMissionComplete() && isSideshowComplete) {
        if (!over) {
            sideshowBegin();
            canDisposePop = false;
            dropTimer = 0;
            gameLayer->actionShowClearMission();
            actionBegin();
            twinkleAllPops(BoardEvents::MISSION_DONE);
            if (pet) pet->actionCheer();
        }
        return;
    }
    float elapsed = gameLayer ? gameLayer->getTimeElapsed() : 0.0f;
    if (static_cast<float>(dropTimer) > RandomManager::getPopUpdateInterval(elapsed) && !goldRush) {
        if (!over) {
            dropTimer = 0;
            shakePopMatrix();
        }
        return;
    }
    if (isRowEmpty(GOLD_RUSH_UPDATE_ROW) && goldRush) {
        actionBegin();
        canDisposePop = false;
        // Brings the lowest old row down to index 7; if it is at row 3, four rows come in.
        createNewLinesAnimation(7 - getLastRowNotEmpty(), 0, false);
    }
}

void PopMatrix::shakePopMatrix() {
    if (isRowEmpty(0)) return;
    Pop* last = getLastPop();
    for (auto& row : grid)
        for (Pop* p : row)
            if (p) p->shakeSelf(p == last);
}

// Judged only once isActionAllOver holds, and special pops in the row do not count.
bool PopMatrix::isGameOver() const {
    if (!isActionAllOver()) return false;
    for (Pop* p : grid[GAME_OVER_ROW])
        if (p && !p->isSpecialPop()) return true;
    return false;
}

bool PopMatrix::shouldWarning() const {
    return !isRowEmpty(WARNING_ROW);
}

bool PopMatrix::shouldBonusScore() const {
    return isRowEmpty(2);
}

bool PopMatrix::shouldUpdatePopMatrixInGoldRush() const {
    return isRowEmpty(GOLD_RUSH_UPDATE_ROW);
}

// The lowest row appears first and the rows above follow 0.1 s apart. Here k counts pops, not
// columns, so gaps cost no time: the third pop one row above the bottom waits 0.1 + 0.12 = 0.22 s.
void PopMatrix::actionShowPops() {
    bool goldRush = gameLayer && gameLayer->getisGoldRush();
    int bottom = (goldRush ? POP_GOLD_RUSH_INIT_ROW_COUNT : POP_INIT_ROW_COUNT) - 1;
    for (int r = bottom; r >= 0; --r) {
        float rowStart = 0.1f * static_cast<float>(bottom - r);
        int k = 0;
        for (Pop* p : grid[r]) {
            if (!p) continue;
            p->actionGameStart(rowStart + 0.06f * static_cast<float>(k));
            ++k;
        }
    }
}

void PopMatrix::showLastBonusDone() {
    sideshowDone();
    if (gameLayer) gameLayer->setIsToolsLeft(true);
}

void PopMatrix::actionAutoUsingDone() {
    if (gameLayer && gameLayer->getIsGameOver() && gameLayer->getIsUsingToolsLeft()) {
        gameLayer->setIsLeftToolReady(false);
        gameLayer->setIsUsingToolsLeft(false);
    }
}

void PopMatrix::notificationCallback(const engine::NotificationObject& obj) {
    if (!obj.isString()) return;
    const std::string& e = obj.asString();
    BoardHost* host = gameLayer;
    bool over = host && host->getIsGameOver();
    if (e == BoardEvents::CLEAR_BONUS_DROP) {
        // Handled, then the comparisons go on (none of the later names can match).
        if (host) host->addScore(numClears * 10000);
        actionBegin();
        createNewLinesAnimation(specialEvtDropRows(POP_CLEAR_BONUS_ROW_COUNT), 0, false);
    }
    if (e == BoardEvents::CLEAR_BONUS_DONE) {
        sideshowDone();
    } else if (e == BoardEvents::WILL_TIME_SLOW) {
        sideshowBegin();
        dropTimer = 0;
        if (host) host->actionShowTimeSlow();
    } else if (e == BoardEvents::SHOW_POPS) {
        actionShowPops();
    } else if (e == BoardEvents::GAME_OVER) {
        for (auto& row : grid)
            for (Pop* p : row)
                if (p) p->actionGameOver();
    } else if (e == BoardEvents::GAME_RESTART) {
        for (auto& row : grid)
            for (Pop* p : row)
                if (p) p->actionGameRestart();
        // Clears the board with the revive show; REVIVE_DONE then brings in five new rows.
        reactToRevive(0);
        if (host) host->setIsGameOver(false);
    } else if (e == BoardEvents::TIME_SLOW) {
        sideshowDone();
        dropTimer = 0;
    } else if (e == BoardEvents::COIN_EARNED_DONE) {
        sideshowDone();
    } else if (e == BoardEvents::LAST_BONUS_DONE) {
        showLastBonusDone();
    } else if (e == BoardEvents::SALLY_DONE) {
        actionBegin();
        dropTimer = 0;
        if (getRowCount() > 4) {
            canDisposePop = true;
            actionDone();
        } else {
            createNewLinesAnimation(specialEvtDropRows(POP_SALLY_DONE_ROW_COUNT), 0, false);
        }
    } else if (e == BoardEvents::REVIVE_DONE || e == BoardEvents::PET_CLEAR_ALL_DONE) {
        isActionComplete = false;
        dropTimer = 0;
        createNewLinesAnimation(5, 0, false);
    } else if (e == BoardEvents::SHOW_REVIVE_DONE || e == BoardEvents::SHOW_PET_CLEAR_ALL_DONE ||
               e == BoardEvents::MISSION_CLEAR) {
        sideshowDone();
    } else if (e == BoardEvents::MISSION_DONE) {
        actionBegin();
        dropTimer = 0;
        createNewLinesAnimation(POP_MISSION_CLEAR_ROW_COUNT, POP_MISSION_CLEAR_ROW_COUNT, false);
        if (host) {
            host->playSound(22);
            host->addDailyTaskCounter(DAILY_TASK_MISSION, 1);
        }
    } else if (e == BoardEvents::VACUUM_DONE) {
        if (!over) {
            actionBegin();
            dropTimer = 0;
            createNewLinesAnimation(POP_VACUUM_DONE_ROW_COUNT, 0, false);
            if (host) host->playSound(host->getSceneTag() != 0 ? 28 : 27);
        } else if (host && host->getIsUsingToolsLeft()) {
            actionDone();
            BoardEvents::postGameEvent(BoardEvents::AUTO_USING_DONE);
        }
    } else if (e == BoardEvents::FETCH_NEW_POP_DONE) {
        fetchNewPopDone();
    } else if (e == BoardEvents::SHOCK_DONE) {
        thunderShockDone();
    } else if (e == BoardEvents::LIGHTING_DONE) {
        thunderLightingDone();
        throwComplete = true;
        canDrop = true;
        if (isRowEmpty(2) && !over) {
            dropTimer = 0;
            createNewLinesAnimation(specialEvtDropRows(POP_THUNDER_DONE_ROW_COUNT), 0, false);
        } else {
            actionDone();
            canDisposePop = true;
            if (over && host && host->getIsUsingToolsLeft()) BoardEvents::postGameEvent(BoardEvents::AUTO_USING_DONE);
        }
    } else if (e == BoardEvents::POP_DISPOSE_DONE) {
        // Hanging pops leave the grid before actionDone, so whatever follows the unlock sees only
        // attached ones. Setting canDrop lets update insert a row that shouldDropPop has kept
        // waiting during the shot.
        dropPopsInAir();
        throwComplete = true;
        canDrop = true;
        actionDone();
        actionAutoUsingDone();
    } else if (e == BoardEvents::THROW_COMPLETE) {
        throwComplete = true;
        canDrop = true;
        actionDone();
    } else if (e == BoardEvents::REPLACE_DONE) {
        replacePopAnimationDone();
    } else if (e == BoardEvents::EXCHANGE_DONE) {
        exchangePopAnimationDone();
    } else if (e == BoardEvents::AUTO_USING_DONE) {
        actionAutoUsingDone();
    } else if (e == BoardEvents::SHOW_PET_EVENT_DONE) {
        sideshowDone();
        canDisposePop = true;
    } else if (e == BoardEvents::END_GAME) {
        if (throwPop) throwPop->hideSelf();
    }
}
