/*
 * Holds one account's data with defaults for whatever is not filled in; it is used alone or nested
 * in the login and whole-account outputs.
 */
#pragma once

#include "Classes/Net/Outputs/CmdOutput.h"
#include "Classes/Net/Records/DailyQuestInfo.h"

#include <array>
#include <string>
#include <vector>

// The player record of a "getPlayerInfo" result.
class GetPlayerInfoCmdOutput : public CmdOutput {
public:
    static constexpr int PET_LEVEL_COUNT = 12;  // pets 1001 ... 1012

    std::string id;
    int level = 0;
    int experience = 0;
    std::string password;
    std::string name;  // decoded from Base64
    int money = 0;
    int crystal = 0;
    int selectedPet = 1000;
    std::string registerType = "guest";
    int honey = 0;
    int highestScore = 0;
    int lastScore = 0;
    int recoveryStart = 0;
    int goldTriggerTime = 0;
    int goldTriggerCount = 0;
    int loginRewardTime = 0;
    int loginDays = 0;
    // Pet 1012 is at index 11; the default selectedPet of 1000 would give -1, so check the id
    // first.
    std::array<int, PET_LEVEL_COUNT> petLevels{};  // index = pet id - 1001
    std::vector<DailyQuestInfo> dailyQuests;
};
