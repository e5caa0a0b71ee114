#pragma once

#include <nlohmann/json.hpp>

#include <string>

// Error codes of the protocol as this server uses them, and the helper that writes an error into a result.
// 408 and 806 are the codes after which the client still runs its callbacks, so refusals the player can
// recover from in-game use them.
struct CommandErrors {
    static constexpr int BAD_BATCH = 400;        // batch: not a JSON object, "cmds" missing or empty
    static constexpr int NO_SESSION = 406;       // batch: session missing, unknown or of another user
    static constexpr int TOO_LARGE = 413;        // batch: body or command count over the limits
    static constexpr int UNKNOWN_COMMAND = 404;  // command name not served
    static constexpr int BAD_FIELD = 422;        // a field missing, of the wrong type or out of range
    static constexpr int NOT_FOUND = 408;        // target player, gift or request does not exist
    static constexpr int REFUSED = 806;          // wrong password, already done, not allowed
    static constexpr int STORAGE = 500;          // the store failed

    static void set(nlohmann::ordered_json& result, int code, const std::string& text) {
        result["errno"] = code;
        result["error"] = text;
    }
    static bool failed(const nlohmann::ordered_json& result) { return result.value("errno", 0) != 0; }
};
