#pragma once

// One daily-quest progress pair of the player info ("dt_id", "dt_achieve").
struct DailyQuestInfo {
    int questId = 0;
    int achieve = 0;
};
