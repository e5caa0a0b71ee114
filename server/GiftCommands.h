#pragma once

#include "server/CommandContext.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

class StoreConnection;

// Gifts between players (a heart a day per friend) and from the system (rank rewards). Accepting a gift
// credits it to the receiver's balance on the server; gifts expire after GIFT_LIFETIME seconds.
class GiftCommands {
public:
    using json = nlohmann::ordered_json;

    static void sendGift(CommandContext& ctx, const json& request, json& result);
    static void getGift(CommandContext& ctx, const json& request, json& result);
    static void receiveGift(CommandContext& ctx, const json& request, json& result);
    static void receiveAllGift(CommandContext& ctx, const json& request, json& result);

    static constexpr std::int64_t GIFT_LIFETIME = 7 * 86400;
    static constexpr const char* SYSTEM_SENDER = "111111111";

    static bool give(StoreConnection& db, const std::string& sender, std::int64_t receiver, const std::string& type,
                     std::int64_t amount, std::int64_t now);
    static int pendingGifts(StoreConnection& db, std::int64_t receiver, std::int64_t now);
};
