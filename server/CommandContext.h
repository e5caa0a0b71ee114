#pragma once

#include "server/GameServerOptions.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

class StoreConnection;

// What a command handler works with: the store, the settings, the time of the batch and the caller.
struct CommandContext {
    StoreConnection& db;
    const GameServerOptions& options;
    std::int64_t now = 0;
    std::int64_t userId = 0;           // the envelope's "userid" when it names an account number, else 0
    bool authenticated = false;        // the envelope's session belongs to userId
    std::string sessionId;             // the envelope's "sessionid"
    const nlohmann::ordered_json& envelope;
};
