#pragma once

#include "server/CommandContext.h"

#include <nlohmann/json.hpp>

// Profile and wealth: round results, the daily login reward and quests, and the commands that set balances.
// Balances in requests are the player's new absolute totals and are stored as given.
class ProfileCommands {
public:
    using json = nlohmann::ordered_json;

    static void uploadPlayerInfo(CommandContext& ctx, const json& request, json& result);
    static void uploadPlayerAllInfo(CommandContext& ctx, const json& request, json& result);
    static void updateRecord(CommandContext& ctx, const json& request, json& result);
    static void getDailyLoginReward(CommandContext& ctx, const json& request, json& result);
    static void pickDailyQuest(CommandContext& ctx, const json& request, json& result);
    static void buyCrystalOrMoney(CommandContext& ctx, const json& request, json& result);
    static void buyBee(CommandContext& ctx, const json& request, json& result);
    static void buyMoney(CommandContext& ctx, const json& request, json& result);
    static void buyCrystal(CommandContext& ctx, const json& request, json& result);

    static constexpr int FIRST_QUEST = 3001;
    static constexpr int LAST_QUEST = 3014;
};
