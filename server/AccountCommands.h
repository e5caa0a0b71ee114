#pragma once

#include "server/CommandContext.h"

#include <nlohmann/json.hpp>

#include <string>

// Accounts and sessions: "register", "bindFacebook", "login", "getPlayerInfo", "getTodayActivity",
// "changeName", "checkDataVersion", "ping".
class AccountCommands {
public:
    using json = nlohmann::ordered_json;

    static void registerAccount(CommandContext& ctx, const json& request, json& result);
    static void bindFacebook(CommandContext& ctx, const json& request, json& result);
    static void login(CommandContext& ctx, const json& request, json& result);
    static void getPlayerInfo(CommandContext& ctx, const json& request, json& result);
    static void getTodayActivity(CommandContext& ctx, const json& request, json& result);
    static void changeName(CommandContext& ctx, const json& request, json& result);
    static void checkDataVersion(CommandContext& ctx, const json& request, json& result);
    static void ping(CommandContext& ctx, const json& request, json& result);

    // The Facebook user a token stands for, as the identity provider vouches for it; "" for a token it does not
    // know (forged, expired).
    static std::string facebookUser(CommandContext& ctx, const std::string& token);
};
