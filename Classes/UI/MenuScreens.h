#pragma once

#include "framework/Layer/UILayer.h"

// The table of menu screens the menu root opens by number. Each screen that exists has one line in
// MenuScreens.cpp; a screen id without a line (a screen not built yet) makes the root show the "not yet
// available" dialog instead. Full screens are 0, 1 and 15; every other id is a pop-up over a dimming layer.
class MenuScreens {
public:
    static constexpr int FRIENDS_RANK = 0;
    static constexpr int GAME_PROPS = 1;
    static constexpr int PET_LIST = 3;
    static constexpr int BUY_DIAMONDS = 4;
    static constexpr int BUY_HEARTS = 5;
    static constexpr int SETTINGS = 6;
    static constexpr int GIFTS_AND_MESSAGES = 9;
    static constexpr int SHOW_SCORE = 15;
    static constexpr int TASK_LIST = 16;
    static constexpr int COVER = 19;
    static constexpr int PET_INTRODUCE_LOCK = 22;
    static constexpr int PET_INTRODUCE_UNLOCK = 23;
    static constexpr int SUMMON_PET = 25;
    static constexpr int LOGIN = 26;
    static constexpr int FRIENDS_DETAILS = 27;
    static constexpr int ADD_FRIENDS = 28;
    static constexpr int DAILY_BONUS = 29;
    static constexpr int LAST_WEEK_RANK = 30;
    static constexpr int PET_LEVEL_UP = 31;
    static constexpr int PET_LEVEL_UP_DIALOG = 32;

    // Whether the id is one the root knows (the ids above).
    static bool isKnown(int id);
    // Every id but 0, 1 and 15.
    static bool isPopup(int id) { return id != FRIENDS_RANK && id != GAME_PROPS && id != SHOW_SCORE; }
    // A new, autoreleased screen for the id; null when that screen is not available (yet) or failed to build.
    static UILayer* create(int id);
    // Whether a screen for the id exists in this build.
    static bool isAvailable(int id);
};
