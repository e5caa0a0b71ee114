#pragma once

#include <list>
#include <vector>

#include "Classes/Board/BoardGeometry.h"
#include "Classes/Board/GridModel.h"
#include "Classes/Board/PopType.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {
class Node;
class NotificationObject;
}
class BoardHost;
class BoardPet;
class Pop;
class ToolVacuum;

// The round's board: the 14 x 10 grid of bubbles, the shooter's bubble and the next one, the board timer and
// flags that gate input, and the reactions to the round's events. One per round, reached through getPopMatrix.
class PopMatrix : public engine::Ref {
public:
    static constexpr int POP_COLUMN_COUNT = BoardGeometry::POP_COLUMN_COUNT;
    static constexpr int POP_MAX_ROW_COUNT = BoardGeometry::POP_MAX_ROW_COUNT;
    static constexpr int POP_THROWABLE_ROW = BoardGeometry::POP_THROWABLE_ROW;
    static constexpr int POP_THROWABLE_COL = BoardGeometry::POP_THROWABLE_COL;
    static constexpr int POP_INIT_ROW_COUNT = 5;
    static constexpr int POP_GOLD_RUSH_INIT_ROW_COUNT = 8;
    static constexpr int ROW_ALIGN_LEFT = BoardGeometry::ROW_ALIGN_LEFT;
    static constexpr int ROW_ALIGN_RIGHT = BoardGeometry::ROW_ALIGN_RIGHT;
    static constexpr float POP_ROW_HEIGHT = BoardGeometry::POP_ROW_HEIGHT;
    static constexpr float PAGE_SIDE_WIDTH = BoardGeometry::PAGE_SIDE_WIDTH;
    static constexpr float LEFT_BANNER = BoardGeometry::LEFT_BANNER;
    static constexpr float RIGHT_BANNER = BoardGeometry::RIGHT_BANNER;
    static constexpr float TOP_BANNER = BoardGeometry::TOP_BANNER;
    static constexpr float BOTTOM_BANNER = BoardGeometry::BOTTOM_BANNER;
    static constexpr float POP_CLIP_WIDTH = BoardGeometry::POP_CLIP_WIDTH;
    static constexpr int GOLD_RUSH_UPDATE_ROW = 4;
    static constexpr int POP_VACUUM_DONE_ROW_COUNT = 5;
    static constexpr int POP_MISSION_CLEAR_ROW_COUNT = 6;
    static constexpr int POP_CLEAR_BONUS_ROW_COUNT = 7;
    static constexpr int POP_SALLY_DONE_ROW_COUNT = 7;
    static constexpr int POP_THUNDER_DONE_ROW_COUNT = 7;
    static constexpr int MIN_LUCKYLINE_POP_COUNT = 6;
    static constexpr float PROBABILITY_LUCKYLINE = 0.1f;
    static constexpr int WARNING_ROW = 9;
    static constexpr int GAME_OVER_ROW = 12;
    // Daily-task counters the board feeds (3000 + kind for bursts of plain kinds).
    static constexpr int DAILY_TASK_POP_BASE = 3000;
    static constexpr int DAILY_TASK_MAX_COMBO = 3011;
    static constexpr int DAILY_TASK_MISSION = 3014;

    // Height of the band above row 0: 88, or 143 on narrow screens.
    static float OCCLUDER_LENGTH;
    // Vertical offset of the round's heads-up display: -5, or 20 on narrow screens.
    static float SCREEN_SIZE_HEIGHT_MARK;
    // Highest combo since the round reset it.
    static int max_combo;

    // The round's board; the first call makes it for `layer` (opening rows, shooter and next bubble).
    static PopMatrix* getPopMatrix(BoardHost* layer);
    // The current board, or null (no round).
    static PopMatrix* getInstance();
    // Builds a board from a picture instead of the opening rows (driver and tests); ends any current board.
    static PopMatrix* createWithGrid(BoardHost* layer, const GridModel& grid);

    // --- grid services ---
    void insertPop(Pop* pop);
    void removePopFromMatrix(Pop* pop);
    Pop* getPop(int row, int col) const;
    bool isRowEmpty(int row) const;
    int getRowCount() const;
    int getLastRowNotEmpty() const;
    Pop* getLastPop() const;
    float getRowAlignOffset(int row) const;
    int getRowAlign(int row) const { return rowAlign[row]; }
    engine::Rect getMatrixRect() const;
    int getPopNeighborColumn(Pop* pop, int seq) const;
    Pop* getPopNeighbor(Pop* pop, int seq) const;
    Pop* getPopVirtualNeighbor(Pop* pop, int seq) const;
    void clearPopMark();
    void destory();
    void logMatrix(const char* title) const;
    // The picture the searches run on: the kind every cell reports, and the alignments.
    GridModel snapshot() const;

