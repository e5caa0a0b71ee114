#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {
class Node;
}
class GameLayer;

// Booster kinds, in the order the round makes them.
using Tool_type = int;
constexpr Tool_type TOOL_SALLY = 0;
constexpr Tool_type TOOL_MAGIC_POP = 1;
constexpr Tool_type TOOL_POWER_POP = 2;
constexpr Tool_type TOOL_THUNDER_POP = 3;
constexpr Tool_type TOOL_VACUUM = 4;
constexpr Tool_type TOOL_REVIVE = 5;
constexpr Tool_type TOOL_TIME_SLOW = 6;
constexpr Tool_type TOOL_SCORE_BONUS = 7;
constexpr Tool_type TOOL_GOLD_BONUS = 8;
constexpr Tool_type TOOL_LONG_AIM_LINE = 9;
constexpr int TOOL_TYPE_COUNT = 10;

// One of the round's consumable boosters with its uses left. The round makes one of each kind per round, offers
// every touch to each before the board and updates each every frame. The base does nothing.
class Tool : public engine::Ref {
public:
    static constexpr int BUTTON_SLOT_COUNT = 4;

    // The round and its background layer (parent of the buttons); set by the round before it makes its boosters.
    static GameLayer* gamelayer;
    static engine::Node* gameBackgroundLayer;
    // Uses per kind for the round being made.
    static int numOfTool[TOOL_TYPE_COUNT];
    // The next free button slot 0..3.
    static int availableToolSlot;

    // The booster of `type` with numOfTool[type] plus the pet's bonus uses; null outside 0..9.
    static Tool* create(Tool_type type);
    static void clearAllTools();
    static void setToolCount(Tool_type type, int count);
    static void addToolCount(Tool_type type, int count);
    // The next button slot 0..3, or -1 once four are taken.
    static int getAvailableToolSlot();

    virtual void update(float dt);
    // True when the touch (window coordinates) was taken.
    virtual bool touch(engine::Point point);
    // The round's automatic use of a leftover booster: true when a special shot was armed.
    virtual bool autoTouch(engine::Point point);
    virtual bool canRescueGameOver();

    int getToolCount() const { return count; }
    Tool_type getToolType() const { return type; }

protected:
    Tool(Tool_type type, int count) : type(type), count(count) {}

    Tool_type type;
    int count;
};
