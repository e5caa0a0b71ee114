/*
 * Checks that batches handled in parallel do not mix. Players are made and befriended one after
 * another, then each gets a thread that sends its batches. Only after all threads are joined are
 * the stored values compared with what each player last wrote.
 */
#include "ServerFixture.h"

#include <thread>
#include <vector>

namespace {
using json = nlohmann::json;

class ConcurrencyTest : public EveryBackendTest {};
SERVER_TEST_ON_EVERY_BACKEND(ConcurrencyTest);

// Players sending batches at the same time each get their own answers and their own writes.
TEST_P(ConcurrencyTest, ParallelClientsKeepTheirOwnState) {
    // The value ranges never meet: player 2 uploads scores 201 to 215 and player 3 uploads 301 to
    // 315, so a mixed-up write shows.
    constexpr int PLAYERS = 8, ROUNDS = 15;
    std::vector<Player> players;
    for (int i = 0; i < PLAYERS; ++i) players.push_back(newPlayer());
    for (int i = 1; i < PLAYERS; ++i) befriend(players[0], players[std::size_t(i)]);

    // Each thread counts in its own element, so no lock is needed.
    std::vector<int> failures(PLAYERS, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < PLAYERS; ++t) {
        threads.emplace_back([&, t] {
            const Player& p = players[std::size_t(t)];
            for (int i = 1; i <= ROUNDS; ++i) {
                const json a = batch(p.id, p.session,
                                     json::array({upload(100 * t + i, {{"money", 1000 * t + i}}), {{"cmd", "getWeeklyRank"}}}));
                if (a.value("errno", -1) != 0 || a["results"].size() != 2u || a["results"][0]["errno"] != 0 ||
                    a["results"][1]["errno"] != 0)
                    ++failures[std::size_t(t)];
            }
        });
    }
    for (auto& th : threads) th.join();
    for (int t = 0; t < PLAYERS; ++t) {
        EXPECT_EQ(failures[std::size_t(t)], 0) << t;
        const json info = call(players[std::size_t(t)], {{"cmd", "getPlayerInfo"}});
        EXPECT_EQ(info["money"], 1000 * t + ROUNDS) << t;
        EXPECT_EQ(info["higest_score"], 100 * t + ROUNDS) << t;
    }
    const json rank = call(players[0], {{"cmd", "getWeeklyRank"}});
    // Only player 0 is a friend of all the others, so its ranking has eight rows.
    ASSERT_EQ(rank["data"].size(), std::size_t(PLAYERS));
    EXPECT_EQ(rank["data"][0]["owner"], players[PLAYERS - 1].id);
    EXPECT_EQ(rank["data"][0]["week_score"], 100 * (PLAYERS - 1) + ROUNDS);
}
}  // namespace
