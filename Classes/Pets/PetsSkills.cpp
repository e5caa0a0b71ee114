// The pets' own rules: bomb sequences, skills and extra booster charges.
#include "Classes/Board/Pop.h"
#include "Classes/Board/PopMatrix.h"
#include "Classes/Pets/PetsAlpaca.h"
#include "Classes/Pets/PetsEgg.h"
#include "Classes/Pets/PetsKingKong.h"
#include "Classes/Pets/PetsLion.h"
#include "Classes/Pets/PetsPanada.h"
#include "Classes/Pets/PetsPenguin.h"
#include "Classes/Pets/PetsSeal.h"
#include "Classes/Player/Player.h"
#include "Classes/Round/GameLayer.h"
#include "engine/platform/Log.h"

namespace {

constexpr int TOOL_SALLY = 0;
constexpr int TOOL_POWER_POP = 2;
constexpr int TOOL_REVIVE = 5;

}  // namespace

// The charge needs the right tool, a level above 9 and the tool enabled for the player: level 9
// gives 0, level 10 gives 1.
int PetsSeal::getBonusNumForTool(int toolType) {
    return toolType == TOOL_POWER_POP && isTopLevel() && Player::getInstance()->getToolPowerPopEnabled() ? 1 : 0;
}

int PetsLion::getBonusNumForTool(int toolType) {
    return toolType == TOOL_POWER_POP && isTopLevel() && Player::getInstance()->getToolPowerPopEnabled() ? 1 : 0;
}

int PetsPanada::getBonusNumForTool(int toolType) {
    return toolType == TOOL_REVIVE && isTopLevel() && Player::getInstance()->getToolReviveEnabled() ? 1 : 0;
}

int PetsKingKong::getBonusNumForTool(int toolType) {
    return toolType == TOOL_SALLY && isTopLevel() && Player::getInstance()->getToolSallyEnabled() ? 1 : 0;
}

// The charge is taken before the test, so from 3 charges the calls see 2, 1 and 0 left, and only
// the last gives the small bomb; after that the result is -1.
int PetsLion::getBombType() {
    if (bombCharges > 0) {
        bombCharges -= 1;
        return bombCharges == 0 ? POP_BOMB_SMALL : POP_BOMB;
    }
    return -1;
}

void PetsKingKong::reactToPopType(int kind) {
    Pets::reactToPopType(kind);
    // Scales whatever factor the base call left in bonus: 3.0 becomes 15.0 during bonus time.
    if (gameLayer && gameLayer->isInPetBonusTime()) bonus *= 5.0f;
}

void PetsKingKong::reactToGameStart() {
    if (gameLayer) gameLayer->actionShowPetEvent();
    Pets::reactToGameStart();
}

void PetsEgg::reactToGameStart() {
    PopMatrix* m = PopMatrix::getInstance();
    if (gameLayer) gameLayer->setIsGameStart(false);
    if (m) m->setFetchComplete(false);
    if (gameLayer) gameLayer->actionShowPetEvent();
    Pets::reactToGameStart();
    // Must be set before getBombType() below, which uses up the first of the two and leaves one
    // for a later call.
    clearAllLeft = 2;
    if (m) m->fetchClearAllPopAnimation(getBombType());
}

// Clear-all bubbles go first and leave bombCharges untouched, so bombs already earned wait behind
// them.
int PetsEgg::getBombType() {
    if (clearAllLeft > 0) {
        clearAllLeft -= 1;
        return POP_CLEAR_ALL;
    }
    return baseBombType();
}

// Both counters must be emptied, or getBombType would still hand out a clear-all bubble.
void PetsEgg::clearPetBomb() {
    bombCharges = 0;
    clearAllLeft = 0;
}

void PetsPenguin::reactToGameOver() {
    if (skillUsed) return;
    // Set before the rescue, so canRescueGameOver() already answers false while the rows are being
    // cleared.
    skillUsed = true;
    usePower(0);
}

void PetsPenguin::usePower(float) {
    if (gameLayer) gameLayer->actionShowPetRescueGame();
    if (PopMatrix* m = PopMatrix::getInstance()) m->clearLines(11, 12);
}

int PetsAlpaca::getBombType(bool force) {
    if (force) {
        bombCharges = 1;
        return POP_BOMB;
    }
    return -1;
}

void PetsAlpaca::reactToWarningLine(float) {
    PopMatrix* m = PopMatrix::getInstance();
    // Returning here leaves skillUsed unset, so a later warning can still trigger the skill.
    if (skillUsed || bombCharges > 0 || !m || !m->getThrowPop() || !m->getThrowPop()->isChangable()) return;
    skillUsed = true;
    if (gameLayer) gameLayer->actionShowPetEvent();
    // The cast is needed because runNextFrame takes a pointer to a Pets member.
    runNextFrame("usePower", static_cast<void (Pets::*)(float)>(&PetsAlpaca::usePower));
}

void PetsAlpaca::usePower(float) {
    if (PopMatrix* m = PopMatrix::getInstance()) m->fetchClearAllPopAnimation(getBombType(true));
}