    // --- shot ---
    void touch(engine::Point point);
    bool touchMatrix(engine::Point point);
    bool shouldThrow(Pop* pop, engine::Point point) const;
    bool intersectWithRowBanner(Pop* pop, engine::Point target);
    // The row search's steps on the live grid (the pure solver runs them on snapshot()). calculateLineCollide sets
    // collidedPop and, when a stop cell is found, the bubble's collideCirclePoint; it returns the stop-cell code.
    int calculateLineCollide(int row, Pop* pop, engine::Point target);
    // Candidates are virtual neighbours of `hit` (getPopVirtualNeighbor), sorted by distance to the contact point.
    int calculateLeftRightPopStopPositionSeq(Pop* hit, const std::vector<Pop*>& candidates, engine::Point start,
                                             engine::Point target) const;
    int calculateRightLeftPopStopPositionSeq(Pop* hit, const std::vector<Pop*>& candidates, engine::Point start,
                                             engine::Point target) const;
    bool hasCollide(Pop* pop, engine::Point start, engine::Point target) const;
    void hitBanner(Pop* pop, engine::Point target);
    void push2Matrix(Pop* pop);
    void actionBegin();
    void actionDone();

    // --- matching and falling ---
    void reportNumOfPopErased(int count, int kind);
    void dropPopsInAir();
    void clearLines(int firstRow, int lastRow);
    void twinklePopsInRange(int firstRow, int lastRow, const char* doneEvent);
    void twinkleAllPops(const char* doneEvent);
    void reactToRevive(float);
    void petClearAllPopAnimation(float);

    // --- special bubbles ---
    void reactToPowerPop(Pop* pop);
    void reactToThunderPop(Pop* pop);
    void reactToClearAllPop(Pop* pop);
    // The vacuum booster: every bubble flies into it and the grid is emptied; "vacuumdone" follows.
    void reactToVacuum(ToolVacuum* vacuum);
    // "shockdone": the lightning over the struck rows; "lightingdone": the struck bubbles burst or fall.
    void thunderShockDone();
    void thunderLightingDone();

    // --- lines, timer and events ---
    void createNLinesPops(int n);
    void createNewLinesAnimation(int n, int oneColourRows, bool afterShake);
    int specialEvtDropRows(int k) const;
    void update(float dt);
    void shakePopMatrix();
    bool isGameOver() const;
    bool shouldWarning() const;
    bool shouldBonusScore() const;
    bool shouldUpdatePopMatrixInGoldRush() const;
    void notificationCallback(const engine::NotificationObject& obj);
    void clearDropTimer() { dropTimer = 0; }
    void showLastBonusDone();
    void actionAutoUsingDone();
    void sideshowBegin() { isSideshowComplete = false; }
    void sideshowDone() { isSideshowComplete = true; }
    void actionShowPops();
    void sideBackAndForthDone();

    // --- shooter supply ---
    void createThrowUpPop();
    void fetchNewPop() { fetchNewPopAnimation(); }
    void fetchNewPopAnimation();
    void fetchPetBomb(float);
    void fetchClearAllPop(float);
    void fetchClearAllPopAnimation(int kind);
    bool exchangePop(engine::Point point);
    void exchangePopAnimation();
    void exchangePopAnimationDone();
    void replaceThrowPop(int kind);
    void replacePopAnimation();
    void replacePopAnimationDone();
    void clearPetBombForce();
    void fetchNewPopDone();
    // Length of the bear's fetch movement "L" (the jump of a bubble into the shooter).
    float getFetchDuration() const;

