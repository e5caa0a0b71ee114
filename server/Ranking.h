#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

class StoreConnection;

// Weekly rankings among friends: one row per player (the player and every friend), best week score first.
class Ranking {
public:
    struct Row {
        std::int64_t owner = 0;
        std::int64_t weekIndex = 0;
        std::int64_t lastUpdate = 0;
        std::int64_t weekScore = 0;
        std::int64_t highestScore = 0;
        std::string name;
        std::int64_t pet = 1000;
        std::int64_t level = 1;
        int isSend = 0;  // the viewer already sent this player a heart today
        int pic = 0;     // -1 when a photo can be downloaded
    };

    // The ranking of `viewer` and the viewer's friends for `week`.
    static bool load(StoreConnection& db, std::int64_t viewer, std::int64_t week, std::int64_t now, std::vector<Row>& out);
    // Raises the player's score of `week` to `score` when it is higher (creating the week's row).
    static bool recordScore(StoreConnection& db, std::int64_t owner, std::int64_t week, std::int64_t score, std::int64_t now);
    // 1-based place of `owner`, 0 when absent.
    static int placeOf(const std::vector<Row>& rows, std::int64_t owner);
    // One "data" element; `highestKey` is "highest_score" in the weekly ranking, "higest_score" elsewhere.
    static nlohmann::ordered_json toJson(const Row& row, const char* highestKey);
    // Photo state of a player: -1 when the server holds a photo, else 0.
    static int photoState(StoreConnection& db, std::int64_t owner);
};
