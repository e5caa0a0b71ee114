#pragma once

#include "server/CommandContext.h"

#include <nlohmann/json.hpp>

#include <string>

// The commands this server answers: wire name -> handler, and whether the command needs a live session.
class CommandRegistry {
public:
    using Handler = void (*)(CommandContext&, const nlohmann::ordered_json& request, nlohmann::ordered_json& result);

    struct Entry {
        const char* name;
        Handler handler;
        bool needsSession;
    };

    // The entry of `name`, or null for a name that is not served.
    static const Entry* find(const std::string& name);
};
