#pragma once

#include "server/CommandContext.h"

#include <nlohmann/json.hpp>

#include <string>

// This week's and last week's rankings among friends, and the one-time reward for last week's place.
class RankCommands {
public:
    using json = nlohmann::ordered_json;

    static void getWeeklyRank(CommandContext& ctx, const json& request, json& result);
    static void getLastWeekRank(CommandContext& ctx, const json& request, json& result);

    struct Reward {
        std::string type;
        int amount = 0;
    };
    // Place 1: 10 diamonds, 2: 5, 3: 3; any other place with a score: 500 coins.
    static Reward rewardFor(int place);
};
