// The boosters that act by themselves: revive, score bonus, coin bonus and the long aim line.
#include "Classes/Board/AimLine.h"
#include "Classes/Board/PopMatrix.h"
#include "Classes/Pets/Pets.h"
#include "Classes/Round/GameLayer.h"
#include "Classes/Tools/ToolGoldBonus.h"
#include "Classes/Tools/ToolLongAimLine.h"
#include "Classes/Tools/ToolRevive.h"
#include "Classes/Tools/ToolScoreBonus.h"

namespace {

// The new booster belongs to the autorelease pool, so a caller that keeps it must retain it.
template <class T>
T* made(T* tool) {
    tool->autorelease();
    return tool;
}

constexpr float SCORE_BONUS_SHARE = 0.2f;

}  // namespace

ToolRevive* ToolRevive::create(int n) {
    return made(new ToolRevive(n));
}

bool ToolRevive::canRescueGameOver() {
    return count >= 1;
}

void ToolRevive::update(float) {
    PopMatrix* m = gamelayer ? gamelayer->getMatrix() : nullptr;
    if (!m || count == 0 || !m->isGameOver()) return;
    Pets* pet = Pets::getPets(nullptr);
    // The pet's rescue goes first, so the booster's use is saved for a loss the pet cannot undo.
    if (pet && pet->canRescueGameOver()) return;
    m->reactToRevive(0);
    count -= 1;
}

ToolScoreBonus* ToolScoreBonus::create(int n) {
    return made(new ToolScoreBonus(n));
}

void ToolScoreBonus::update(float) {
    if (!gamelayer || count < 1 || !gamelayer->getIsGameOver()) return;
    // One use is spent per update on the score as it then stands, so two uses on 1000 add 200 and
    // then 240. The cast drops fractions: 1003 adds 200.
    gamelayer->addScore(static_cast<int>(static_cast<float>(gamelayer->getScore()) * SCORE_BONUS_SHARE));
    count -= 1;
}

ToolGoldBonus* ToolGoldBonus::create(int n) {
    return made(new ToolGoldBonus(n));
}

void ToolGoldBonus::update(float) {
    if (!gamelayer || count < 1 || !gamelayer->getIsGameOver()) return;
    // Two uses turn 30 coins into 60 and then 120, over two updates.
    gamelayer->addGold(gamelayer->getGold());
    count -= 1;
}

ToolLongAimLine::ToolLongAimLine(int n) : Tool(TOOL_LONG_AIM_LINE, n) {
    if (n > 0) {
        // The length is set only here, so the round's aim line must exist before this booster is
        // made.
        if (gamelayer && gamelayer->getAimLine()) gamelayer->getAimLine()->setLength(LONG_LENGTH);
        count = n - 1;
    }
}

ToolLongAimLine* ToolLongAimLine::create(int n) {
    return made(new ToolLongAimLine(n));
}
