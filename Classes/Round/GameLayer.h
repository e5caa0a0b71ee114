#pragma once

#include <functional>
#include <list>
#include <string>
#include <vector>

#include "Classes/Board/BoardHost.h"
#include "Classes/Board/GridModel.h"
#include "Classes/Round/RoundEndPhase.h"
#include "Classes/Utils/GameConstants.h"
#include "engine/base/Geometry.h"
#include "framework/Layer/Layer.h"

namespace engine {
class Armature;
class LabelAtlas;
class NotificationObject;
class ParticleSystem;
class Sprite;
}  // namespace engine
class AimLine;
class Cmd;
class GamePauseLayer;
class PopMatrix;
class RevivalLayer;
class Tool;
class SpellMission;
class GuideBaseLayer;

// The round controller: builds the round's picture, runs its frame loop (time, board timer, the pending shot),
// turns touches into shots and button presses, keeps the score and coins, shows the banners and fever effects,
// and drives the round from its opening to game over. It is the board's host.
class GameLayer : public Layer, public BoardHost {
public:
    static constexpr int ZORDER_BACKGROUND = GameConstants::ZORDER_BACKGROUND;
    static constexpr int ZORDER_PET = GameConstants::ZORDER_PET;
    static constexpr int ZORDER_POP = GameConstants::ZORDER_POP;
    static constexpr int ZORDER_TOOL = GameConstants::ZORDER_TOOL;
    static constexpr int ZORDER_TIPS = GameConstants::ZORDER_TIPS;
    static constexpr int ZORDER_OCCLUDER = GameConstants::ZORDER_OCCLUDER;
    static constexpr int MIN_CLOUD_HEIGHT = GameConstants::MIN_CLOUD_HEIGHT;
    static constexpr float MAX_FRAME_SECONDS = 0.05f;
    static constexpr float IDLE_SOUND_SECONDS = 10.0f;
    static constexpr int DAILY_TASK_FIRST = 3000;
    static constexpr int DAILY_TASK_COUNT = 15;
    static constexpr int DAILY_TASK_BOMB = 3009;
    static constexpr int DAILY_TASK_SCORE = 3012;
    static constexpr int DAILY_TASK_GOLD = 3013;
    static constexpr int DAILY_TASK_ROUNDS = 3010;
    static constexpr int DAILY_TASK_MAX_COMBO = 3011;
    static constexpr int PET_BONUS_SECONDS = 25;
    static constexpr int GOLD_RUSH_SECONDS = GameConstants::GOLD_RUSH_SECONDS;
    // Seconds the gold rush's time-up picture stays before the prize wheel.
    static constexpr float GOLD_RUSH_TIME_UP_SECONDS = 3.0f;
    // Speed of a letter flying to its slot on the mission panel.
    static constexpr float LETTER_FLIGHT_SPEED = 1000.0f;

    // Uses per booster kind added to every round's profile choices (the autoplay's boosters without a pre-round
    // row: score and coin bonus).
    static int s_extraToolCounts[10];

    static GameLayer* create(int mode, engine::Layer* container);
    ~GameLayer() override;
    virtual bool init(int mode, engine::Layer* container);

    // The round being played, or null.
    static GameLayer* getCurrent();
    // The board is idle and the next shot is in place.
    static bool isActionAllOver();
    // Y offset from the top of the container to the centre of a grid row.
    static float getHeightByPopRow(int row);
    // How far the round layer sits above the bottom of a window of the given height (design units): the board's
    // 1024-high frame is kept at the top of the window, so its rows meet the top occluder on tall screens too.
    static float boardLift(float windowHeight);
    // The top edge of the board's frame in this layer's coordinates (rows are laid down from it).
    static float boardTop();

    // --- BoardHost ---
    engine::Node* getBoardNode() override { return this; }
    BoardPet* createBoardPet() override;
    float getTimeElapsed() const override { return timeElapsed; }
    bool getisGoldRush() const override { return goldRush; }
    bool getTestDiff() const override { return testDiff; }
    bool getIsGameOver() const override { return gameOver; }
    void setIsGameOver(bool v) override;
    bool getIsUsingToolsLeft() const override { return usingToolsLeft; }
    void setIsUsingToolsLeft(bool v) override { usingToolsLeft = v; }
    void setIsLeftToolReady(bool v) override { leftToolReady = v; }
    void setIsToolsLeft(bool v) override { toolsLeft = v; }
    int getSceneTag() const override { return sceneTag; }
    float getWindowAspect() const override;
    void addScore(int n) override;
    void addGold(int n) override;
    void addDailyTaskCounter(int task, int amount) override;
    // Sets a daily-task counter (the highest combo is held, not summed).
    void setDailyTaskCounter(int task, int value);
    void playSound(int id) override;
    void actionShowClearBonus(int numClears) override;
    void actionShowClearMission() override;
    void actionShowTimeSlow() override;
    void actionShowRevive() override;
    void actionShowPetClearAll(int numClears) override;
    void actionExchangePop() override;
    void actionShowCoinEarned(engine::Point position) override;
    void actionOneLighting(float y, float delay, bool last) override;
    void actionShowBigPetBombBg() override;
    bool isMissionComplete() const override;
    char getALetter() override;
    void receiveLetter(char letter, engine::Point position) override;

