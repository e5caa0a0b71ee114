#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

class StoreConnection;

// The answer fields shared by several commands: the profile of "getPlayerInfo" and the activity list of
// "getTodayActivity".
class PlayerInfoAnswer {
public:
    // Fills the "getPlayerInfo" fields of `result`; "pwd" carries `password` (the one just verified, or "").
    static bool fillProfile(StoreConnection& db, std::int64_t id, const std::string& password, std::int64_t now,
                            nlohmann::ordered_json& result);
    // Fills "activity" with the activities running at `now`.
    static bool fillActivities(StoreConnection& db, std::int64_t now, nlohmann::ordered_json& result);
};
