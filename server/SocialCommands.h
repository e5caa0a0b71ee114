#pragma once

#include "server/CommandContext.h"

#include <nlohmann/json.hpp>

#include <cstdint>

class StoreConnection;

// Friends and friend requests. A friendship is stored in both directions; a request waits for the receiver
// (answered by "dealFriendRequest" or "receiveAllFriend") and expires after REQUEST_LIFETIME seconds.
class SocialCommands {
public:
    using json = nlohmann::ordered_json;

    static void getFriends(CommandContext& ctx, const json& request, json& result);
    static void getUnregisterFriends(CommandContext& ctx, const json& request, json& result);
    static void inviteFriend(CommandContext& ctx, const json& request, json& result);
    static void addFriend(CommandContext& ctx, const json& request, json& result);
    static void deleteFriend(CommandContext& ctx, const json& request, json& result);
    static void getMessage(CommandContext& ctx, const json& request, json& result);
    static void dealFriendRequest(CommandContext& ctx, const json& request, json& result);
    static void receiveAllFriend(CommandContext& ctx, const json& request, json& result);

    static constexpr std::int64_t REQUEST_LIFETIME = 30 * 86400;
    static constexpr int MAX_FRIENDS = 200;

    // Makes a and b friends of each other (nothing changes when they already are).
    static bool befriend(StoreConnection& db, std::int64_t a, std::int64_t b, std::int64_t now);
    static bool areFriends(StoreConnection& db, std::int64_t a, std::int64_t b);
    static int pendingRequests(StoreConnection& db, std::int64_t receiver, std::int64_t now);
};