    // --- banners and effects ---
    void actionShowPetEvent();
    void actionShowPetRescueGame();
    void actionShowLastBouns();
    void actionSideShowDone(engine::Node* node, const char* event);
    void actionBeginPetTimer(engine::Node* node);
    void actionLightingDone();
    void actionSetOffFirework();
    void fireworkParticleCallback(engine::Node* node);
    void initBigPetBombBg();
    void feverOn();
    void feverOff();

    // --- flow ---
    void update(float dt) override;
    void gameStart();
    void actionReadyGo();
    void actionReadyGoDone();
    void actionShowTimeCountDown(int seconds);
    void actionTimeCountDone();
    void pauseGame(engine::Ref* sender);
    void resumeGame(engine::Ref* sender);
    void resumeGameCallBack();
    bool onKeyBackClicked() override;
    void notificationCallback(const engine::NotificationObject& obj);
    void onEnter() override;
    void onEnterTransitionDidFinish() override;

    // --- gold rush ---
    void initGoldRushBackground();
    void showGoldRushRemindLayer();
    // Restarts a countdown that game over stopped, once the round goes on (after a revival).
    void resumeGoldRushCountdown();
    void actionShowGoldRushTimeUp();
    void actionShowGoldRushBonusLottery();

    // --- guides (a player's first round) ---
    bool shouldShowGuides() const;
    void showLaunchPopGuide();
    void showExchangeGuide();
    void showUsePropsGuide();
    void guideLaunchPopCallback();
    void guideExchangePopCallback();
    void guideUsePropsCallback();
    // The lesson on screen, or null (it removes itself when completed).
    GuideBaseLayer* getActiveGuide() const { return activeGuide; }

    // --- end of round ---
    // The round's end is owned here: the phase below moves Playing -> Lost -> (RevivalOffered ->) LeftoverTools ->
    // Ended -> Results, and back to Playing after a revival or a rescue. It is entered by "matrixgameover"
    // (reactToMatrixGameOver, any number of times per frame) and by the gold-rush countdown (reactToTimeUp).
    RoundEndPhase getEndPhase() const;
    // The rescue chain: pet, then a booster, then game over and the revival offer or the leftover boosters.
    void reactToMatrixGameOver();
    // The gold-rush countdown reached 0: a round still being played ends by time ("endgame"); a round already lost
    // goes on with its own end.
    void reactToTimeUp();
    // Called once the board has been given back after a revival (the gold-rush countdown resumes from it).
    void setRevivedHandler(std::function<void()> handler) { revivedHandler = std::move(handler); }
    bool toolsCanHelpRescueGameOver();
    bool checkChanceForHighScore();
    void actionEndGameBegin();
    void actionEndGameDone();
    void showRevivalLayer();
    void revivalBtnClicked();
    void revivalCancelBtnClicked();
    void revivalCallback();
    void revivalCancelCallback();
    void checkLeftTools();
    void removePetBombForce();
    void actionAutoUseToolsBegin();
    void actionAutoUseToolsDone();
    void reactToEndGame();
    void actionShowGameOver();
    // The game-over picture growing in over the round, with its sound.
    void showGameOverPicture(const char* frameName);
    void actionShowGameOverDone();
    void updateInfoCmdCallback(Cmd* cmd);
    // The results upload: true once its answer came (whatever the server said), false while it is pending.
    bool getIsResultUploaded() const { return resultUploaded; }
    bool getIsUploadSucceeded() const { return uploadSucceeded; }
    bool getIsRevivalOffered() const { return revivalOffered; }
    RevivalLayer* getRevivalLayer() const { return revivalLayer; }
    GamePauseLayer* getPauseLayer() const { return pauseOverlay; }
    const std::vector<Tool*>& getTools() const { return tools; }
    const std::list<Tool*>& getLeftTools() const { return leftTools; }
    // The booster of a kind, or null (gold rush has none).
    Tool* getTool(int type) const;

    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void ccTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    // Replaces the round's board by one drawn from a picture (tests and the development tools).
    PopMatrix* replaceBoard(const GridModel& grid);

