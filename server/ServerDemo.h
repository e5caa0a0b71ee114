#pragma once

#include <cstdint>
#include <vector>

class StoreConnection;

// The demo population of `bubble-server --demo`: a handful of accounts that are friends of each other, with
// scores this week and last week, hearts between them and generated photos. Every account created while the
// demo runs is welcomed into that circle (friends, two hearts, a coin gift, one friend request), so a new player
// sees a living ranking offline.
class ServerDemo {
public:
    struct Member {
        const char* name;
        int level;
        int pet;
        int weekScore;
        int lastWeekScore;
        int highestScore;
        bool hasPhoto;
        bool isFriendOfNewPlayers;  // false: sends new players a friend request instead
    };
    static const std::vector<Member>& members();

    // Creates the demo accounts once (nothing happens when they exist). False on a storage failure.
    static bool seed(StoreConnection& db, std::int64_t now);
    // The demo accounts' ids in creation order (empty before seeding).
    static std::vector<std::int64_t> accountIds(StoreConnection& db);
    // Brings a new account into the demo circle.
    static bool welcome(StoreConnection& db, std::int64_t newAccount, std::int64_t now);

    static constexpr int WELCOME_COINS = 200;
};
