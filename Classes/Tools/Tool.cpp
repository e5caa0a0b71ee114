/*
 * Holds the round's shared booster state and makes each booster from it. The uses per kind are set
 * or added first, then create reads them, adds the pet's bonus and picks the subclass. Button
 * boosters draw their slots from one shared counter while they are being made, so the order of
 * creation decides their places.
 */
#include "Classes/Tools/Tool.h"

#include "Classes/Pets/Pets.h"
#include "Classes/Tools/ToolGoldBonus.h"
#include "Classes/Tools/ToolLongAimLine.h"
#include "Classes/Tools/ToolMagicPop.h"
#include "Classes/Tools/ToolPowerPop.h"
#include "Classes/Tools/ToolRevive.h"
#include "Classes/Tools/ToolSally.h"
#include "Classes/Tools/ToolScoreBonus.h"
#include "Classes/Tools/ToolThunderPop.h"
#include "Classes/Tools/ToolTimeSlow.h"
#include "Classes/Tools/ToolVacuum.h"

GameLayer* Tool::gamelayer = nullptr;
engine::Node* Tool::gameBackgroundLayer = nullptr;
int Tool::numOfTool[TOOL_TYPE_COUNT] = {};
int Tool::availableToolSlot = 0;

Tool* Tool::create(Tool_type type) {
    if (type < 0 || type >= TOOL_TYPE_COUNT) return nullptr;
    int n = numOfTool[type];
    // The pet's bonus is added to a local copy, so numOfTool keeps its value: 2 set plus a bonus
    // of 1 makes a booster with 3 uses.
    if (Pets* pet = Pets::getPets(nullptr)) n += pet->getBonusNumForTool(type);
    switch (type) {
        case TOOL_SALLY: return ToolSally::create(n);
        case TOOL_MAGIC_POP: return ToolMagicPop::create(n);
        case TOOL_POWER_POP: return ToolPowerPop::create(n);
        case TOOL_THUNDER_POP: return ToolThunderPop::create(n);
        case TOOL_VACUUM: return ToolVacuum::create(n);
        case TOOL_REVIVE: return ToolRevive::create(n);
        case TOOL_TIME_SLOW: return ToolTimeSlow::create(n);
        case TOOL_SCORE_BONUS: return ToolScoreBonus::create(n);
        case TOOL_GOLD_BONUS: return ToolGoldBonus::create(n);
        // After the range check, only TOOL_LONG_AIM_LINE is left for this branch.
        default: return ToolLongAimLine::create(n);
    }
}

// Call this before setting a round's counts, since it wipes them. It is also the only place here
// that frees the slots.
void Tool::clearAllTools() {
    for (int& n : numOfTool) n = 0;
    availableToolSlot = 0;
}

void Tool::setToolCount(Tool_type type, int n) {
    if (type >= 0 && type < TOOL_TYPE_COUNT) numOfTool[type] = n;
}

void Tool::addToolCount(Tool_type type, int n) {
    if (type >= 0 && type < TOOL_TYPE_COUNT) numOfTool[type] += n;
}

int Tool::getAvailableToolSlot() {
    if (availableToolSlot >= BUTTON_SLOT_COUNT) return -1;
    // Returns the value before the increment, so callers get 0, 1, 2, 3 and then -1.
    return availableToolSlot++;
}

void Tool::update(float) {}

bool Tool::touch(engine::Point) {
    return false;
}

bool Tool::autoTouch(engine::Point) {
    return false;
}

bool Tool::canRescueGameOver() {
    return false;
}