    // --- accessors ---
    SpellMission* getMission() const { return mission; }
    void setMission(SpellMission* m);
    bool getIsLeftToolReady() const { return leftToolReady; }
    bool getIsToolsLeft() const { return toolsLeft; }
    AimLine* getAimLine() const { return aimLine; }
    void setAimLine(AimLine* a) { aimLine = a; }
    float getActionSpeedScale() const { return actionSpeedScale; }
    engine::Layer* getContainerLayer() const { return containerLayer; }
    int getScore() const { return score; }
    int getGold() const { return gold; }
    int getDailyTaskCounter(int task) const;
    bool isGameStart() const { return gameStarted; }
    void setIsGameStart(bool v) { gameStarted = v; }
    bool isInPetBonusTime() const { return gameStarted && countdown > 0; }
    bool getIsRoundEnded() const { return roundEnded; }
    bool getIsFeverOn() const { return feverIsOn; }
    bool isPaused() const { return pauseOverlay != nullptr; }
    int getCountdown() const { return countdown; }
    float getIdleTime() const { return idleTime; }
    engine::Point getPendingShotPoint() const { return pendingShot; }
    // The round's board while it is this round's (null once a later round has made its own).
    PopMatrix* getMatrix() const { return board(); }
    engine::LabelAtlas* getScoreLabel() const { return scoreLabel; }
    engine::LabelAtlas* getGoldLabel() const { return goldLabel; }
    engine::Node* getFailLine() const { return failLine; }
    engine::Node* getPinchFrame() const { return pinchFrame; }
    engine::Node* getGameOverPicture() const { return gameOverPicture; }
    engine::Node* getPauseButton() const { return pauseButton; }
    // Shots fired in this round (touches the board accepted as throws).
    int getShotCount() const { return shots; }
    // Every banner shown in this round, by picture name (newest last).
    const std::vector<std::string>& getBannerLog() const { return bannerLog; }

protected:
    GameLayer();

private:
    PopMatrix* board() const;
    // Scene building.
    void loadAnimations();
    void showGameplay();
    void createFlowerRain();
    void createFloatCloud();
    void initPinchFrame();
    void loadUI();
    void loadBtns();
    void playSceneMusic();
    // A standard sliding banner; number >= 0 adds the number below the caption.
    void showStandardBanner(int sound, const char* picture, const char* caption, int number, const char* midEvent,
                            const char* endEvent, bool fixedTimes);
    engine::Node* makeBannerNode(const char* picture, const char* caption, int number, float& captionWidth);
    void handleWarning();
    void firePendingShot();
    bool pointOnPauseButton(engine::Point location) const;
    void loadTools();
    void releaseTools();
    // Step 6 of the frame loop while the round is lost; true when the frame stops here.
    bool updateEndOfRound();
    // Arms the next leftover charge.
    void useNextLeftTool();
    void sendResultUpload();

    bool gameOver = false;
    bool usingToolsLeft = false;
    bool leftToolReady = false;
    bool toolsLeft = false;
    AimLine* aimLine = nullptr;
    float timeElapsed = 0.0f;
    int sceneTag = 3;
    bool goldRush = false;
    bool testDiff = true;
    float actionSpeedScale = 1.0f;
    GamePauseLayer* pauseOverlay = nullptr;
    engine::Layer* containerLayer = nullptr;
    int score = 0;
    int gold = 0;
    bool roundEnded = false;
    bool endGameHandled = false;
    bool gameOverPosted = false;
    engine::Point pendingShot;
    engine::Point lastTouch;
    engine::Node* failLine = nullptr;
    engine::Node* background = nullptr;
    engine::Node* feverBackground = nullptr;
    engine::Node* bigPetBombBg = nullptr;
    engine::Node* topOccluder = nullptr;
    engine::Node* pauseButton = nullptr;
    float pauseButtonScale = 0.6f;
    engine::Node* switchMarker = nullptr;
    engine::LabelAtlas* scoreLabel = nullptr;
    engine::LabelAtlas* goldLabel = nullptr;
    PopMatrix* matrix = nullptr;
    bool gameStarted = false;
    bool touchInProgress = false;
    bool revivalOffered = false;
    RoundEndPhase endPhase = RoundEndPhase::Playing;
    RevivalLayer* revivalLayer = nullptr;
    std::vector<Tool*> tools;
    std::list<Tool*> leftTools;
    bool resultsWritten = false;
    bool resultUploaded = false;
    bool uploadSucceeded = false;
    int autoShotAttempts = 0;
    std::function<void()> revivedHandler;
    engine::ParticleSystem* weather = nullptr;
    engine::Node* sand[3] = {};
    engine::ParticleSystem* feverParticles[2] = {};
    engine::Sprite* fireworkPoint = nullptr;
    engine::Node* pinchFrame = nullptr;
    bool feverIsOn = false;
    float idleTime = -5.0f;
    bool idleSoundPending = true;
    int countdown = 0;
    bool countdownSuspended = false;
    engine::Node* clockSprite = nullptr;
    engine::Node* countdownLabel = nullptr;
    int pressedButton = -1;
    int dailyTasks[DAILY_TASK_COUNT] = {};
    engine::ParticleSystem* fireworkParticle = nullptr;
    engine::Node* gameOverPicture = nullptr;
    int shots = 0;
    SpellMission* mission = nullptr;
    GuideBaseLayer* activeGuide = nullptr;
    std::vector<std::string> bannerLog;
    bool countdownIsPetTimer = false;

    static GameLayer* s_current;
};