    // --- properties ---
    virtual bool getCanDisposePop() const { return canDisposePop; }
    virtual void setCanDisposePop(bool v) { canDisposePop = v; }
    virtual bool getCanDrop() const { return canDrop; }
    virtual void setCanDrop(bool v) { canDrop = v; }
    virtual bool getShouldDropPop() const { return shouldDropPop; }
    virtual void setShouldDropPop(bool v) { shouldDropPop = v; }
    virtual int getNumComboErase() const { return numComboErase; }
    virtual void setNumComboErase(int v) { numComboErase = v; }
    virtual int getScoreOfPop() const { return scoreOfPop; }
    virtual void setScoreOfPop(int v) { scoreOfPop = v; }
    virtual int getScoreOfRound() const { return scoreOfRound; }
    virtual void setScoreOfRound(int v) { scoreOfRound = v; }
    virtual bool getIsActionComplete() const { return isActionComplete; }
    virtual void setIsActionComplete(bool v) { isActionComplete = v; }
    virtual int getBombType() const { return bombType; }
    virtual void setBombType(int v) { bombType = v; }
    virtual int getNumClears() const { return numClears; }
    virtual void setNumClears(int v) { numClears = v; }
    virtual int getGuideDropMark() const { return guideDropMark; }
    virtual void setGuideDropMark(int v) { guideDropMark = v; }
    virtual int getUpdateInterval() const { return updateInterval; }
    virtual bool getIsSideshowComplete() const { return isSideshowComplete; }
    void setUpdateInterval(int ms) { updateInterval = ms; dropTimer = 0; }
    std::list<int> getMissionClearPops() const { return missionClearPops; }
    void eraseMissionClearPopsEnd() { if (!missionClearPops.empty()) missionClearPops.pop_back(); }
    bool getFetchComplete() const { return fetchComplete; }
    void setFetchComplete(bool v) { fetchComplete = v; }
    bool getThrowComplete() const { return throwComplete; }
    void setThrowComplete(bool v) { throwComplete = v; }
    int getDropTimer() const { return dropTimer; }
    // A bubble leaving the game is no longer the shooter's, the next, the fetched, the hit or the last joined one.
    void forgetPop(const Pop* pop);
    Pop* getThrowPop() const { return throwPop; }
    Pop* getNextPop() const { return nextPop; }
    Pop* getCollidedPop() const { return collidedPop; }
    Pop* getLastJoinedPop() const { return lastJoinedPop; }
    Pop* getFetchingPop() const { return fetchingPop; }
    BoardPet* getPet() const { return pet; }
    BoardHost* getGameLayer() const { return gameLayer; }
    int getMatchStreak() const { return matchStreak; }
    void setMatchStreak(int v) { matchStreak = v; }
    bool getLastLineOneColour() const { return lastLineOneColour; }
    // Whether the last insertion of rows was the timer's (after the board shook) rather than an event's.
    bool getLastLinesAfterShake() const { return lastLinesAfterShake; }
    float getLuckyLineProbability() const { return luckyLineProbability; }
    void setLuckyLineProbability(float p) { luckyLineProbability = p; }
    // Appends a colour for the shooter (taken from the end first).
    void pushMissionClearPop(int colour) { missionClearPops.push_back(colour); }
    // Whether nothing animates and the next shot is in place (the round's "all actions over").
    bool isActionAllOver() const { return isActionComplete && fetchComplete; }

    // Fields, in the order of the board's data model.
    Pop* throwPop = nullptr;
    Pop* collidedPop = nullptr;
    Pop* grid[POP_MAX_ROW_COUNT][POP_COLUMN_COUNT] = {};
    int rowAlign[BoardGeometry::ROW_ALIGN_COUNT] = {};
    BoardHost* gameLayer = nullptr;
    Pop* nextPop = nullptr;
    bool fetchComplete = true;
    bool throwComplete = true;
    int dropTimer = 0;
    BoardPet* pet = nullptr;
    bool canDisposePop = true;
    bool canDrop = true;
    bool shouldDropPop = false;
    int numComboErase = 0;
    int scoreOfPop = 120;
    int scoreOfRound = 0;
    bool isActionComplete = true;
    int bombType = -1;
    int numClears = 0;
    int guideDropMark = -1;
    int updateInterval = 7000;
    bool isSideshowComplete = true;
    int matchStreak = 0;
    Pop* lastJoinedPop = nullptr;
    bool lastLineOneColour = false;
    bool lastLinesAfterShake = false;
    Pop* thunderFirstPop = nullptr;
    Pop* fetchingPop = nullptr;
    int thunderTopRow = 15;
    int thunderBottomRow = -1;
    float luckyLineProbability = PROBABILITY_LUCKYLINE;
    std::list<int> missionClearPops;

protected:
    explicit PopMatrix(BoardHost* layer);
    ~PopMatrix() override;

private:
    void scheduleOnce(void (PopMatrix::*fn)(float), float delay, const char* key);
    // The next lucky-line draw of the system generator.
    static long luckyRand();
    // Moves every row n rows down and the row alignment with them; the bubbles pushed below the last row leave the
    // board. The caller fills the top n rows.
    void pushRowsDown(int n);

    static PopMatrix* s_instance;
    // Carries the board's own timers, so they end with the board.
    engine::Node* timerNode = nullptr;
};
