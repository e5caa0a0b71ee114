/*
 * Plain data whose defaults describe a level 1 local guest with 5000 money, until a load
 * overwrites them.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string>

// One account's stored profile: the fields of "getPlayerInfo".
struct PlayerProfile {
    std::int64_t id = 0;
    std::string regType = "local";
    std::string name = "guest";
    // Pet 1000 lies just below 1001, the first pet with a slot in petLevels.
    std::int64_t lv = 1, exp = 0, money = 5000, crystal = 10, honey = 5, pet = 1000;
    std::int64_t highestScore = 0, lastScore = 0, recoverySt = 0, triggerTime = 0, triggerNum = 0;
    std::int64_t lastLogin = 0, loginTime = 0, loginDay = 0, lastWeekSeen = -1;
    std::array<int, 12> petLevels{};  // pets 1001 … 1012
};
