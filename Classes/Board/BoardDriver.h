#pragma once

#include <string>
#include <vector>

#include "Classes/Board/BoardHost.h"
#include "Classes/Board/GridModel.h"
#include "Classes/Board/PopType.h"

namespace engine {
class Layer;
class Scene;
}  // namespace engine
class PopMatrix;

// Drives a board without a round, for tests, benchmarks and debugging: builds the grid from a text picture, fires
// at a point, steps frames until the board settles and prints the grid back as text. It is the board's host: it
// keeps the round's clock, score, coins and the sounds and events it saw.
class BoardDriver : public BoardHost {
public:
    static constexpr float FRAME = 1.0f / 60.0f;

    // Puts the board's layer into `parent`, or into a new scene that it runs when parent is null.
    explicit BoardDriver(engine::Node* parent = nullptr);
    ~BoardDriver() override;
    BoardDriver(const BoardDriver&) = delete;
    BoardDriver& operator=(const BoardDriver&) = delete;

    // A board from a picture (see GridModel::fromText); the shooter and next bubble are drawn as in a round.
    bool load(const std::string& picture, std::string* error = nullptr);
    bool load(const GridModel& grid);
    // A round's opening board: random rows from the streams.
    void start();
    PopMatrix* matrix() const;

    // Puts a bubble of this kind into the shooter (or the waiting place) at once.
    void setShooter(Pop_type kind);
    void setNext(Pop_type kind);
    // A touch at a point of the layer, handled as the round does.
    void fire(engine::Point target);
    // Runs frames through the director.
    void step(int frames, float dt = FRAME);
    // Steps until the board settles (or maxFrames); returns the frames run, -1 when it did not settle.
    int runUntilSettled(int maxFrames = 3000);
    // Nothing animates, the next shot is in place and no bubble is still bursting or falling.
    bool isSettled() const;
    // The grid down to its lowest occupied row, one line a row.
    std::string gridText() const;
    GridModel grid() const;

    // --- what the board told its host ---
    float elapsedMs = 0.0f;
    bool clockRunning = true;
    // Calls the board timer (new lines) each frame, as a round does.
    bool timerEnabled = false;
    bool goldRush = false;
    bool gameOver = false;
    bool usingToolsLeft = false;
    int sceneTag = 0;
    float windowAspect = 614.0f / 1024.0f;
    int score = 0;
    int gold = 0;
    std::vector<int> sounds;
    std::vector<std::string> events;
    std::vector<int> popForth;
    int clearBonusShows = 0;
    // Also play sounds through the sound player (the development scene).
    bool audible = false;
    // Made by createBoardPet when set (the board takes it); otherwise the bear alone.
    BoardPet* petToUse = nullptr;

    engine::Layer* getLayer() const { return layer; }
    int countEvent(const std::string& name) const;
    int countSound(int id) const;

    // --- BoardHost ---
    engine::Node* getBoardNode() override;
    BoardPet* createBoardPet() override;
    float getTimeElapsed() const override { return elapsedMs; }
    bool getisGoldRush() const override { return goldRush; }
    bool getIsGameOver() const override { return gameOver; }
    void setIsGameOver(bool v) override { gameOver = v; }
    bool getIsUsingToolsLeft() const override { return usingToolsLeft; }
    void setIsUsingToolsLeft(bool v) override { usingToolsLeft = v; }
    int getSceneTag() const override { return sceneTag; }
    float getWindowAspect() const override { return windowAspect; }
    void addScore(int s) override { score += s; }
    void addGold(int g) override { gold += g; }
    void playSound(int id) override;
    // Plays the clear-bonus show as the round would (the board waits for its events) when playShows is set.
    void actionShowClearBonus(int numClears) override;
    bool playShows = false;

private:
    void tick(float dt);

    engine::Scene* scene = nullptr;
    engine::Layer* layer = nullptr;
};
