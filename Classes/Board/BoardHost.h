#pragma once

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}
class BoardPet;

// What the board needs from the round that hosts it: the layer its bubbles are drawn in, the round's clock and
// flags, score and coins, and the round's shows. The round controller implements it; the development scene and
// the test driver have small hosts of their own. Shows default to doing nothing.
class BoardHost {
public:
    virtual ~BoardHost() = default;

    // The layer (614 x 1024 design units, y upward) that holds the bubbles.
    virtual engine::Node* getBoardNode() = 0;
    // The pet of the round; null lets the board use the bear alone (pet kind 29).
    virtual BoardPet* createBoardPet() { return nullptr; }

    // Play time since the round started, in milliseconds; drives the difficulty curves.
    virtual float getTimeElapsed() const = 0;
    virtual bool getisGoldRush() const { return false; }
    // Difficulty by time (on in every round).
    virtual bool getTestDiff() const { return true; }
    virtual bool getIsGameOver() const { return false; }
    virtual void setIsGameOver(bool) {}
    virtual bool getIsUsingToolsLeft() const { return false; }
    virtual void setIsUsingToolsLeft(bool) {}
    virtual void setIsLeftToolReady(bool) {}
    virtual void setIsToolsLeft(bool) {}
    // Scenery: 0 desert, 1 ice, 2 forest.
    virtual int getSceneTag() const { return 0; }
    // Window width / height, for the narrow-screen band.
    virtual float getWindowAspect() const { return 614.0f / 1024.0f; }

    virtual void addScore(int) {}
    virtual void addGold(int) {}
    virtual void addDailyTaskCounter(int /*task*/, int /*amount*/) {}
    virtual void playSound(int id);

    // The spell mission: complete, and the next letter for a letter bubble (0 when there is no mission).
    virtual bool isMissionComplete() const { return false; }
    virtual char getALetter() { return 0; }
    // A letter bubble burst at `position`: the mission collects its letter.
    virtual void receiveLetter(char /*letter*/, engine::Point /*position*/) {}

    // The round's shows.
    virtual void actionShowClearBonus(int /*numClears*/) {}
    virtual void actionShowClearMission() {}
    virtual void actionShowTimeSlow() {}
    virtual void actionShowRevive() {}
    virtual void actionShowPetClearAll(int /*numClears*/) {}
    virtual void actionExchangePop() {}
    virtual void actionShowCoinEarned(engine::Point /*position*/) {}
    // One lightning strike at row height y (design units from the top) after delay; the last one ends the strike
    // with "lightingdone". Without a show the strike ends at once.
    virtual void actionOneLighting(float y, float delay, bool last);
    // The flash behind the big pet bomb.
    virtual void actionShowBigPetBombBg() {}
};
